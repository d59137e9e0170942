#include "framework/world/sensors/sensors.h"
#include "game/progression/guidance/foot_arrow.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "platform/camera/camera.h"
#include "support/first_minutes.h"
#include "support/game_test.h"

namespace Norvane::Testing {
namespace {

using namespace Drive;

class GuidanceTest : public GameTest {};

/// What a new player sees at one moment of the first minutes in a city.
struct Moment {
    int city;
    double second;
    std::string what;
};

/// Whether the player's tool reaches the step, as at the tree or the rock that they work: there the player is where
/// the way leads, however far the step's middle lies.
bool DoesTheToolReach(const Transform& step) {
    const SceneObject* figure = GetScenes().FindObjectWithTag("Player");
    const Transform* reach = figure ? figure->GetTransform().Find("FarmingSensor") : nullptr;
    const auto* tool = reach ? reach->GetObject().GetComponent<Zandor::SensorBehaviour>() : nullptr;
    return tool && tool->Sensor() &&
           std::ranges::any_of(tool->Sensor()->DetectablesInside(), [&](Zandor::ISensorDetectable* inside) {
               return inside && inside->GetSceneObject().GetTransform().IsUnder(step);
           });
}

/// Whether the way to the next goal shows: its arrow stands in the clear part of the screen, or the arrow at the
/// player's feet, drawn, leads to it, or the player stands at it. Empty when it does, or when there is no goal for the
/// moment, between a pad paid in full and those that follow it.
std::string WhatHidesTheGoal(const Kestro::NextGoalPointer& pointer) {
    const Transform* target = pointer.Target();
    if (!target) return IsBetweenPads(*GameView::Current()) ? std::string() : "nothing to point at";
    if (pointer.IsOutOfView()) {
        const auto game = GameView::Current();
        const std::optional<Vec3> feet = game ? game->PlayerPosition() : std::nullopt;
        const Vec3 step = target->Position();
        const float apart = feet ? glm::length(Vec2(step.x - feet->x, step.z - feet->z)) : -1.0f;
        // On the pad, or beside the tree or with the tool reaching it, the player is where the way leads.
        constexpr float kAtTheStep = 2;
        if ((!pointer.Foot() || !pointer.Foot()->IsShown()) && apart > kAtTheStep && !DoesTheToolReach(*target))
            return fmt::format("the foot arrow is not drawn, {:.1f} from {}", apart, pointer.LeadsTo());
        return {};
    }
    if (!pointer.IsInView(*target)) {
        const Vec3 seen = Require(Camera::Main()).WorldToViewportPoint(target->Position());
        return fmt::format("the goal is at {:.2f},{:.2f} and nothing points at it", seen.x, seen.y);
    }
    return {};
}

TEST_F(GuidanceTest, SomethingPointsAtTheNextGoalThroughTheFirstCityAndTheFirstMinutesOfEveryOther) {
    constexpr double kGuidedSeconds = 240, kEvery = 3, kWholeCity = 1e9;
    Boot();
    std::vector<Moment> lost;
    const int looks = LookThroughTheFirstMinutesOfEveryCity(
        *runtime, kGuidedSeconds, kEvery,
        [&](int city, double second) {
            const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
            ASSERT_NE(pointer, nullptr);
            if (std::string what = WhatHidesTheGoal(*pointer); !what.empty()) lost.push_back({city, second, what});
        },
        kWholeCity);
    EXPECT_GT(looks, 4 * 30 + 100);
    for (const Moment& moment : lost)
        ADD_FAILURE() << "city " << moment.city << " at " << moment.second << " s: " << moment.what;
}

}  // namespace
}  // namespace Norvane::Testing
