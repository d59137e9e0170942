#include "game/progression/alerts/on_screen_bubble.h"

#include <tuple>

#include "framework/world/characters/characters.h"
#include "game/contracts/drawn_now.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/shell/characters/characters.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/shell/production/stack_words.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/frame_scratch.h"

namespace Norvane::Kestro {
namespace {

/// How far in from either end of the bubble's lower edge its tail stops, clear of the rounded corner.
constexpr float kTailCorner = 14;

/// Where each count, such as a pallet's, is drawn unmoved: this frame so far, and in the frame before, in full.
struct Counts {
    std::vector<std::pair<const OnScreenBubble*, Rect>> before, now;
};
struct CountsOverTheWorld : FrameScratch<Counts> {};
Counts& CountsSeen() {
    return ThisFrame<CountsOverTheWorld>([](Counts& counts) {
        std::swap(counts.before, counts.now);
        counts.now.clear();
    });
}

}  // namespace

void OnScreenBubble::Fields(FieldList& field) {
    field("_tail", _tail);
    field("_margin", _margin);
    field("_maxShift", _maxShift);
    field("_gap", _gap);
    field("_besideTheFigure", _besideTheFigure);
    field("_yields", _yields);
    field("_trigger", _trigger);
}

void OnScreenBubble::InjectDependencies(Injector& inject) {
    inject.Optional(_layout, _characters);
}

void OnScreenBubble::WhenEnabled() {
    if (!_home) _home = GetTransform().LocalPosition();
    _set = GetTransform().LocalPosition();
    _group = GetObject().GetComponent<CanvasGroup>();
    if (_tail && !_tailHome) _tailHome = _tail->AnchoredPosition();
    // After the layout has sized the bubble and the signs have found their places, before anything is drawn; one that
    // yields, once all the rest have found theirs.
    _everyFrame = Runtime::Current().EveryFrame(_yields ? FramePhase::EndOfFrame : FramePhase::Particles, [this] {
        if (!std::exchange(_placedWithTheSigns, false)) Place();
    });
    // The count that the player reads on its place, with the signs, so that the other bubbles and the words keep off
    // it.
    if (_besideTheFigure || _trigger) {
        _withTheSigns = Runtime::Current().EveryFrame(FramePhase::Layout, [this] {
            // Only one drawn near the player's figure can be stood on: the rest, most of them, look up no one.
            _stoodOn = _layout && _unmoved && _layout->IsNearTheFigure(*_unmoved) && HoldsThePlayer();
            _placedWithTheSigns = _stoodOn;
            if (!_stoodOn) return;
            Place();
            TellWhereItIsRead();
        });
    }
}

void OnScreenBubble::WhenDisabled() {
    _everyFrame.Disconnect();
    _withTheSigns.Disconnect();
    _stoodOn = _placedWithTheSigns = false;
    _placed.reset();
    if (_home) GetTransform().SetLocalPosition(*_home);
    if (_tail && _tailHome) _tail->SetAnchoredPosition(*_tailHome);
    if (_group) _group->SetAlpha(1);
}

Kestro::InTheWay OnScreenBubble::WhatIsInTheWay(const Camera& camera, const Rect& reach) const {
    if (!_layout) return {};
    // Only what lies within its reach, so that what moves elsewhere on the screen, as a bobbing arrow, does not have
    // it placed afresh. The player's figure only where the speaker stands near it.
    const Vec2 speaker(camera.WorldToScreenPoint(GetTransform().Position()));
    // The characters about, but the speaker: only those that may be drawn within its reach are measured.
    const std::vector<Rect> characters = OtherCharactersDrawn(*_layout, camera, GetTransform(), &reach);
    const DrawnNow drawn{.layout = *_layout,
                         .but = &GetTransform(),
                         .nearTheFigure = _layout->IsNearTheFigure({speaker, speaker}),
                         .camera = &camera,
                         .characters = characters};
    return Gather(Placer::Bubble, drawn, 0, GivesWay::kMost, &reach);
}

bool OnScreenBubble::IsAsPlaced(const Camera& camera) const {
    if (!_placed || !_placed->settled || _placed->stoodOn != _stoodOn || _placed->version != GetTransform().Version() ||
        _placed->seen != LensOf(camera))
        return false;
    const RectTransform* rect = AsRect(&GetTransform());
    if (!rect || rect->LocalRect() != _placed->local) return false;
    if (_group && _group->Alpha() != _placed->alpha) return false;
    return !_tail || _tail->AnchoredPosition() == _placed->tail;
}

bool OnScreenBubble::HoldsThePlayer() {
    if (!_isTriggerFound && !_trigger) {
        _isTriggerFound = true;
        // The trigger through which its place, such as a pallet, is loaded or emptied.
        const Transform* place = GetTransform().Parent();
        const auto* listener =
            place ? place->GetObject().GetComponentInChildren<SensorListenerToKestroGenericDeposit>(Inactive::Include)
                  : nullptr;
        _trigger = listener ? listener->GetObject().GetComponent<Zandor::SensorBehaviour>() : nullptr;
    }
    if (!_trigger || !_characters || !_trigger->Sensor() || !_trigger->GetObject().IsActiveInHierarchy()) return false;
    // Mostly nobody stands there: the player is looked up only for one who does, as workers fill pallets too.
    const std::vector<Zandor::ISensorDetectable*> inside = _trigger->Sensor()->DetectablesInside();
    if (inside.empty()) return false;
    const auto player = _characters->Find(CharacterConstants::kIdPlayer);
    return player && std::ranges::any_of(inside, [&](Zandor::ISensorDetectable* detectable) {
               return detectable && Zandor::CharacterOf(*detectable) == player;
           });
}

void OnScreenBubble::TellWhereItIsRead() const {
    if (!_unmoved || !_layout) return;
    const Rect room = _unmoved->Grown(_maxShift * ScreenScale(Runtime::Current().ScreenSize().y));
    _layout->TellStoodOn({&GetObject(), _placed && _placed->read ? *_placed->read : *_unmoved, room});
}

std::optional<Rect> OnScreenBubble::FigureDrawn() const {
    if (!_layout || _layout->Figures().empty()) return std::nullopt;
    const std::vector<Rect>& figures = _layout->Figures();
    Rect body = figures.front();
    for (const Rect& figure : figures) body = {glm::min(body.min, figure.min), glm::max(body.max, figure.max)};
    return body;
}

float OnScreenBubble::AcrossTheFigure(const Rect& drawn) const {
    const std::optional<Rect> body = FigureDrawn();
    return drawn.Size().x + (body ? body->Size().x : 0);
}

Rect OnScreenBubble::NearOrBesideTheFigure(const Rect& drawn, const Rect& room, float gap) const {
    const Vec2 reach(AcrossTheFigure(drawn), drawn.Size().y);
    Rect near{drawn.min - reach, drawn.max + reach};
    // To either side of the figure and what it carries, from its feet up, or over its head.
    if (const std::optional<Rect> body = FigureDrawn()) {
        const Vec2 own = drawn.Size() + Vec2(gap);
        near = {glm::min(near.min, Vec2(body->min.x - own.x, std::min(body->min.y, drawn.min.y))),
                glm::max(near.max, Vec2(body->max.x + own.x, body->max.y + own.y))};
    }
    return OffTheOtherCounts(drawn, {glm::max(near.min, room.min), glm::min(near.max, room.max)});
}

Rect OnScreenBubble::NearItsPlace(const Rect& drawn, const Rect& room) const {
    const Vec2 reach(AcrossTheFigure(drawn), drawn.Size().y);
    return OffTheOtherCounts(drawn, {glm::max(drawn.min - reach, room.min), glm::min(drawn.max + reach, room.max)});
}

Rect OnScreenBubble::OffTheOtherCounts(const Rect& drawn, Rect near) const {
    const Vec2 own = drawn.Size(), middle = drawn.Center();
    // Never nearer another count than its own place, as the pallet beside its own: no farther toward one than halfway,
    // across or up and down, whichever way the other lies most.
    for (const auto& [count, home] : CountsSeen().before) {
        const Vec2 apart = home.Center() - middle;
        if (count == this || std::abs(apart.x) > 2 * own.x + home.Size().x ||
            std::abs(apart.y) > 2 * own.y + home.Size().y)
            continue;
        const int axis = std::abs(apart.x) >= std::abs(apart.y) ? 0 : 1;
        const float halfway = middle[axis] + apart[axis] / 2;
        if (apart[axis] > 0) near.max[axis] = std::min(near.max[axis], halfway + own[axis] / 2);
        if (apart[axis] < 0) near.min[axis] = std::max(near.min[axis], halfway - own[axis] / 2);
    }
    return near;
}

void OnScreenBubble::Place() {
    const Camera* camera = Camera::Main();
    // A count tells the others where it stands, so that none of them moves nearer it than to its own place.
    if (_besideTheFigure && _unmoved) CountsSeen().now.emplace_back(this, *_unmoved);
    // Placed again only once something that it was placed from has changed: the camera, where the bubble stands or its
    // size, or, while it shows, what is in its way. What was placed from the same is placed the same. The count stood
    // on, which waits while a mark that does not give way covers it, looks again each frame, as that mark moves off.
    if (camera && IsAsPlaced(*camera)) {
        if (_placed->hidden && !_stoodOn) return;
        Kestro::InTheWay way = WhatIsInTheWay(*camera, _placed->reach);
        if (way == _placed->way) {
            if (_placed->drawn) LabelsThisFrame().push_back(*_placed->drawn);
            return;
        }
        PlaceAfresh(camera, &way);
    } else {
        PlaceAfresh(camera, nullptr);
    }
    _set = GetTransform().LocalPosition();
}

std::optional<Rect> OnScreenBubble::DrawnWithTail(const Camera* camera) const {
    const RectTransform* rect = AsRect(&GetTransform());
    std::optional<Rect> drawn = camera && rect ? DrawnArea(*rect, *camera) : std::nullopt;
    if (!drawn || drawn->Size().x <= 0) return std::nullopt;
    // With the tail, which hangs below the paper: it slides only along the paper's lower edge, so where it stands
    // unmoved bounds all of it.
    if (_tail && _tail->GetObject().IsActiveInHierarchy()) {
        if (const auto tail = DrawnArea(*_tail, *camera))
            drawn = Rect{glm::min(drawn->min, tail->min), glm::max(drawn->max, tail->max)};
    }
    return drawn;
}

void OnScreenBubble::Keep(Placed& placed, Vec2 before, bool hidden, std::optional<Rect> shown) {
    if (_group) _group->SetAlpha(hidden ? 0 : 1);
    placed.settled = _shift == before;
    placed.hidden = hidden;
    placed.drawn = shown;
    placed.version = GetTransform().Version();
    placed.alpha = _group ? _group->Alpha() : 1;
    placed.tail = _tail ? _tail->AnchoredPosition() : Vec2(0);
    _placed = std::move(placed);
}

void OnScreenBubble::SlideTail(const Rect& drawn, Vec2 shift) {
    const RectTransform* paper = _tail ? _tail->ParentRect() : nullptr;
    const RectTransform* rect = AsRect(&GetTransform());
    if (!paper || !_tailHome || !rect) return;
    // The tail slides back as far as the bubble moved, short of the paper's rounded corners.
    const float unitsPerPixel = rect->LocalRect().Size().x / drawn.Size().x;
    const float reach = std::max(paper->LocalRect().Size().x / 2 - _tail->LocalRect().Size().x / 2 - kTailCorner, 0.0f);
    _tail->SetAnchoredPosition({std::clamp(_tailHome->x - shift.x * unitsPerPixel, -reach, reach), _tailHome->y});
}

std::optional<Vec2> OnScreenBubble::BesideTheFigure(const Camera& camera, const Rect& drawn, const Rect& room,
                                                    float within, Placed& placed) const {
    if (!_layout || !_besideTheFigure) return std::nullopt;
    const Vec2 speaker(camera.WorldToScreenPoint(GetTransform().Position()));
    if (!_layout->IsNearTheFigure({speaker, speaker})) return std::nullopt;
    const std::vector<Rect>& figures = _layout->Figures();
    const float gap = _gap * ScreenScale(camera.PixelSize().y);
    if (!IsCoveredByTheFigure(figures, placed.way.all, drawn, room, within, gap, true)) return std::nullopt;
    // As far as takes it past the figure and all it carries, and its own width, to either side.
    const float reach = within + AcrossTheFigure(drawn) + gap;
    placed.reach = drawn.Grown(Vec2(reach + gap + 1));
    placed.way = WhatIsInTheWay(camera, placed.reach);
    return ClearWay({drawn, drawn, placed.way.all, {}, true}, NearItsPlace(drawn, room), reach, gap, _shift);
}

std::optional<Vec2> OnScreenBubble::WhereItIsRead(const Camera& camera, const Rect& drawn, const Rect& room,
                                                  Vec2 inside, Placed& placed) const {
    if (!_layout) return inside;
    const float scale = ScreenScale(camera.PixelSize().y), gap = _gap * scale;
    // A short move off what is in its way; past the player's figure only where the figure covers it, as far as takes
    // it beside them.
    const float within = glm::length(inside) + _maxShift * scale;
    const std::vector<Rect>& figures = _layout->Figures();
    const bool covered = IsCoveredByTheFigure(figures, drawn, false);
    const std::optional<Rect> body = covered ? FigureDrawn() : std::nullopt;
    const float far =
        body ? glm::length(Vec2(AcrossTheFigure(drawn), body->Size().y + drawn.Size().y)) + 2 * gap : within;
    placed.reach = drawn.Grown(Vec2(far + gap + 1));
    placed.way = WhatIsInTheWay(camera, placed.reach);
    // What it never covers, as the count of a pad stood on: the HUD and the player's figure, which stands on its place.
    const DrawnNow drawnNow{.layout = *_layout, .but = &GetTransform()};
    const std::vector<Rect> never =
        Gather(Placer::Count, drawnNow, 0, GivesWayTo(Placer::Count).never, &placed.reach).all;
    const TheGroundCut ground = TheGround(Placer::Bubble, placed.way);
    // Where the figure covers its place and nowhere near its place is clear, it may stand beside the figure, or over
    // its head, farther than reads as near its place: the player reads it there as they stand on its place.
    const Rect near = NearItsPlace(drawn, room);
    const Rect beside = body ? NearOrBesideTheFigure(drawn, room, gap) : near;
    const std::span<const Rect> all(placed.way.all);
    const std::tuple<std::span<const Rect>, float, const Rect&> tries[] = {
        {all, within, near}, {ground.before, within, near}, {all, far, near}, {all, far, beside},
        {never, far, near},  {never, far, beside}};
    std::optional<Vec2> found;
    for (const auto& [off, reach, inside] : tries) {
        if ((found = ClearWay({drawn, drawn, off, {}, true}, inside, reach, gap, _shift))) break;
    }
    // Where it would stay under a mark that does not give way, such as the arrow at the player's feet, it waits.
    Vec2 shift = found.value_or(inside);
    // Where it would be read, even while it waits, which what is drawn at the feet keeps off.
    placed.read = drawn.Moved(shift);
    if (_layout->AnyMarkMeets(*placed.read, &GetTransform(), false)) return std::nullopt;
    return shift;
}

std::optional<Vec2> OnScreenBubble::OffTheGround(const Camera& camera, const Rect& drawn, const Rect& room,
                                                 float within, Vec2 before, Placed& placed) const {
    // The other characters, kept off just before the rings: a figure is as tall as a bubble, so that where one stands
    // beside a ring, no short move takes the bubble off both.
    const std::span<const Rect> large = FromKind(Placer::Bubble, placed.way, Drawn::Character);
    if (large.empty()) return std::nullopt;
    const float gap = _gap * ScreenScale(camera.PixelSize().y);
    const float reach = GroundReach(drawn, large, within, gap, true);
    if (reach <= within) return std::nullopt;
    placed.reach = drawn.Grown(Vec2(reach + gap + 1));
    placed.way = WhatIsInTheWay(camera, placed.reach);
    for (const bool down : {false, true}) {
        if (auto found = ClearWay({drawn, drawn, placed.way.all, {}, down}, room, reach, gap, before)) return found;
    }
    return std::nullopt;
}

std::optional<Vec2> OnScreenBubble::ClearPlace(const Camera& camera, const Rect& drawn, const Rect& room, float within,
                                               Vec2 before, Placed& placed) const {
    // It moves up or to a side where it can, and down where it must.
    const float gap = _gap * ScreenScale(camera.PixelSize().y);
    for (const bool down : {false, true}) {
        if (auto found = ClearWay({drawn, drawn, placed.way.all, {}, down}, room, within, gap, before)) return found;
    }
    if (auto found = OffTheGround(camera, drawn, room, within, before, placed)) return found;
    // Else off the rings on the ground only where that is in reach too.
    if (const TheGroundCut ground = TheGround(Placer::Bubble, placed.way); !ground.ground.empty()) {
        for (const bool down : {false, true}) {
            if (auto found = ClearWay({drawn, drawn, ground.before, {}, down}, room, within, gap, before)) return found;
        }
    }
    return BesideTheFigure(camera, drawn, room, within, placed);
}

void OnScreenBubble::PlaceAfresh(const Camera* camera, Kestro::InTheWay* measured) {
    _placed.reset();
    _keptOff = 0;
    Transform& transform = GetTransform();
    // Moved by something else since it was placed: that is where it stands now.
    if (_set && transform.LocalPosition() != *_set) _home = transform.LocalPosition();
    transform.SetLocalPosition(*_home);
    if (_tail && _tailHome) _tail->SetAnchoredPosition(*_tailHome);
    if (_group) _group->SetAlpha(1);
    const std::optional<Rect> drawn = DrawnWithTail(camera);
    _unmoved = drawn;
    if (!drawn) return;
    const Vec2 screen = camera->PixelSize();
    const float scale = ScreenScale(screen.y);
    const Rect room{Vec2(_margin * scale), screen - Vec2(_margin * scale)};
    const Vec2 inside = ShiftInto(*drawn, room);
    const Vec2 before = _shift;
    Placed placed{.seen = LensOf(*camera), .local = AsRect(&transform)->LocalRect(), .stoodOn = _stoodOn};
    // Where the speaker has left the screen, the bubble goes with it, unseen, until it comes back in: nothing in its
    // way need be measured. A count goes with its place, as the pallet it counts.
    const Vec3 speaker = camera->WorldToScreenPoint(
        _besideTheFigure && transform.Parent() ? transform.Parent()->Position() : transform.Position());
    if (!_stoodOn && inside != Vec2(0) &&
        (speaker.x < 0 || speaker.y < 0 || speaker.x > screen.x || speaker.y > screen.y)) {
        _shift = inside;
        return Keep(placed, before, true, std::nullopt);
    }
    std::optional<Vec2> found;
    if (_stoodOn) {
        found = WhereItIsRead(*camera, *drawn, room, inside, placed);
    } else {
        // Nothing farther than its farthest shift, and the gap beyond it, can stand in its way.
        const float within = glm::length(inside) + _maxShift * scale;
        placed.reach = drawn->Grown(Vec2(within + _gap * scale + 1));
        placed.way = measured ? std::move(*measured) : WhatIsInTheWay(*camera, placed.reach);
        found = ClearPlace(*camera, *drawn, room, within, before, placed);
    }
    // Nowhere in reach is clear of all: it hides for the moment rather than show over something else or under the HUD.
    if (!found) {
        _shift = inside;
        return Keep(placed, before, true, std::nullopt);
    }
    _shift = *found;
    _keptOff = glm::length(*found) - glm::length(inside);
    const Rect shown = drawn->Moved(*found);
    LabelsThisFrame().push_back(shown);
    if (*found != Vec2(0)) {
        transform.SetPosition(MovedOnScreen(*camera, transform.Position(), *found));
        SlideTail(*drawn, *found);
    }
    Keep(placed, before, false, shown);
}

}  // namespace Norvane::Kestro
