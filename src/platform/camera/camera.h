// Screen points are in pixels, from the bottom left corner of the view.
#pragma once

#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

/// What a camera's picture is drawn through.
struct ImageEffect {
    void Fields(FieldList& field);

    Color tint;
    /// From 0 for full colour to 1 for none.
    float grey = 0;
};

/// Looks along its object's Z axis. The world is drawn through the main camera.
class Camera : public Component {
public:
    /// The main camera that was enabled last; null when there is none.
    static Camera* Main();
    /// Null when no enabled camera draws into that texture.
    static Camera* ForTexture(std::string_view name);

    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool IsOrthographic() const { return _orthographic; }
    /// Half the height of an orthographic view.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearPlane() const { return _near; }
    float FarPlane() const { return _far; }
    const Color& Background() const { return _background; }
    void SetBackground(Color color) { _background = color; }
    /// When not empty, it draws into the picture that sprites show as "texture:<name>", not on the screen.
    const std::string& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::string name, Vec2 pixels);
    const std::optional<ImageEffect>& Effect() const { return _effect; }
    void SetEffect(std::optional<ImageEffect> effect) { _effect = effect; }
    /// Of the screen, or of the target texture.
    Vec2 PixelSize() const;
    /// Width over height.
    float Aspect() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    /// Z is the distance in front of the camera: negative for a point behind it, whose X and Y come out mirrored.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// As above, with the view spanning 0 to 1.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;

private:
    /// Where the camera stands and which way it looks, as read from its transform when that last moved: asked for many
    /// times a frame, by everything that tells where a point is drawn.
    struct Eye {
        std::uint32_t version = 0;
        bool known = false;
        Quat inverse{1, 0, 0, 0};
        Vec3 position{0};
    };
    const Eye& SeenFrom() const;
    Vec2 HalfViewAt(float distance) const;
    /// As above, for a view of that many pixels, which is read once for each point.
    Vec2 HalfViewAt(float distance, Vec2 pixels) const;
    Vec3 ToViewport(Vec3 world, Vec2 pixels) const;
    /// The tangent of half the field of view, worked out again only when that changes.
    float HalfTangent() const;

    bool _main = true;
    float _fieldOfView = 40;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _near = 1, _far = 200;
    Color _background{0.62f, 0.85f, 0.96f};
    std::string _targetTexture;
    Vec2 _textureSize{256};
    std::optional<ImageEffect> _effect;
    mutable Eye _eye;
    mutable float _tangentOf = std::numeric_limits<float>::quiet_NaN(), _tangent = 0;
};

}  // namespace Norvane::Engine
