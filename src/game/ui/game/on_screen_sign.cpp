#include "game/ui/game/on_screen_sign.h"

#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/drawn_now.h"
#include "game/contracts/screen_space.h"

#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/model_renderer.h"

namespace Norvane::Kestro {
namespace {

/// How far a span must move to lie within [low, high]; centred when it cannot.
float SlideInto(float min, float max, float low, float high) {
    if (max - min > high - low) return (low + high - min - max) / 2;
    if (min < low) return low - min;
    if (max > high) return high - max;
    return 0;
}

Rect Around(Vec2 a, Vec2 b) {
    return {glm::min(a, b), glm::max(a, b)};
}

constexpr float kFadeSeconds = 0.25f;
/// Pixels, at 960 high, counted round what stands on a sign.
constexpr float kTopperSpare = 6;
/// Pixels, at 960 high: what a sign keeps between itself and what it moves off; and what one with an arrow over it
/// keeps from the HUD, so that the arrow does not read as pointing at a button beside it, as a machine's upgrade
/// button keeps from an arrow.
constexpr float kClearGap = 4, kArrowGap = 24;

}  // namespace

void OnScreenSign::Fields(FieldList& field) {
    field("_maxShift", _maxShift);
    field("_maxClear", _maxClear);
    field("_leastScale", _leastScale);
    field("_picture", _picture);
}

void OnScreenSign::WhenEnabled() {
    if (!_home) _home = GetTransform().LocalPosition();
    _rect = dynamic_cast<const RectTransform*>(&GetTransform());
    _group = GetObject().GetComponent<CanvasGroup>();
    const Transform* beside = GetTransform().Parent();
    const Transform* picture = beside && !_picture.empty() ? beside->Find(_picture) : nullptr;
    _pictureAt = picture ? picture->GetObject().GetComponent<SpriteRenderer>() : nullptr;
    // After the camera has moved and the layout has sized the sign, before anything is drawn.
    _everyFrame = Runtime::Current().EveryFrame(FramePhase::Layout, [this] { Place(); });
}

void OnScreenSign::WhenDisabled() {
    _everyFrame.Disconnect();
    if (_home) GetTransform().SetLocalPosition(*_home);
    Unshrink();
    if (_layout) _layout->RemoveSign(*this);
}

bool OnScreenSign::IsOnScreen() const {
    return _whole && (!_group || _group->Alpha() >= 1);
}

std::optional<Rect> OnScreenSign::PictureArea() const {
    const Camera* camera = Camera::Main();
    const SpriteRenderer* sprite = _pictureAt.Get();
    if (!camera || !sprite || !sprite->IsEnabled() || !sprite->GetSprite() ||
        !sprite->GetObject().IsActiveInHierarchy())
        return std::nullopt;
    const Transform* picture = &sprite->GetTransform();
    // Its square lies flat on the pad, so that its four corners bound it on screen.
    const Rect square = sprite->Area();
    std::optional<Rect> drawn;
    const std::array corners = {square.min, square.max, Vec2(square.min.x, square.max.y),
                                Vec2(square.max.x, square.min.y)};
    for (const Vec2& corner : corners) {
        const Vec3 seen = camera->WorldToScreenPoint(picture->TransformPoint(Vec3(corner, 0)));
        if (seen.z <= camera->NearPlane()) return std::nullopt;
        const Vec2 at(seen);
        drawn = drawn ? Rect{glm::min(drawn->min, at), glm::max(drawn->max, at)} : Rect{at, at};
    }
    return drawn;
}

void OnScreenSign::Carry(Transform* topper, Vec2 size, float gap, float depth) {
    // One sign at a time carries it: taken from another, it is let go there first, so that it comes back to its own
    // scale before this one counts it, and the two do not place it in turn.
    if (topper && _layout) {
        for (IPadSign* other : _layout->Signs()) {
            if (other != this && other->Topper() == topper) other->Carry(nullptr, Vec2(0), 0);
        }
    }
    if (_topper) _topper->SetLocalScale(_topperScale);
    _topper = topper;
    _topperScale = topper ? topper->LocalScale() : Vec3(1);
    _topperSize = size;
    _topperGap = gap;
    _topperDepth = depth;
    _topperShown = true;
    _topperGrowth = 1;
}

void OnScreenSign::Fade(float& value, bool towards) const {
    const float step = GetClock().DeltaTime() / kFadeSeconds;
    value = Clamp01(towards ? value + step : value - step);
}

void OnScreenSign::Place() {
    if (_layout) _layout->AddSign(*this);
    Transform& transform = GetTransform();
    transform.SetLocalPosition(*_home);
    Unshrink();
    const Camera* camera = Camera::Main();
    const RectTransform* rect = _rect;
    if (!camera || !rect) return;
    const Vec3 place = camera->WorldToViewportPoint(transform.Position());
    const Vec2 pixels = camera->PixelSize();
    _whole = false;
    if (place.z <= camera->NearPlane()) {
        if (_group) _group->SetAlpha(0);
        _area = _areaWithTopper = {};
        return;
    }
    // The sign faces the camera, so its corners lie at the same depth as its place.
    const Transform& eye = camera->GetTransform();
    const Rect local = rect->LocalRect();
    const Vec3 scale = transform.Scale();
    const auto seen = [&](Vec3 offset) { return Vec2(camera->WorldToViewportPoint(transform.Position() + offset)); };
    const Vec2 low = seen(eye.Right() * (local.min.x * scale.x) + eye.Up() * (local.min.y * scale.y));
    const Vec2 high = seen(eye.Right() * (local.max.x * scale.x) + eye.Up() * (local.max.y * scale.y));
    // A pixel in from the edge, so that rounding never cuts it.
    const Vec2 margin = Vec2(1) / pixels;
    const Vec2 slide{SlideInto(low.x, high.x, margin.x, 1 - margin.x),
                     SlideInto(low.y, high.y, margin.y, 1 - margin.y)};
    const float allowed = AtScreenHeight(_maxShift, pixels.y);
    _whole = glm::length(slide * pixels) <= allowed;
    if (_whole && slide != Vec2(0))
        transform.SetPosition(camera->ScreenToWorldPoint({(Vec2(place) + slide) * pixels, place.z}));
    const Vec2 shift = _whole ? slide * pixels : Vec2(0);
    _homeTip = Vec2(place) * pixels;
    _tip = _homeTip + shift;
    _area = Around(low * pixels + shift, high * pixels + shift);
    _areaWithTopper = _area;
    _homeArea = _area;
    const Asking asking = FindAsking();
    _stoodOn = asking == Asking::OfThePlayerOnIt;
    if (_topper) PlaceTopper(*camera, local);
    if (_stoodOn) {
        _covered = false;
    } else {
        const std::optional<Clearing> clearing = _whole && _layout ? ClearShift(*camera) : Clearing{};
        // Where it would only fade or shrink behind the player, it is read at the front edge instead.
        _covered = asking == Asking::FromAfar && _whole && _layout &&
                   IsCoveredByTheFigure(FiguresNear(), _area, clearing && clearing->scale >= 1);
        if (!_covered) {
            _topperGivesWay = false;
            return KeepClear(*camera, clearing);
        }
    }
    // What stood on it has gone: the count is read there now. A step short of the pad, the arrow over it stays.
    if (_stoodOn) _areaWithTopper = _area;
    KeepInSight(*camera);
}

void OnScreenSign::PlaceTopper(const Camera& camera, const Rect& local) {
    // What stands on the sign: at its scale and depth, as large as it shows now. On the pad stood on, the count is
    // what the player reads, and the arrow over it gives way.
    Fade(_topperGrowth, _topperShown && !_stoodOn && !_topperGivesWay);
    const Transform& transform = GetTransform();
    const Transform& eye = camera.GetTransform();
    const Vec2 pixels = camera.PixelSize();
    const Vec3 scale = transform.Scale();
    const auto seen = [&](Vec3 offset) { return Vec2(camera.WorldToViewportPoint(transform.Position() + offset)); };
    const Vec3 topperBase =
        eye.Right() * (local.Center().x * scale.x) + eye.Up() * (local.max.y * scale.y + _topperGap);
    const Transform* parent = _topper->Parent();
    const Vec2 size = _topperSize * Vec2(_topperScale * (parent ? parent->Scale() : Vec3(1)));
    const Vec3 base = transform.Position() + topperBase;
    const Vec2 topperLeft = seen(topperBase - eye.Right() * (size.x / 2)) * pixels;
    const Vec2 topperTop = seen(topperBase + eye.Right() * (size.x / 2) + eye.Up() * size.y) * pixels;
    const Vec3 from = eye.Position();
    _topper->SetPosition(from + (base - from) * _topperDepth);
    _topper->SetLocalScale(_topperScale * (_topperDepth * std::max(_topperGrowth, 1e-3f)));
    // As drawn, at its full size, since the model may stand wider than the room counted for it; with a few pixels to
    // spare, as it turns and bobs.
    Rect topper{glm::min(topperLeft, topperTop), glm::max(topperLeft, topperTop)};
    if (const auto drawn = DrawnModels(*_topper, camera); drawn && _topperGrowth >= 1)
        topper = {glm::min(topper.min, drawn->min), glm::max(topper.max, drawn->max)};
    const float spare = AtScreenHeight(kTopperSpare, pixels.y);
    topper = topper.Grown(spare);
    // Slid along the sign's top, as far as its middle stays over the sign, to keep it whole and clear of the HUD.
    const Vec2 along = TopperSlide(topper, 0.4f * _area.Size().x);
    if (along != Vec2(0)) _topper->SetPosition(MovedOnScreen(camera, _topper->Position(), along));
    topper = topper.Moved(along);
    _areaWithTopper = {glm::min(_area.min, topper.min), glm::max(_area.max, topper.max)};
}

Placer OnScreenSign::AsPlacer() const {
    return _topper ? Placer::GoalSign : Placer::Sign;
}

DrawnNow OnScreenSign::InItsWay(std::vector<Rect>& wideHud) const {
    // With an arrow over it, it keeps from the HUD as far as an upgrade button keeps from an arrow.
    if (_topper)
        wideHud = Spaced(_layout->Covered(), AtScreenHeight(kArrowGap - kClearGap, Runtime::Current().ScreenSize().y));
    return {.layout = *_layout,
            .but = _topper.Get(),
            .self = this,
            .nearTheFigure = _layout->IsNearTheFigure(_areaWithTopper),
            .hud = _topper ? &wideHud : nullptr};
}

std::optional<OnScreenSign::Clearing> OnScreenSign::ClearShift(const Camera& camera) const {
    std::vector<Rect> wideHud;
    const DrawnNow drawn = InItsWay(wideHud);
    const Placer placer = AsPlacer();
    const std::size_t never = GivesWayTo(placer).never;
    // What it never covers: the HUD, the player's figure and the count of the pad stood on.
    const std::vector<Rect> must = Gather(placer, drawn, 0, never).all;
    const bool meetsAMust =
        std::ranges::any_of(must, [&](const Rect& other) { return Overlap(_areaWithTopper, other); });
    // Most signs stand clear: nothing else need be gathered for them.
    if (!meetsAMust && !MeetsAny(placer, drawn, _areaWithTopper, never)) return Clearing{};
    std::vector<Rect> all = must;
    std::ranges::copy(Gather(placer, drawn, never).all, std::back_inserter(all));
    const Vec2 screen = camera.PixelSize();
    const float scale = ScreenScale(screen.y);
    const Rect room{Vec2(1), screen - Vec2(1)};
    const float reach = _maxClear * scale, gap = kClearGap * scale;
    // The goal's sign may also move down, toward its pad, where the HUD over it leaves its arrow too little room.
    const bool down = _topper != nullptr;
    if (auto found = ClearWay({_area, _areaWithTopper, {}, all, down}, room, reach, gap, _clearShift))
        return Clearing{*found};
    // Any other sign hides for the moment: none is moved farther off its pad, where it would price something else.
    if (!_topper) return std::nullopt;
    if (auto shrunk = Shrunk(all, must, room, reach, gap)) return shrunk;
    // Where nothing clears it, it stays where it is, at its size, while it is clear of the HUD, of the player and of
    // the count of the pad stood on, as when only its arrow stands too near the HUD or it meets a mark; it never
    // covers the player, even shrunk, and hides for the moment where it would.
    return meetsAMust ? std::nullopt : std::optional(Clearing{});
}

std::optional<OnScreenSign::Clearing> OnScreenSign::Shrunk(const std::vector<Rect>& all, const std::vector<Rect>& must,
                                                           const Rect& room, float reach, float gap) const {
    // The goal's sign gives way to nothing but the HUD and the player; where no short move clears them at its size,
    // it shrinks about its place, as far as it still reads.
    // By tenths, down to the least, which is tried last even between them.
    constexpr int kSteps = 10;
    const float least = std::clamp(_leastScale, 0.1f, 1.0f);
    for (int step = 0; step <= kSteps; ++step) {
        const float by = std::max(1 - static_cast<float>(step) / kSteps, least);
        const Rect area = _area.ScaledAbout(_tip, by), withTopper = _areaWithTopper.ScaledAbout(_tip, by);
        if (by < 1) {
            if (auto found = ClearWay({area, withTopper, {}, all, true}, room, reach, gap, _clearShift))
                return Clearing{*found, by};
        }
        if (auto found = ClearWay({area, withTopper, {}, must, true}, room, reach, gap, _clearShift))
            return Clearing{*found, by};
        if (by <= least) break;
    }
    return std::nullopt;
}

void OnScreenSign::Unshrink() {
    if (_shrunk == 1) return;
    Transform& transform = GetTransform();
    transform.SetLocalScale(transform.LocalScale() / _shrunk);
    _shrunk = 1;
}

void OnScreenSign::Apply(const Camera& camera, const Clearing& clearing) {
    Transform& transform = GetTransform();
    if (clearing.scale < 1) {
        // About the sign's place, which is its pivot: what stands on it comes in toward it, and shrinks as much.
        transform.SetLocalScale(transform.LocalScale() * clearing.scale);
        _shrunk = clearing.scale;
        if (_topper) {
            const Vec2 at(camera.WorldToScreenPoint(_topper->Position()));
            _topper->SetPosition(MovedOnScreen(camera, _topper->Position(), (at - _tip) * (clearing.scale - 1)));
            _topper->SetLocalScale(_topper->LocalScale() * clearing.scale);
        }
        _area = _area.ScaledAbout(_tip, clearing.scale);
        _areaWithTopper = _areaWithTopper.ScaledAbout(_tip, clearing.scale);
    }
    const Vec2 shift = clearing.shift;
    if (shift == Vec2(0)) return;
    transform.SetPosition(MovedOnScreen(camera, transform.Position(), shift));
    if (_topper) _topper->SetPosition(MovedOnScreen(camera, _topper->Position(), shift));
    _tip += shift;
    _area = _area.Moved(shift);
    _areaWithTopper = _areaWithTopper.Moved(shift);
}

void OnScreenSign::KeepClear(const Camera& camera, const std::optional<Clearing>& clearing) {
    const bool shown = _whole && clearing;
    if (_group) {
        float alpha = _group->Alpha();
        Fade(alpha, shown);
        _group->SetAlpha(alpha);
    }
    if (!shown) return;
    _clearShift = clearing->shift;
    Apply(camera, *clearing);
    LabelsThisFrame().push_back(_areaWithTopper);
}

OnScreenSign::Asking OnScreenSign::FindAsking() {
    if (!_isPadFound) {
        _isPadFound = true;
        _pad = GetObject().GetComponentInParents<Zandor::PriceAreaBehaviour>();
        const auto adapters =
            _pad ? _pad->GetObject().GetComponentsInChildren<Zandor::SensorToZonePriceAreaAdapter>(Inactive::Include)
                 : std::vector<Zandor::SensorToZonePriceAreaAdapter*>();
        for (const auto* adapter : adapters) {
            _padTrigger = adapter->GetObject().GetComponent<Zandor::SensorBehaviour>();
            if (_padTrigger) break;
        }
    }
    if (!_pad || !_padTrigger || !_padTrigger->Sensor() || !_padTrigger->GetObject().IsActiveInHierarchy())
        return Asking::Nothing;
    // One paid in full asks for nothing more while it goes.
    const auto& area = _pad->PriceArea();
    if (!area || area->Model()->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED ||
        area->Model()->AreRequirementsFulfilled())
        return Asking::Nothing;
    // Only the player pays into a pad, so that whoever its trigger holds is the player.
    const bool held = std::ranges::any_of(
        _padTrigger->Sensor()->DetectablesInside(),
        [](Zandor::ISensorDetectable* inside) { return inside && Zandor::CharacterOf(*inside) != nullptr; });
    return held ? Asking::OfThePlayerOnIt : Asking::FromAfar;
}

std::span<const Rect> OnScreenSign::FiguresNear() const {
    if (!_layout->IsNearTheFigure(_area)) return {};
    return _layout->Figures();
}

void OnScreenSign::KeepInSight(const Camera& camera) {
    if (!_layout) return;
    // Its place, while the pad is stood on, is over the pad's front edge, where the figure on the pad never stands
    // over it; from there it moves off what else is drawn by a short move at most, as from its own place.
    Apply(camera, Clearing{FrontEdgeShift(camera)});
    // Where the figure, or what it carries, is drawn over it there, its place is beside them.
    _besideShift = BesideTheFigure(camera);
    Apply(camera, Clearing{_besideShift});
    _homeTip = _tip;
    std::optional<Vec2> clear = InSightShift(camera, _areaWithTopper);
    // The arrow over it gives way to the count where the two find no room together.
    _topperGivesWay = !clear && _areaWithTopper != _area;
    if (_topperGivesWay) {
        _areaWithTopper = _area;
        clear = InSightShift(camera, _area);
    }
    // Where nothing within reach clears it, it stays over the edge, whole and at its size, for it is what the player
    // reads there.
    _clearShift = clear.value_or(Vec2(0));
    Apply(camera, Clearing{_clearShift});
    const Vec2 screen = camera.PixelSize();
    _whole = _area.min.x >= 0 && _area.min.y >= 0 && _area.max.x <= screen.x && _area.max.y <= screen.y;
    if (_group) {
        float alpha = _group->Alpha();
        Fade(alpha, _whole);
        _group->SetAlpha(alpha);
    }
    if (_whole) LabelsThisFrame().push_back(_areaWithTopper);
}

Vec2 OnScreenSign::FrontEdgeShift(const Camera& camera) const {
    // As far from the pad's middle as its own place is, toward the camera.
    const Transform* pad = GetTransform().Parent();
    if (!pad || !_home) return Vec2(0);
    const Vec3 middle = pad->Position(), home = pad->TransformPoint(*_home);
    const Vec3 ahead = camera.GetTransform().Forward();
    const Vec2 toward = -glm::normalize(Vec2(ahead.x, ahead.z) + Vec2(1e-6f));
    const float out = glm::length(Vec2(home.x - middle.x, home.z - middle.z));
    const Vec3 seen = camera.WorldToScreenPoint({middle.x + toward.x * out, home.y, middle.z + toward.y * out});
    if (seen.z <= 0) return Vec2(0);
    // Its middle over the edge.
    return Vec2(seen) - _area.Center();
}

Rect OnScreenSign::NearItsPlace(const Camera& camera, const Rect& whole) const {
    // It still meets where it stands: farther, it would read as the price of whatever it lies on. Down, toward the
    // camera, it goes no more than half its height, so that it still meets the line it stood on, the pad's front edge,
    // and never lies on the far side of a figure that stands before the pad.
    const Vec2 screen = camera.PixelSize(), own = _area.Size();
    const Rect near{whole.min - Vec2(own.x, own.y / 2), whole.max + own};
    return {glm::max(near.min, Vec2(1)), glm::min(near.max, screen - Vec2(1))};
}

std::vector<Rect> OnScreenSign::NeverCovered() const {
    // The HUD and the player's figure, wherever the figure stands.
    const DrawnNow drawn{.layout = *_layout, .self = this};
    return Gather(Placer::Count, drawn, 0, GivesWayTo(Placer::Count).never).all;
}

Vec2 OnScreenSign::BesideTheFigure(const Camera& camera) const {
    const std::vector<Rect>& figures = _layout->Figures();
    const Rect& whole = _areaWithTopper;
    if (std::ranges::none_of(figures, [&](const Rect& figure) { return Overlap(whole, figure); })) return Vec2(0);
    // Beside them, or over them, by as much as its own size, off the HUD too; where nothing so near clears it, it
    // stays over the edge.
    const std::vector<Rect> must = NeverCovered();
    const float gap = kClearGap * ScreenScale(camera.PixelSize().y);
    return ClearWay({_area, whole, {}, must, true}, NearItsPlace(camera, whole), glm::length(_area.Size()), gap,
                    _besideShift)
        .value_or(Vec2(0));
}

std::optional<Vec2> OnScreenSign::InSightShift(const Camera& camera, const Rect& whole) const {
    const Vec2 screen = camera.PixelSize();
    const float scale = ScreenScale(screen.y), reach = _maxClear * scale, gap = kClearGap * scale;
    // What it never covers; and all else drawn over the world that does not give way to it, the rings on the ground
    // last: where nothing within reach clears it of those too, it gives them up before the rest.
    const DrawnNow drawn{.layout = *_layout, .self = this};
    const std::vector<Rect> must = NeverCovered();
    const std::size_t never = GivesWayTo(Placer::Count).never;
    const InTheWay rest = Gather(Placer::Count, drawn, never);
    std::vector<Rect> all = must;
    std::ranges::copy(rest.all, std::back_inserter(all));
    const std::size_t beforeTheGround = must.size() + rest.ends[GivesWayTo(Placer::Count).count - 2];
    const std::vector<Rect> butTheGround(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(beforeTheGround));
    const Rect room = NearItsPlace(camera, whole);
    for (const std::vector<Rect>* off : {static_cast<const std::vector<Rect>*>(&all), &butTheGround, &must}) {
        if (off != &all && off->size() == all.size()) continue;
        if (auto found = ClearWay({_area, whole, {}, *off, true}, room, reach, gap, _clearShift)) return found;
    }
    return std::nullopt;
}

Vec2 OnScreenSign::TopperSlide(const Rect& topper, float reach) const {
    const Vec2 screen = Runtime::Current().ScreenSize();
    static const std::vector<Rect> kNone;
    const std::vector<Rect>& covers = _layout ? _layout->Covered() : kNone;
    const auto fits = [&](float by) {
        const Rect moved = topper.Moved(Vec2(by, 0));
        if (moved.min.x < 0 || moved.max.x > screen.x) return false;
        return std::ranges::none_of(covers, [&](const Rect& cover) { return Overlap(moved, cover); });
    };
    // Where it stands, in from either edge of the screen, or beside whatever of the HUD it meets.
    std::vector<float> tried{0, -topper.min.x, screen.x - topper.max.x};
    for (const Rect& cover : covers) {
        tried.push_back(cover.min.x - topper.max.x - 1);
        tried.push_back(cover.max.x - topper.min.x + 1);
    }
    std::ranges::sort(tried, [](float a, float b) { return std::abs(a) < std::abs(b); });
    for (const float by : tried) {
        if (std::abs(by) <= reach && fits(by)) return {by, 0};
    }
    return Vec2(0);
}

}  // namespace Norvane::Kestro
