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

/// Pixels, at 960 high, that it keeps from what is read beside the feet, so that it never stands touching it.
constexpr float kReadGap = 4;

/// The shortest turn from one heading to another, in degrees from -180 to 180.
float TurnBetween(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

/// What models at a place tried meet on screen: what they never cover, what is read beside the feet (or else the edge
/// of the screen or the HUD), or nothing.
enum class Meets : std::uint8_t { Nothing, WhatIsRead, Figure };

/// Tries places for the models under a transform, `from` a place on the ground. Each is judged first by the box that
/// they were measured in at the first, moved as the camera draws that place moved and grown or shrunk as it draws it
/// nearer or farther; they are moved there and measured again only where that box clears them of what they never
/// cover, and of the rest too once a place clear of that has been found. `measure` measures them where they stand.
template <typename Measure>
class PlacesTried {
public:
    PlacesTried(Transform& models, const Camera& camera, Vec3 from, Vec3 first, Measure measure)
        : _models(models), _camera(camera), _from(from), _first(first), _measure(std::move(measure)) {
        _models.SetPosition(from + first);
        _seen = camera.WorldToScreenPoint(from + first);
        _box = _measure();
    }

    /// Whether the models, moved `by` from the ground's place, meet nothing, as `judge` tells of a box; they stand
    /// there where they were measured there.
    template <typename Judge>
    bool IsClear(Vec3 by, const Judge& judge) {
        if (!_box) return true;
        // At the first place, the box is where they are drawn.
        if (by != _first) {
            const Meets seen = judge(Moved(_from + by));
            if (seen == Meets::Figure || (seen == Meets::WhatIsRead && _offTheFigure)) return false;
        }
        _models.SetPosition(_from + by);
        const std::optional<Rect> drawn = _measure();
        if (!drawn) return true;
        const Meets meets = judge(*drawn);
        if (meets != Meets::Figure && !_offTheFigure) _offTheFigure = by;
        return meets == Meets::Nothing;
    }
    /// The first place tried that clears them of what they never cover.
    std::optional<Vec3> OffTheFigure() const { return _offTheFigure; }

private:
    /// The box moved there, shrunk by what the move may put it out by, as the models lie at many depths: what it
    /// meets, they meet there.
    Rect Moved(Vec3 place) const {
        const Vec3 seen = _camera.WorldToScreenPoint(place);
        const float scale = _camera.IsOrthographic() || seen.z <= 0 ? 1.0f : _seen.z / seen.z;
        const Vec2 to(seen), was(_seen);
        const Rect moved{to + (_box->min - was) * scale, to + (_box->max - was) * scale};
        constexpr float kOutBy = 0.15f;
        const Vec2 in = kOutBy * moved.Size() + Vec2(AtScreenHeight(2, _camera.PixelSize().y));
        return {moved.min + in, moved.max - in};
    }

    Transform& _models;
    const Camera& _camera;
    Vec3 _from, _first, _seen{0};
    Measure _measure;
    std::optional<Rect> _box;
    std::optional<Vec3> _offTheFigure;
};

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
    field("faintAlpha", _faintAlpha);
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

void FootArrow::Lead(Vec3 feet, std::optional<Vec3> to, bool isShown, const std::shared_ptr<Sprite>& icon,
                     std::optional<Vec3> step) {
    const Vec2 way = to ? Vec2(to->x - feet.x, to->z - feet.z) : Vec2(0);
    const bool hasWay = to && glm::length(way) >= _nearest;
    const float seconds = GetClock().DeltaTime();
    if (hasWay) {
        // Shown afresh, it points the way at once; while it shows, it turns, so that the eye follows it round.
        const float heading = HeadingOf(way);
        const float turn = TurnBetween(_heading, heading), most = _turnSpeed * seconds;
        _heading = _alpha <= 0 ? heading : _heading + std::clamp(turn, -most, most);
    }
    const float fadeStep = _fadeSeconds > 0 ? seconds / _fadeSeconds : 1;
    Fade(std::clamp(isShown && hasWay ? _alpha + fadeStep : _alpha - fadeStep, 0.0f, 1.0f), _shade);
    if (!_turn || _alpha <= 0) return;
    GetTransform().SetPosition(feet);
    _turn->SetRotation(AngleAxis(_heading, kUp));
    _readHere.clear();
    if (const Camera* camera = Camera::Main(); camera && _layout) GatherWhatIsReadHere(*camera, feet, step ? step : to);
    const Vec3 along = _turn->Forward();
    const Clearing arrow = KeepArrowOffTheFigure(feet, OutBy(along) * along, along);
    _clearing = arrow.beyond;
    const Vec3 out = OutBy(along) * along + _clearing;
    _turn->SetPosition(feet + out);
    Vec3 iconAt = feet + out + _iconReach * along;
    bool iconShown = icon != nullptr, isWhole = arrow.isWhole;
    if (_disc) {
        _disc->GetObject().SetActive(iconShown);
        _disc->SetPosition(iconAt);
        if (icon) {
            const std::optional<Clearing> clear = KeepIconOffTheFigure(feet, out + _iconReach * along);
            iconShown = clear.has_value();
            if (clear) {
                iconAt = feet + clear->beyond;
                isWhole = isWhole && clear->isWhole;
            } else {
                _disc->GetObject().SetActive(false);
            }
        }
    }
    // Where nothing near clears it of what is read beside the feet, it fades to let that read through it.
    const float shade = isWhole ? 1.0f : std::min(_faintAlpha, 1.0f);
    Fade(_alpha, _shade < shade ? std::min(_shade + fadeStep, shade) : std::max(_shade - fadeStep, shade));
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

void FootArrow::GatherWhatIsReadHere(const Camera& camera, Vec3 feet, std::optional<Vec3> step) {
    const Vec2 under(camera.WorldToScreenPoint(feet));
    const std::optional<Vec2> stepSeen = step ? std::optional(Vec2(camera.WorldToScreenPoint(*step))) : std::nullopt;
    const float gap = AtScreenHeight(kReadGap, Runtime::Current().ScreenSize().y);
    const auto add = [&](const Rect& area) {
        // What the feet stand on, and the pad, ring or figure that it points at, it may lie on.
        if (area.Contains(under) || (stepSeen && area.Contains(*stepSeen))) return;
        _readHere.push_back(area.Grown(gap));
    };
    // The count stood on it never covers, with the figure; the other signs, wherever they stand, as one that fades in,
    // which would give way to the arrow, and hide again, were the arrow to come there meanwhile.
    const std::vector<CountStoodOn> stoodOn = _layout->CountsStoodOn();
    for (const IPadSign* sign : _layout->Signs()) {
        const bool isStoodOn =
            std::ranges::any_of(stoodOn, [&](const CountStoodOn& count) { return count.count == &sign->SignObject(); });
        if (!isStoodOn && sign->SignObject().IsActiveInHierarchy()) add(sign->Area(false));
    }
    for (const Rect& ring : _layout->Ground()) add(ring);
    for (const Rect& sight : _layout->Sights()) add(sight);
}

bool FootArrow::MeetsWhatIsReadHere(const Rect& area) const {
    return std::ranges::any_of(_readHere, [&](const Rect& read) { return Overlap(area, read); });
}

std::vector<Rect> FootArrow::NeverCovered() const {
    std::vector<Rect> figures = _layout->Figures();
    // And the count that the player reads where they stand, a pad's or a pallet's, with the room about where it stands
    // unmoved that its short moves take, so that it finds that room free to keep off a ring beside it.
    for (const CountStoodOn& count : _layout->CountsStoodOn()) {
        figures.push_back(count.read);
        figures.push_back(count.room);
    }
    return figures;
}

FootArrow::Clearing FootArrow::KeepArrowOffTheFigure(Vec3 feet, Vec3 from, Vec3 along) {
    const Camera* camera = Camera::Main();
    if (!camera || !_layout || _clearReach <= 0) return {};
    std::vector<Rect> figures = NeverCovered();
    if (figures.empty() && _readHere.empty()) return {};
    // The place found holds while nothing that it was found from has moved.
    const Lens lens = LensOf(*camera);
    const Vec2 screen = Runtime::Current().ScreenSize();
    const std::vector<Rect>& hud = _layout->Covered();
    ArrowPlace& place = _arrowPlace;
    if (place.isFound && place.feet == feet && place.along == along && place.lens == lens && place.screen == screen &&
        place.figures == figures && place.readHere == _readHere && place.hud == hud)
        return place.clearing;
    place.isFound = true;
    place.feet = feet;
    place.along = along;
    place.lens = lens;
    place.screen = screen;
    place.figures = std::move(figures);
    place.readHere = _readHere;
    place.hud = hud;
    place.clearing = FindArrowPlace(*camera, feet + from, along, place.figures);
    return place.clearing;
}

FootArrow::Clearing FootArrow::FindArrowPlace(const Camera& camera, Vec3 from, Vec3 along,
                                              const std::vector<Rect>& figures) {
    PlacesTried places(*_turn, camera, from, Vec3(0), [&] { return DrawnModels(*_turn, camera); });
    // The first place clear of the figure stands in for one clear of what is read beside the feet as well. Nor does it
    // leave the screen, or go under the HUD, for it, which would take the way out of sight.
    const auto judge = [&](const Rect& drawn) {
        if (std::ranges::any_of(figures, [&](const Rect& figure) { return Overlap(drawn, figure); }))
            return Meets::Figure;
        return MeetsWhatIsReadHere(drawn) || !_layout->IsClear(drawn) ? Meets::WhatIsRead : Meets::Nothing;
    };
    const auto isClear = [&](Vec3 beyond) { return places.IsClear(beyond, judge); };
    // Pointing away from the camera, the head lies behind the figure on screen, where the stack on its back is drawn:
    // it steps out along its way, which keeps the way it points, until it clears them; past a stack too tall for
    // that, or off a ring or a count beyond it, it stands nearer the feet, or beside the way, on one side or the other.
    constexpr float kStep = 0.25f;
    for (float further = 0; further <= _clearReach + kStep / 2; further += kStep) {
        if (isClear(further * along)) return {further * along};
    }
    for (const float nearer : {0.25f, 0.5f}) {
        if (isClear(-nearer * along)) return {-nearer * along};
    }
    const Vec3 across = glm::cross(kUp, along);
    for (const float aside : {0.75f, 1.0f, 1.25f, 1.5f}) {
        for (const float further : {0.0f, 0.5f * _clearReach, _clearReach}) {
            for (const float side : {1.0f, -1.0f}) {
                const Vec3 beyond = further * along + aside * side * across;
                if (isClear(beyond)) return {beyond};
            }
        }
    }
    return {places.OffTheFigure().value_or(Vec3(0)), false};
}

std::optional<FootArrow::Clearing> FootArrow::KeepIconOffTheFigure(Vec3 feet, Vec3 from) {
    const Camera* camera = Camera::Main();
    if (!camera || !_layout || (_layout->Figures().empty() && _readHere.empty())) return Clearing{from};
    // Its own arrow stands where it is for the frame: the disc keeps off it as off the rest, and off where the count
    // that the player reads where they stand is read, even while it hides.
    const std::optional<Rect> arrow = _turn ? DrawnModels(*_turn, *camera) : std::nullopt;
    const std::vector<CountStoodOn> counts = _layout->CountsStoodOn();
    PlacesTried places(*_disc, *camera, feet, from, [&] { return IconArea(*camera); });
    // It gives way, so that the signs and the other marks that give way do not keep off it: it keeps off them.
    const auto judge = [&](const Rect& drawn) {
        if ((arrow && Overlap(drawn, *arrow)) || !MeetsNothingDrawn(*_layout, drawn, &GetTransform()) ||
            _layout->AnyMarkMeets(drawn, &GetTransform(), true) ||
            std::ranges::any_of(counts, [&](const CountStoodOn& count) { return Overlap(drawn, count.read); }))
            return Meets::Figure;
        return MeetsWhatIsReadHere(drawn) || !_layout->IsClear(drawn) ? Meets::WhatIsRead : Meets::Nothing;
    };
    if (places.IsClear(from, judge)) return Clearing{from};
    // Beside the arrow, on the side that the screen draws farther from the figure, then back toward the feet, so that
    // pointing away from the camera the icon stands beside the figure rather than on its head.
    const Vec3 home = feet + from;
    const Vec3 along = glm::length(from) > 0 ? glm::normalize(from) : kForward;
    const Vec3 across = glm::cross(kUp, along);
    const std::vector<Rect>& figures = _layout->Figures();
    const Vec2 seenHome(camera->WorldToScreenPoint(home));
    const Vec2 figure = figures.empty() ? seenHome : figures.front().Center();
    const Vec2 seenAcross = Vec2(camera->WorldToScreenPoint(home + across)) - seenHome;
    const float away = glm::dot(seenHome - figure, seenAcross) >= 0 ? 1.0f : -1.0f;
    const float reach = glm::length(from);
    for (const float aside : {0.6f, 0.9f, 1.2f, 1.5f}) {
        for (const float back : {1.0f, 0.5f, 0.0f}) {
            for (const float side : {away, -away}) {
                const Vec3 by = from * back + across * (aside * side * std::max(reach, 1.0f));
                if (places.IsClear(by, judge)) return Clearing{by};
            }
        }
    }
    const std::optional<Vec3> offTheRest = places.OffTheFigure();
    _disc->SetPosition(feet + offTheRest.value_or(from));
    return offTheRest ? std::optional(Clearing{*offTheRest, false}) : std::nullopt;
}

void FootArrow::Fade(float alpha, float shade) {
    if (alpha == _alpha && shade == _shade) return;
    _alpha = alpha;
    _shade = shade;
    if (_turn) _turn->GetObject().SetActive(alpha > 0);
    if (_disc && alpha <= 0) _disc->GetObject().SetActive(false);
    const float drawn = alpha * shade;
    for (Transform* models : {_turn.Get(), _disc.Get()}) {
        if (!models) continue;
        for (ModelRenderer* model : models->GetObject().GetComponentsInChildren<ModelRenderer>(Inactive::Include)) {
            Color color = model->GetColor();
            color.a = drawn;
            model->SetColor(color);
        }
    }
    if (_icon) {
        Color color = _icon->GetColor();
        color.a = drawn;
        _icon->SetColor(color);
        if (alpha <= 0) _icon->GetObject().SetActive(false);
    }
}

}  // namespace Norvane::Kestro
