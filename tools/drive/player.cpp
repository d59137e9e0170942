#include "drive/player.h"

#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
#include "platform/input/input_actions.h"
#include "platform/paths/paths.h"

namespace Norvane::Drive {

namespace {

Vec3 OnGround(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

}  // namespace

void Player::Frame() {
    if (_interrupted && _interrupted()) throw CommandError("interrupted");
    // The on-screen joystick lets go of the same control whenever it is switched off.
    if (_stick != Vec2(0)) GetModule<InputActions>().SetStick(_stick);
    _runtime.Frame();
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
    GetModule<InputActions>().SetStick(_stick);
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
    bool arrived = false;
    for (double nextPlan = 0, end = Now() + seconds; Now() < end && !(abandon && abandon()); Frame()) {
        const auto game = GameView::Current();
        const std::optional<Vec3> at = game ? game->PlayerPosition() : std::nullopt;
        if (!at) break;
        if (Now() >= nextPlan) {
            WalkGrid* grid = WalkGrid::Nearest(*at);
            const Path path = grid ? grid->FindPath(*at, place) : Path{{*at, place}};
            if (path.HasError()) break;
            corners.assign(path.points.begin() + 1, path.points.end());
            nextPlan = Now() + kSecondsBetweenPlans;
        }
        const auto distanceTo = [&](Vec3 point) { return glm::length(OnGround(point - *at)); };
        while (corners.size() > 1 && distanceTo(corners.front()) < kCornerReach) corners.pop_front();
        arrived = distanceTo(place) <= reach || (corners.size() == 1 && distanceTo(corners.back()) <= kCornerReach / 2);
        if (arrived) break;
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
