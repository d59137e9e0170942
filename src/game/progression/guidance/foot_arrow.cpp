#include "game/progression/guidance/foot_arrow.h"

#include "platform/canvas/graphic.h"
#include "platform/render/model_renderer.h"

namespace Norvane::Kestro {

namespace {

/// The heading, about the up axis, that turns +Z toward the way; in degrees.
float HeadingOf(Vec2 way) {
    return glm::degrees(std::atan2(way.x, way.y));
}

/// The shortest turn from one heading to another, in degrees from -180 to 180.
float TurnBetween(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

}  // namespace

void FootArrow::Fields(FieldList& field) {
    field("turn", _turn);
    field("disc", _disc);
    field("icon", _icon);
    field("iconReach", _iconReach);
    field("tipReach", _tipReach);
    field("awayReach", _awayReach);
    field("fadeSeconds", _fadeSeconds);
    field("turnSpeed", _turnSpeed);
    field("nearest", _nearest);
}

float FootArrow::Bearing(Vec3 from, Vec3 to) {
    return glm::degrees(std::atan2(to.z - from.z, to.x - from.x));
}

Vec3 FootArrow::Tip() const {
    const Vec3 forward = _turn ? _turn->Forward() : kForward;
    return GetTransform().Position() + (_tipReach + OutBy(forward)) * Vec3(forward.x, 0, forward.z);
}

float FootArrow::Angle() const {
    const Vec3 forward = _turn ? _turn->Forward() : kForward;
    return glm::degrees(std::atan2(forward.z, forward.x));
}

void FootArrow::Lead(Vec3 feet, std::optional<Vec3> to, bool isShown, const std::shared_ptr<Sprite>& icon) {
    const Vec2 way = to ? Vec2(to->x - feet.x, to->z - feet.z) : Vec2(0);
    const bool hasWay = to && glm::length(way) >= _nearest;
    const float seconds = GetClock().DeltaTime();
    if (hasWay) {
        // Shown afresh, it points the way at once; while it shows, it turns, so that the eye follows it round.
        const float heading = HeadingOf(way);
        const float turn = TurnBetween(_heading, heading), most = _turnSpeed * seconds;
        _heading = _alpha <= 0 ? heading : _heading + std::clamp(turn, -most, most);
    }
    const float step = _fadeSeconds > 0 ? seconds / _fadeSeconds : 1;
    Fade(std::clamp(isShown && hasWay ? _alpha + step : _alpha - step, 0.0f, 1.0f));
    if (!_turn || _alpha <= 0) return;
    GetTransform().SetPosition(feet);
    _turn->SetRotation(AngleAxis(_heading, kUp));
    const Vec3 along = _turn->Forward();
    const Vec3 out = OutBy(along) * along;
    _turn->SetPosition(feet + out);
    const Vec3 iconAt = feet + out + _iconReach * along;
    if (_disc) {
        _disc->GetObject().SetActive(icon != nullptr);
        _disc->SetPosition(iconAt);
    }
    if (!_icon) return;
    if (icon != _icon->GetSprite()) _icon->SetSprite(icon);
    _icon->GetObject().SetActive(icon != nullptr);
    Transform& place = _icon->GetTransform();
    place.SetPosition(iconAt + Vec3(0, place.LocalPosition().y, 0));
}

void FootArrow::Fade(float alpha) {
    if (alpha == _alpha) return;
    _alpha = alpha;
    if (_turn) _turn->GetObject().SetActive(alpha > 0);
    if (_disc && alpha <= 0) _disc->GetObject().SetActive(false);
    for (Transform* models : {_turn.Get(), _disc.Get()}) {
        if (!models) continue;
        for (ModelRenderer* model : models->GetObject().GetComponentsInChildren<ModelRenderer>(Inactive::Include)) {
            Color color = model->GetColor();
            color.a = alpha;
            model->SetColor(color);
        }
    }
    if (_icon) {
        Color color = _icon->GetColor();
        color.a = alpha;
        _icon->SetColor(color);
        if (alpha <= 0) _icon->GetObject().SetActive(false);
    }
}

}  // namespace Norvane::Kestro
