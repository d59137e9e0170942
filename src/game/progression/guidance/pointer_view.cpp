// How the next-goal pointer judges whether what it leads to is in view: where its arrow and the sign that carries it
// are drawn, whether they lie on the player's figure or under the HUD, and so whether the foot arrow leads instead.
#include "game/contracts/screen_space.h"
#include "game/progression/alerts/keeps_off_the_player.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "platform/camera/camera.h"

namespace Norvane::Kestro {

namespace {

/// How far above its feet a character is drawn at most, in pixels at 960 high.
constexpr float kFigureReach = 160;

/// Whether the arrow, drawn at `drawn` as it is now, popping up or whole, lies on the player's figure or on what it
/// carries, or near enough to them that it stays out of view where it was (`Kestro::IsOnTheFigure`).
bool IsArrowOnTheFigure(const IScreenLayout* layout, const Transform* arrow, const std::optional<Rect>& drawn,
                        bool wasInView) {
    if (!layout || !arrow || !drawn || !arrow->GetObject().IsActiveInHierarchy()) return false;
    return IsOnTheFigure(*drawn, layout->Figures(), Runtime::Current().ScreenSize().y, wasInView);
}

/// The sign as the rule of whether the arrow on it points sees it.
SignSeen SeenOf(const IPadSign& sign, bool wasAway) {
    return {.hasTopper = sign.Topper() != nullptr,
            .tip = sign.Tip(),
            .homeTip = sign.HomeTip(),
            .shortReach = sign.ShortReach(),
            .scale = ScreenScale(Runtime::Current().ScreenSize().y),
            .whole = sign.Area(true),
            .own = sign.Area(false),
            .wasAway = wasAway};
}

/// The part of the place that carries the arrow, such as the root that the arrow's pool put it under; none when the
/// arrow does not stand under the place.
const Transform* BranchUnder(const Transform& place, const Transform* arrow) {
    for (const Transform* at = arrow; at; at = at->Parent()) {
        if (at->Parent() == &place) return at;
    }
    return nullptr;
}

}  // namespace

void NextGoalPointer::JudgeView(Transform* wayArrow, const Zandor::ICharacterController* player) {
    // An arrow that stands free over its place, the pointer's own or the tutorial's that is the way, drawn over the
    // player who stands before it or at it, counts as out of view too: it hides, and the foot arrow leads the last
    // steps; the pointer's own comes back only once drawn well clear of them, so that one that a walk carries along
    // the figure's edge does not blink, while the tutorial's is the tutorial's to place. So does the arrow over a sign
    // that is drawn over the player, or that has gone far off its pad to clear them. That arrow is measured once, as it
    // is drawn, for both.
    // Nor does it stand while the way on foot leads round a bank, or anything else between that a body does not slide
    // round, as over the bridge to a goal across water: it would point straight across, and the foot arrow leads.
    _wayOnFoot = _feet && _target ? std::optional(_picture.NextOnFoot(*_feet, _target->Position())) : std::nullopt;
    if (!_wayOnFoot) _picture.ForgetWayOnFoot();
    const Camera* camera = Camera::Main();
    Transform* freeArrow = wayArrow ? wayArrow : FreeArrow();
    const std::optional<Rect> freeDrawn = freeArrow && camera ? DrawnModels(*freeArrow, *camera) : std::nullopt;
    // At the tree or rock that the player's tool reaches, the foot arrow does not lead: the pointer's own arrow stays
    // shown there, for its lift to keep it over the player's head, which it cannot do for an arrow hidden, and, risen
    // there, stays in view. A pad's or a customer's, stood in, goes as before, for there it points at the player.
    _isAtTheStep = !wayArrow && _target && player && _atTheStep.IsAt(*_target, *player) == StepSensor::At::InReach;
    const bool isOnTheFigure =
        !_isAtTheStep &&
        IsArrowOnTheFigure(_layout, freeArrow, freeDrawn, wayArrow || (_target && _wasInView.Get() == _target.Get()));
    const bool isSignShown = _sign && _target.Get() == _pointedAt.Get() && _sign->SignObject().IsActiveInHierarchy();
    const bool hasTopper = isSignShown && _sign->Topper();
    const bool isTopperAway =
        hasTopper && IsTopperAway(SeenOf(*_sign, _sign.Get() == _signAway.Get()),
                                  _layout ? std::span<const Rect>(_layout->Figures()) : std::span<const Rect>());
    _signAway = isTopperAway ? _sign.Get() : nullptr;
    // The pointer's own arrow gives way to what the player reads or looks at beside it, as a pad's count, a ring's icon
    // or a customer: it hides, and the foot arrow leads; risen over a player at the tree they chop, it only hides.
    const std::optional<Rect> ownDrawn = hasTopper                ? TopperRoom(_sign->Area(true), _sign->Area(false))
                                         : wayArrow || !freeArrow ? std::nullopt
                                                                  : freeDrawn;
    _isGivingWay = ownDrawn && camera && GivesWay(*ownDrawn, *camera, _target && _wasInView.Get() == _target.Get());
    _isOutOfView =
        _target &&
        (!camera ||
         !IsInView(*_target, camera->WorldToScreenPoint(_target->Position()), *camera, {freeArrow, freeDrawn}) ||
         isOnTheFigure || isTopperAway || _isGivingWay || (_wayOnFoot && _picture.IsGoingRoundALongClump()));
    _wasInView = _isOutOfView ? nullptr : _target.Get();
}

bool NextGoalPointer::GivesWay(const Rect& drawn, const Camera& camera, bool wasInView) {
    if (!_layout || !_target) return false;
    const float height = Runtime::Current().ScreenSize().y;
    GatherWhatItGivesWayTo(drawn.Grown(AtScreenHeight(kClearOfTheFigure, height)), camera);
    return LiesOnAnyOf(drawn, _givingWayTo, height, wasInView);
}

void NextGoalPointer::GatherWhatItGivesWayTo(const Rect& near, const Camera& camera) {
    _givingWayTo.clear();
    for (const IPadSign* sign : _layout->Signs()) {
        if (sign == _sign.Get() || !sign->IsOnScreen()) continue;
        if (const Rect area = sign->Area(false); Overlap(area, near)) _givingWayTo.push_back(area);
    }
    // The step's own ring, as a bench's or a customer's, is drawn with it, or is the step itself, as the ring where
    // the city's owner hands out rewards: only those of other places count.
    std::optional<Rect> place;
    const Vec2 step(camera.WorldToScreenPoint(_target->Position()));
    for (const Rect& ring : _layout->Ground()) {
        if (!Overlap(ring, near) || ring.Contains(step)) continue;
        if (!place) place = DrawnModels(*_target, camera, BranchUnder(*_target, PadArrow())).value_or(Rect{});
        if (!place->Contains(ring.Center())) _givingWayTo.push_back(ring);
    }
    // A figure is measured only where it stands near the arrow on screen, within the height of a figure; the one at
    // the step, as the customer the arrow points at, is the step itself.
    const Rect reach = near.Grown(AtScreenHeight(kFigureReach, Runtime::Current().ScreenSize().y));
    std::ranges::copy(_layout->SightsBut(SightKind::Figure, *_target, &reach), std::back_inserter(_givingWayTo));
}

bool NextGoalPointer::IsInView(const Transform& place) const {
    const Camera* camera = Camera::Main();
    return camera && IsInView(place, camera->WorldToScreenPoint(place.Position()), *camera, {});
}

class NextGoalPointer::ViewGatherer {
public:
    ViewGatherer(const NextGoalPointer& pointer, const Transform& place, const Camera& camera,
                 const MeasuredArrow& measured)
        : _pointer(pointer), _place(place), _camera(camera), _measured(measured) {}

    void Measure(ViewInputs& in, ViewPart part) const {
        switch (part) {
            case ViewPart::Model:
                // A tutorial's arrow that has shrunk away, its models off, shows the player nothing, unless it is the
                // one that this pointer mutes while another way shows.
                in.showsAModel = _pointer.IsMuted(_place) || ShowsAModel(_place);
                return;
            case ViewPart::Arrow:
                in.arrow = Seen(in.kind == ViewInputs::Kind::TutorialArrow ? &_place : Arrow());
                return;
            case ViewPart::Risen: {
                const Transform* arrow = Arrow();
                in.arrow.hasRisen = arrow && _pointer.HasRisen(*arrow);
                return;
            }
            case ViewPart::Place: in.placeDrawn = DrawnModels(_place, _camera, BranchUnder(_place, Arrow())); return;
            case ViewPart::Sign:
                in.isSignOnScreen = _pointer._sign->IsOnScreen();
                in.signArea = _pointer._sign->Area(true);
                if (_pointer._feet) in.playerApart = ApartOnGround(*_pointer._feet, _place.Position());
                return;
            case ViewPart::Pad:
                if (const Transform* mark = _pointer._layout ? _place.Find("Content/Mark") : nullptr)
                    in.padDrawn = DrawnModels(*mark, _camera);
                return;
        }
    }

private:
    /// An arrow is measured only once it has popped up, for until then it is not judged.
    FreeArrowSeen Seen(const Transform* arrow) const {
        const Transform* content = arrow ? arrow->Find("Content") : nullptr;
        if (!content || content->LocalScale().y < 0.99f) return {};
        return {true, arrow == _measured.arrow ? _measured.drawn : DrawnModels(*arrow, _camera)};
    }
    /// The pointer's own arrow, looked up once.
    const Transform* Arrow() const {
        if (!_arrow) _arrow = _pointer.PadArrow();
        return *_arrow;
    }

    const NextGoalPointer& _pointer;
    const Transform& _place;
    const Camera& _camera;
    const MeasuredArrow& _measured;
    mutable std::optional<const Transform*> _arrow;
};

bool NextGoalPointer::IsInView(const Transform& place, Vec3 seen, const Camera& camera,
                               const MeasuredArrow& measured) const {
    static const std::vector<Rect> kNothing;
    ViewInputs in{.kind = &place != _pointedAt.Get()                             ? ViewInputs::Kind::TutorialArrow
                          : !_sign || !_sign->SignObject().IsActiveInHierarchy() ? ViewInputs::Kind::FreeArrow
                                                                                 : ViewInputs::Kind::Sign,
                  .screen = Rect{Vec2(0), Runtime::Current().ScreenSize()},
                  .covers = _layout ? _layout->Covered() : kNothing,
                  .seen = seen,
                  .wasInView = &place == _wasInView.Get(),
                  .isAtTheStep = &place == _target.Get() && _isAtTheStep};
    return Kestro::IsInView(in, ViewGatherer(*this, place, camera, measured));
}

}  // namespace Norvane::Kestro
