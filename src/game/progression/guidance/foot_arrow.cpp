#include "game/progression/guidance/foot_arrow.h"

#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "platform/camera/camera.h"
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
    field("clearReach", _clearReach);
    field("fadeSeconds", _fadeSeconds);
    field("turnSpeed", _turnSpeed);
    field("nearest", _nearest);
}

void FootArrow::InjectDependencies(Injector& inject) {
    inject.Optional(_layout);
}

float FootArrow::Bearing(Vec3 from, Vec3 to) {
    return glm::degrees(std::atan2(to.z - from.z, to.x - from.x));
}

Vec3 FootArrow::Tip() const {
    const Vec3 forward = _turn ? _turn->Forward() : kForward;
    return GetTransform().Position() + (_tipReach + OutBy(forward)) * Vec3(forward.x, 0, forward.z) + _clearing;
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
    _clearing = KeepArrowOffTheFigure(feet, OutBy(along) * along, along);
    const Vec3 out = OutBy(along) * along + _clearing;
    _turn->SetPosition(feet + out);
    Vec3 iconAt = feet + out + _iconReach * along;
    bool iconShown = icon != nullptr;
    if (_disc) {
        _disc->GetObject().SetActive(iconShown);
        _disc->SetPosition(iconAt);
        if (icon) {
            const std::optional<Vec3> clear = KeepIconOffTheFigure(feet, out + _iconReach * along);
            iconShown = clear.has_value();
            if (clear)
                iconAt = *clear;
            else
                _disc->GetObject().SetActive(false);
        }
    }
    if (!_icon) return;
    if (icon != _icon->GetSprite()) _icon->SetSprite(icon);
    _icon->GetObject().SetActive(iconShown);
    Transform& place = _icon->GetTransform();
    place.SetPosition(iconAt + Vec3(0, place.LocalPosition().y, 0));
}

std::optional<Rect> FootArrow::IconArea(const Camera& camera) const {
    if (!_disc || !_disc->GetObject().IsActiveInHierarchy()) return std::nullopt;
    return DrawnModels(*_disc, camera);
}

Vec3 FootArrow::KeepArrowOffTheFigure(Vec3 feet, Vec3 from, Vec3 along) {
    const Camera* camera = Camera::Main();
    if (!camera || !_layout || _clearReach <= 0) return Vec3(0);
    std::vector<Rect> figures = _layout->Figures();
    if (figures.empty()) return Vec3(0);
    // And the count of the pad that the player stands on, which is what they read there.
    for (const IPadSign* sign : _layout->Signs()) {
        if (sign->IsStoodOn() && sign->SignObject().IsActiveInHierarchy()) figures.push_back(sign->Area(true));
    }
    const auto isClear = [&](Vec3 beyond) {
        _turn->SetPosition(feet + from + beyond);
        const std::optional<Rect> drawn = DrawnModels(*_turn, *camera);
        return !drawn || std::ranges::none_of(figures, [&](const Rect& figure) { return Overlap(*drawn, figure); });
    };
    // Pointing away from the camera, the head lies behind the figure on screen, where the stack on its back is drawn:
    // it steps out along its way, which keeps the way it points, until it clears them; past a stack too tall for
    // that, it stands beside the way, on one side or the other.
    constexpr float kStep = 0.25f;
    for (float further = 0; further <= _clearReach + kStep / 2; further += kStep) {
        if (isClear(further * along)) return further * along;
    }
    const Vec3 across = glm::cross(kUp, along);
    for (const float aside : {0.75f, 1.0f, 1.25f, 1.5f}) {
        for (const float further : {0.0f, 0.5f * _clearReach, _clearReach}) {
            for (const float side : {1.0f, -1.0f}) {
                const Vec3 beyond = further * along + aside * side * across;
                if (isClear(beyond)) return beyond;
            }
        }
    }
    return Vec3(0);
}

std::optional<Vec3> FootArrow::KeepIconOffTheFigure(Vec3 feet, Vec3 from) {
    const Camera* camera = Camera::Main();
    Vec3 home = feet + from;
    if (!camera || !_layout || _layout->Figures().empty()) return home;
    // Its own arrow stands where it is for the frame: the disc keeps off it as off the rest.
    const std::optional<Rect> arrow = _turn ? DrawnModels(*_turn, *camera) : std::nullopt;
    const auto isClear = [&](Vec3 at) {
        _disc->SetPosition(at);
        const std::optional<Rect> drawn = IconArea(*camera);
        if (!drawn) return true;
        // It gives way, so that the signs and the other marks that give way do not keep off it: it keeps off them.
        return !(arrow && Overlap(*drawn, *arrow)) && MeetsNothingDrawn(*_layout, *drawn, &GetTransform()) &&
               !_layout->AnyMarkMeets(*drawn, &GetTransform(), true);
    };
    if (isClear(home)) return home;
    // Beside the arrow, on the side that the screen draws farther from the figure, then back toward the feet, so that
    // pointing away from the camera the icon stands beside the figure rather than on its head.
    const Vec3 along = glm::length(from) > 0 ? glm::normalize(from) : kForward;
    const Vec3 across = glm::cross(kUp, along);
    const Vec2 figure = _layout->Figures().front().Center();
    const Vec2 seenAcross = Vec2(camera->WorldToScreenPoint(home + across)) - Vec2(camera->WorldToScreenPoint(home));
    const Vec2 seenHome(camera->WorldToScreenPoint(home));
    const float away = glm::dot(seenHome - figure, seenAcross) >= 0 ? 1.0f : -1.0f;
    const float reach = glm::length(from);
    for (const float aside : {0.6f, 0.9f, 1.2f, 1.5f}) {
        for (const float back : {1.0f, 0.5f, 0.0f}) {
            for (const float side : {away, -away}) {
                Vec3 at = feet + from * back + across * (aside * side * std::max(reach, 1.0f));
                if (isClear(at)) return at;
            }
        }
    }
    _disc->SetPosition(home);
    return std::nullopt;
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
