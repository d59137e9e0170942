/*
 * Keeps the enabled cameras in a stack and turns points between the world, the view and the
 * screen. Both directions use HalfViewAt, for half the view's size at a distance, and SeenFrom,
 * for the camera's place and inverse rotation. That placement and the tangent of the field of view
 * are cached in mutable members, so even the const conversions may write to the camera and must
 * not run on several threads at once.
 */
#include "platform/camera/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/live_set.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {

void ImageEffect::Fields(FieldList& field) {
    field("tint", tint);
    field("grey", grey);
}

Camera* Camera::Main() {
    Camera* main = nullptr;
    for (Camera* camera : GetModule<EnabledStack<Camera>>().items) {
        if (camera->_main && camera->_targetTexture.empty()) main = camera;
    }
    return main;
}

Camera* Camera::ForTexture(std::string_view name) {
    const auto& cameras = GetModule<EnabledStack<Camera>>().items;
    // The first match wins here, unlike in Main. An empty name matches a camera that draws to the
    // screen.
    const auto found = std::ranges::find(cameras, name, &Camera::_targetTexture);
    return found == cameras.end() ? nullptr : *found;
}

void Camera::Fields(FieldList& field) {
    field("main", _main);
    field("fieldOfView", _fieldOfView);
    field("orthographic", _orthographic);
    field("orthographicSize", _orthographicSize);
    field("near", _near);
    field("far", _far);
    field("background", _background);
    field("targetTexture", _targetTexture);
    field("textureSize", _textureSize);
}

void Camera::WhenEnabled() {
    GetModule<EnabledStack<Camera>>().Add(*this);
}

void Camera::WhenDisabled() {
    GetModule<EnabledStack<Camera>>().Remove(*this);
}

void Camera::SetTargetTexture(std::string name, Vec2 pixels) {
    _targetTexture = std::move(name);
    _textureSize = pixels;
}

Vec2 Camera::PixelSize() const {
    return glm::max(_targetTexture.empty() ? Runtime::Current().ScreenSize() : _textureSize, Vec2(1));
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const {
    // Inverts the camera's placement: a point is first moved by the negated position, then turned
    // back. The conjugate of a unit rotation is its inverse; scale is left out.
    return glm::translate(glm::mat4_cast(glm::conjugate(GetTransform().Rotation())), -GetTransform().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    if (!_orthographic) return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _near, _far);
    const Vec2 half = HalfViewAt(0);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, _near, _far);
}

const Camera::Eye& Camera::SeenFrom() const {
    // The transform's version changes whenever it, or anything above it, moves or turns.
    const Transform& transform = GetTransform();
    if (!_eye.known || _eye.version != transform.Version())
        _eye = {transform.Version(), true, glm::conjugate(transform.Rotation()), transform.Position()};
    return _eye;
}

float Camera::HalfTangent() const {
    // The field of view is a plain field, which an animation may change at any time.
    if (_fieldOfView != _tangentOf) {
        _tangentOf = _fieldOfView;
        _tangent = std::tan(glm::radians(_fieldOfView) / 2);
    }
    return _tangent;
}

Vec2 Camera::HalfViewAt(float distance) const {
    return HalfViewAt(distance, PixelSize());
}

Vec2 Camera::HalfViewAt(float distance, Vec2 pixels) const {
    // With a 40 degree field of view the tangent is 0.364, so at distance 10 the half height is
    // 3.64, and at aspect 2 the half width is 7.28.
    const float height = _orthographic ? _orthographicSize : distance * HalfTangent();
    return {height * (pixels.x / pixels.y), height};
}

Vec3 Camera::ToViewport(Vec3 world, Vec2 pixels) const {
    const Eye& eye = SeenFrom();
    const Vec3 local = eye.inverse * (world - eye.position);
    constexpr float kLeastDistance = 1e-5f;
    // A point level with the camera would divide by zero, so it is taken to lie a hair in front.
    // The z returned below is still the true one.
    const Vec2 half = HalfViewAt(std::abs(local.z) < kLeastDistance ? kLeastDistance : local.z, pixels);
    return {Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return ToViewport(world, PixelSize());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 pixels = PixelSize();
    return ToViewport(world, pixels) * Vec3(pixels, 1);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // Undoes ToViewport: on a view 1920 wide, x = 1440 becomes 0.5, halfway from the centre to the
    // right edge at that distance.
    const Vec2 offset = (Vec2(screen) / PixelSize() * 2.0f - 1.0f) * HalfViewAt(screen.z);
    const Eye& eye = SeenFrom();
    return eye.position + glm::conjugate(eye.inverse) * Vec3(offset, screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Going through the same pixel on both planes suits both projections: orthographic rays come
    // out parallel, perspective ones spread.
    const Vec3 origin = ScreenToWorldPoint({screen, _near});
    return {origin, Normalized(ScreenToWorldPoint({screen, _far}) - origin)};
}

}  // namespace Norvane::Engine
