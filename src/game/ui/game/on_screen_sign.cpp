#include "game/ui/game/on_screen_sign.h"

#include "platform/camera/camera.h"
#include "platform/canvas/rect_transform.h"

namespace Norvane::Kestro {
namespace {

/// How far a span must move to lie within [low, high]; centred when it cannot.
float SlideInto(float min, float max, float low, float high) {
    if (max - min > high - low) return (low + high - min - max) / 2;
    if (min < low) return low - min;
    if (max > high) return high - max;
    return 0;
}

}  // namespace

void OnScreenSign::Fields(FieldList& field) {
    field("_clearView", _clearView);
}

void OnScreenSign::WhenEnabled() {
    if (!_home) _home = GetTransform().LocalPosition();
    // After the camera has moved and the layout has sized the sign, before anything is drawn.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Layout, [this] { Place(); });
}

void OnScreenSign::WhenDisabled() {
    _everyFrame.Disconnect();
    if (_home) GetTransform().SetLocalPosition(*_home);
}

void OnScreenSign::Carry(Transform* topper, Vec2 size, float gap, float depth) {
    if (_topper) _topper->SetLocalScale(_topperScale);
    _topper = topper;
    _topperScale = topper ? topper->LocalScale() : Vec3(1);
    _topperSize = size;
    _topperGap = gap;
    _topperDepth = depth;
}

void OnScreenSign::Place() {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(*_home);
    const Camera* camera = Camera::Main();
    const auto* rect = dynamic_cast<const RectTransform*>(&transform);
    if (!camera || !rect) return;
    const Vec3 place = camera->WorldToViewportPoint(transform.Position());
    if (place.z <= camera->NearPlane()) return;
    // The sign faces the camera, so its corners lie at the same depth as its place.
    const Transform& eye = camera->GetTransform();
    const Rect local = rect->LocalRect();
    const Vec3 scale = transform.Scale();
    const Vec3 lowCorner = eye.Right() * (local.min.x * scale.x) + eye.Up() * (local.min.y * scale.y);
    const Vec3 highCorner = eye.Right() * (local.max.x * scale.x) + eye.Up() * (local.max.y * scale.y);
    Vec2 low(camera->WorldToViewportPoint(transform.Position() + lowCorner));
    Vec2 high(camera->WorldToViewportPoint(transform.Position() + highCorner));
    // What stands on the sign needs room over it too.
    const Vec3 topperBase =
        eye.Right() * (local.Center().x * scale.x) + eye.Up() * (local.max.y * scale.y + _topperGap);
    if (_topper) {
        const Transform* parent = _topper->Parent();
        const Vec2 size = _topperSize * Vec2(_topperScale * (parent ? parent->Scale() : Vec3(1)));
        const Vec3 base = transform.Position() + topperBase;
        const Vec2 left(camera->WorldToViewportPoint(base - eye.Right() * (size.x / 2)));
        const Vec2 top(camera->WorldToViewportPoint(base + eye.Right() * (size.x / 2) + eye.Up() * size.y));
        low = glm::min(low, left);
        high = glm::max(high, top);
    }
    // Measured from the nearest point of the screen to its place, so that the sign goes off with a place that does.
    const Vec2 onScreen = glm::clamp(Vec2(place), Vec2(0), Vec2(1));
    const Vec2 from = onScreen + (low - Vec2(place)), to = onScreen + (high - Vec2(place));
    const Vec2 slide{SlideInto(from.x, to.x, _clearView.x, _clearView.z),
                     SlideInto(from.y, to.y, _clearView.y, _clearView.w)};
    if (slide != Vec2(0)) {
        const Vec2 pixels = camera->PixelSize();
        transform.SetPosition(camera->ScreenToWorldPoint({(Vec2(place) + slide) * pixels, place.z}));
    }
    if (_topper) {
        const Vec3 from = eye.Position();
        _topper->SetPosition(from + (transform.Position() + topperBase - from) * _topperDepth);
        _topper->SetLocalScale(_topperScale * _topperDepth);
    }
}

}  // namespace Norvane::Kestro
