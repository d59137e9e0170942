#pragma once

#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

class Model;

/// Draws a model of content/models/ at its object. Each named piece of the model is a descendant object of that
/// name, made when the renderer is loaded: move, scale or switch off that object to do the same to the piece.
class ModelRenderer final : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenLoaded() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    const std::string& ModelName() const { return _model; }
    /// The empty name shows nothing. Throws `ContentError` for a missing or broken model.
    void SetModel(std::string name, Json parameters = {});
    /// Null without a model.
    const Model* GetModel() const { return _loaded.get(); }
    /// Null when the model has no such piece.
    Transform* Piece(std::string_view name) const;
    /// In the order of the model's pieces; the first is this object's own.
    const std::vector<Ref<Transform>>& Pieces() const { return _pieces; }

    /// Multiplies the model's colours, for this object alone. With an alpha below 1 it is see-through.
    const Color& GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// How far it is lit up to white, from 0 to 1.
    float Flash() const { return _flash; }
    void SetFlash(float amount) { _flash = amount; }
    bool CastsShadow() const { return _castsShadow; }
    /// Whether it shows through the meshes that hide it. Signs and labels in the world are drawn over it all the same.
    bool SeenThrough() const { return _seenThrough; }
    void SetSeenThrough(bool seenThrough) { _seenThrough = seenThrough; }

private:
    template <class>
    friend class LiveSet;
    void BindPieces();

    std::string _model;
    Json _with;
    Color _color;
    float _flash = 0;
    bool _castsShadow = true;
    bool _seenThrough = false;

    std::shared_ptr<const Model> _loaded;
    std::vector<Ref<Transform>> _pieces;
    int _liveSlot = -1;
};

/// The light of the scene. The one enabled last counts; without any, these defaults do.
struct Daylight {
    /// Where the sun stands: its height over the horizon, and the heading in which it is seen.
    float sunElevation = 52, sunHeading = 226;
    Color sun{1, 0.97f, 0.89f};
    Color sky{0.78f, 0.86f, 1};
    /// What the ground throws back on walls and undersides.
    Color bounce{1, 0.84f, 0.76f};
    float shadowStrength = 1;
};

class Lighting : public Component {
public:
    static Daylight Current();

    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    Daylight light;
};

/// An engine module: the lines that `DrawDebugLine` was asked for.
struct DebugLines {
    struct Line {
        Vec3 from, to;
        Color color;
        double until;
    };
    DebugLines();

    std::vector<Line> lines;
    Connection expiry;
};

/// Shows a line in the world for this frame, or for that many seconds.
void DrawDebugLine(Vec3 from, Vec3 to, Color color = {}, float seconds = 0);

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace Norvane::Engine
