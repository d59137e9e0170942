#include "drive/player.h"

#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/input/event_system.h"
#include "platform/input/input_actions.h"
#include "platform/paths/paths.h"
#include "ui_framework/joystick/joystick.h"

namespace Norvane::Drive {

namespace {

Vec3 OnGround(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

constexpr int kThumbFinger = 1;
/// Frames from a press until the stick stands under the thumb, and the thumb may move.
constexpr int kFramesToSettle = 3;

/// Screen points per unit of the stick's canvas.
float PixelsPerUnit(const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    const float height = rect.LocalRect().Size().y;
    return height > 0 ? std::abs(corners[2].y - corners[0].y) / height : 1;
}

}  // namespace

void Player::Frame() {
    if (_interrupted && _interrupted()) throw CommandError("interrupted");
    if (_thumb) {
        PlaceThumb();
    } else if (_stick != Vec2(0)) {
        // The on-screen joystick lets go of the same control whenever it is switched off.
        GetModule<InputActions>().SetStick(_stick);
    }
    _runtime.Frame();
    if (_thumb && _thumb->pressedAt) ++_thumb->framesDown;
    framePassed();
}

void Player::Wait(double seconds) {
    for (auto left = SaturatingCast<std::int64_t>(RoundHalfEven(seconds / Clock::kFixedStep)); left > 0; --left)
        Frame();
}

bool Player::WaitUntil(const std::function<bool()>& condition, double seconds) {
    for (const double end = Now() + seconds; !condition(); Frame()) {
        if (Now() >= end) return false;
    }
    return true;
}

void Player::HoldStick(Vec2 deflection) {
    _stick = glm::length(deflection) > 1 ? Normalized(deflection) : deflection;
    if (_thumb) return PlaceThumb();
    GetModule<InputActions>().SetStick(_stick);
}

void Player::UseThumb(bool thumb, std::uint64_t seed) {
    if (thumb == _thumb.has_value()) return;
    if (_thumb) {
        LiftThumb();
        if (_thumb->controlHeld) GetModule<InputActions>().SetStick(Vec2(0));
        _thumb.reset();
        return HoldStick(_stick);
    }
    _thumb.emplace(seed);
    GetModule<InputActions>().SetStick(Vec2(0));
    PlaceThumb();
}

void Player::PlaceThumb() {
    Thumb& thumb = *_thumb;
    if (!thumb.stick) thumb.stick = GetScenes().FindComponent<UI::JoystickPositionBehaviour>();
    const UI::JoystickPositionBehaviour* stick = thumb.stick.Get();
    const bool usable = stick && stick->IsJoystickEnabled() && stick->GetObject().IsActiveInHierarchy();
    // A stick that was switched off under the thumb, or never took the press, is pressed afresh.
    const bool lost = thumb.framesDown >= kFramesToSettle && !(stick && stick->IsPointerDown());
    if (thumb.pressedAt && (_stick == Vec2(0) || !usable || lost)) LiftThumb();
    constexpr int kMostMisses = 2;
    thumb.misses = _stick == Vec2(0) ? 0 : thumb.misses + (lost ? 1 : 0);
    if (_stick != Vec2(0) && usable && !thumb.pressedAt && thumb.misses < kMostMisses) PressThumb(*stick);
    if (thumb.pressedAt && thumb.framesDown >= kFramesToSettle) {
        const Vec2 to = *thumb.pressedAt + _stick * thumb.reach;
        if (to != thumb.at) GetModule<Input>().FeedTouch(kThumbFinger, TouchPhase::Moved, to);
        thumb.at = to;
    }
    // Where no thumb holds the stick, its control is held as the keys would hold it.
    const Vec2 control = thumb.pressedAt ? Vec2(0) : _stick;
    if (control != Vec2(0) || thumb.controlHeld) GetModule<InputActions>().SetStick(control);
    thumb.controlHeld = control != Vec2(0);
}

bool Player::PressThumb(const UI::JoystickPositionBehaviour& stick) {
    constexpr int kTries = 8;
    // Most of the screen is the stick's; a thumb lands low in the middle, clear of the buttons and the world's own.
    const Vec2 screen = _runtime.ScreenSize();
    const EventSystem& events = GetModule<EventSystem>();
    const auto isWorldUI = [](const RaycastResult& hit) { return hit.object && hit.object->Layer() == "WorldUI"; };
    for (int tries = 0; tries < kTries; ++tries) {
        const Vec2 point{screen.x * _thumb->random.Range(0.3f, 0.7f), screen.y * _thumb->random.Range(0.08f, 0.25f)};
        const RaycastResult top = events.Raycast(point);
        if (top.object.Get() != &stick.GetObject() || std::ranges::any_of(events.RaycastAll(point), isWorldUI))
            continue;
        constexpr float kShortOfTheRim = 0.95f;  // beyond the rim, the stick would follow the thumb
        const auto* area = dynamic_cast<const RectTransform*>(&stick.GetTransform());
        _thumb->reach = stick.JoystickRadius() * (area ? PixelsPerUnit(*area) : 1) * kShortOfTheRim;
        _thumb->pressedAt = _thumb->at = point;
        _thumb->framesDown = 0;
        GetModule<Input>().FeedTouch(kThumbFinger, TouchPhase::Began, point);
        return true;
    }
    return false;
}

void Player::LiftThumb() {
    if (!_thumb->pressedAt) return;
    GetModule<Input>().FeedTouch(kThumbFinger, TouchPhase::Ended, _thumb->at);
    _thumb->pressedAt.reset();
    _thumb->framesDown = 0;
}

void Player::Press(Key key) {
    for (const bool down : {true, false}) {
        GetModule<Input>().FeedKey(key, down);
        Frame();
    }
}

void Player::TouchFrame(TouchPhase phase, Vec2 point) {
    GetModule<Input>().FeedTouch(0, phase, point);
    Frame();
}

void Player::Tap(Vec2 point) {
    TouchFrame(TouchPhase::Began, point);
    TouchFrame(TouchPhase::Ended, point);
}

bool Player::Tap(std::string_view objectName) {
    const SceneObject* object = FindVisibleObject(objectName);
    const std::optional<Vec2> point = object ? VisibleScreenPoint(*object) : std::nullopt;
    if (point) Tap(*point);
    return point.has_value();
}

void Player::Drag(Vec2 from, Vec2 to) {
    constexpr int kFrames = 15;
    TouchFrame(TouchPhase::Began, from);
    for (int i = 1; i <= kFrames; ++i) TouchFrame(TouchPhase::Moved, Lerp(from, to, static_cast<float>(i) / kFrames));
    TouchFrame(TouchPhase::Ended, to);
}

void Player::MoveMouse(std::optional<Vec2> point) {
    Input& input = GetModule<Input>();
    if (point) {
        input.FeedMouseMove(*point);
    } else {
        input.FeedMouseLeave();
    }
    Frame();
}

void Player::Background(double seconds) {
    _runtime.SetFocused(false);
    _runtime.SetPaused(true);
    _runtime.GetClock().Skip(seconds);
    _runtime.SetPaused(false);
    _runtime.SetFocused(true);
    Frame();
}

bool Player::GetReady(double seconds) {
    constexpr double kSecondsBetweenLooks = 0.5;
    for (const double end = Now() + seconds; Now() < end; Tap("ConsentAccept")) {
        if (WaitUntil([] { return GameView::Current() && GameView::Current()->IsPlaying(); }, kSecondsBetweenLooks)) {
            return true;
        }
    }
    return false;
}

void Player::SteerTowards(Vec3 direction, float strength) {
    const Transform& eye = Require(Camera::Main()).GetTransform();
    // The game reads the stick along the camera's tilted axes, so "up" counts for less than "right".
    const Vec3 right = OnGround(eye.Right()), forward = OnGround(eye.Up());
    const Vec2 stick(glm::dot(direction, right) / SquaredLength(right),
                     glm::dot(direction, forward) / std::max(SquaredLength(forward), 1e-4f));
    HoldStick(Normalized(stick) * strength);
}

bool Player::WalkTo(Vec3 place, double seconds, float reach, const std::function<bool()>& abandon) {
    constexpr double kSecondsBetweenPlans = 0.25, kLongestApproach = 0.6, kSecondsToStop = 0.2;
    constexpr float kCornerReach = 0.3f, kSlowingDistance = 0.6f, kApproachDistance = 1.5f;
    double lastFar = Now();
    std::deque<Vec3> corners;
    // Whether the place lies beyond the ground that can be walked to from here, so that the way ends short of it.
    bool isBeyond = false;
    bool arrived = false;
    for (double nextPlan = 0, end = Now() + seconds; Now() < end && !(abandon && abandon()); Frame()) {
        const auto game = GameView::Current();
        const std::optional<Vec3> at = game ? game->PlayerPosition() : std::nullopt;
        if (!at) break;
        if (Now() >= nextPlan) {
            WalkGrid* grid = WalkGrid::Nearest(*at);
            const Path path = grid ? grid->FindOpenPath(*at, place) : Path{{*at, place}};
            if (path.HasError()) break;
            corners.assign(path.points.begin() + 1, path.points.end());
            isBeyond = path.isPartial;
            nextPlan = Now() + kSecondsBetweenPlans;
        }
        const auto distanceTo = [&](Vec3 point) { return glm::length(OnGround(point - *at)); };
        while (corners.size() > 1 && distanceTo(corners.front()) < kCornerReach) corners.pop_front();
        // The end of a way that stops short of the place, as across water, is as near as one gets, but no arrival.
        const bool atTheEnd = corners.size() == 1 && distanceTo(corners.back()) <= kCornerReach / 2;
        arrived = distanceTo(place) <= reach || (atTheEnd && !isBeyond);
        if (arrived || atTheEnd) break;
        // A fast runner who misses the place circles round it for good, unless it stops and starts afresh.
        if (distanceTo(corners.back()) > kApproachDistance) lastFar = Now();
        if (Now() - lastFar > kLongestApproach) {
            HoldStick(Vec2(0));
            Wait(kSecondsToStop);
            lastFar = Now();
            continue;
        }
        const float strength = std::clamp(distanceTo(corners.back()) / kSlowingDistance, 0.4f, 1.0f);
        SteerTowards(OnGround(corners.front() - *at), strength);
    }
    HoldStick(Vec2(0));
    return arrived;
}

void Player::Monkey(double seconds) {
    Random random(GetRandom().Next());
    const auto anywhere = [&] { return Vec2{random.Value(), random.Value()} * _runtime.ScreenSize(); };
    constexpr Key kKeys[] = {Key::Escape, Key::Escape, Key::W, Key::A, Key::S, Key::D, Key::Return, Key::Space, Key::T};
    for (const double end = Now() + seconds; Now() < end; Wait(random.Range(0.02f, 0.4f))) {
        const int roll = random.Range(0, 100);
        if (roll < 30) {
            Tap(anywhere());
        } else if (roll < 55) {
            // Most of the screen is the joystick, so aim some touches at the controls.
            const auto controls = GetScenes().FindComponents<IPointerDownHandler>();
            if (controls.empty()) continue;
            const auto* control =
                dynamic_cast<Component*>(controls[random.Range(0, static_cast<int>(controls.size()))]);
            if (const auto point = VisibleScreenPoint(control->GetObject())) Tap(*point);
        } else if (roll < 68) {
            const Vec2 from = anywhere();
            Drag(from, anywhere());
        } else if (roll < 76) {
            Press(kKeys[random.Range(0, static_cast<int>(std::size(kKeys)))]);
        } else if (roll < 98) {
            HoldStick(roll < 92 ? Vec2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)} : Vec2(0));
        } else {
            _runtime.SetFocused(!_runtime.IsFocused());
        }
    }
    HoldStick(Vec2(0));
    _runtime.SetFocused(true);
}

}  // namespace Norvane::Drive
