// Keeps a sign in the world readable: inside the part of the screen that no button covers.
#pragma once

#include "platform/engine.h"

namespace Norvane::Kestro {

/// On the root of a sign that faces the camera. While the place it stands on is on screen, the sign slides, as little
/// as it must, into the clear view; once the place leaves the screen, the sign leaves with it.
class OnScreenSign : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// The part of the screen, as fractions of it, that the sign keeps inside: left, bottom, right, top.
    const Vec4& ClearView() const { return _clearView; }

    /// Stands something over the sign, such as an arrow that points down at it, or nothing when null. Its origin is
    /// seen `gap` over the middle of the sign's top edge, and the sign keeps room in the clear view for `size`, across
    /// and up the screen from there. Both are in world units at the topper's own scale. So that nothing in between
    /// covers it, it stands at `depth` of the sign's distance from the camera, scaled down to look the same.
    void Carry(Transform* topper, Vec2 size, float gap, float depth = 1);
    Transform* Topper() const { return _topper.Get(); }

private:
    void Place();

    Vec4 _clearView{0.2f, 0.2f, 0.8f, 0.76f};
    std::optional<Vec3> _home;
    Ref<Transform> _topper;
    Vec3 _topperScale{1};
    Vec2 _topperSize{0};
    float _topperGap = 0, _topperDepth = 1;
    Connection _everyFrame;
};

}  // namespace Norvane::Kestro
