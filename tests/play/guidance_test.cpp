#include "drive/bot.h"
#include "game/contracts/menu_constants.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/pointers.h"
#include "platform/camera/camera.h"
#include "platform/canvas/canvas.h"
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

/// Whether the way to the next goal shows: its arrow stands in the clear part of the screen, or the edge arrow,
/// drawn, points at it. Empty when it does.
std::string WhatHidesTheGoal(const Kestro::NextGoalPointer& pointer) {
    const Transform* target = pointer.Target();
    if (!target) return "nothing to point at";
    if (pointer.IsPointingFromEdge()) {
        const Transform* arrow = pointer.GetTransform().Find("PointerCanvas/GoalArrow");
        const auto* group = arrow ? arrow->GetObject().GetComponent<CanvasGroup>() : nullptr;
        if (!group || !arrow->GetObject().IsActiveInHierarchy() || group->Alpha() <= 0)
            return "the edge arrow is not drawn";
        return {};
    }
    if (!pointer.IsInView(*target)) {
        const Vec3 seen = Require(Camera::Main()).WorldToViewportPoint(target->Position());
        return fmt::format("the goal is at {:.2f},{:.2f} and nothing points at it", seen.x, seen.y);
    }
    return {};
}

TEST_F(GuidanceTest, SomethingPointsAtTheNextGoalThroughTheFirstMinutesOfEveryCity) {
    constexpr double kGuidedSeconds = 240, kEvery = 3;
    Boot();
    Player player(*runtime);
    ASSERT_TRUE(player.GetReady(60));
    std::vector<Moment> lost;
    int city = -1, sampled = 0;
    double arrival = 0, nextLook = 0;
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        if (!game || !game->IsPlaying()) return;
        if (game->City() != city) {
            city = game->City();
            arrival = nextLook = player.Now();
        }
        const double second = player.Now() - arrival;
        if (second > kGuidedSeconds || player.Now() < nextLook) return;
        nextLook = player.Now() + kEvery;
        // A shot shows the goal itself, and a menu over the world is what the player is busy with.
        const auto menus = game->Menus();
        if (game->Get<Kestro::ICameraPointsSystem>().AnyCameraTransitioning()) return;
        if (menus.empty() || menus.back() != Kestro::MenuConstants::MAIN_MENU) return;
        const auto* pointer = GetScenes().FindComponent<Kestro::NextGoalPointer>();
        ASSERT_NE(pointer, nullptr);
        ++sampled;
        if (std::string what = WhatHidesTheGoal(*pointer); !what.empty()) lost.push_back({city, second, what});
    });
    for (int journeys = 0; journeys < 3; ++journeys) ASSERT_TRUE(Bot(player).Play(3600, Bot::Goal::City));
    Bot(player).Play(kGuidedSeconds + kEvery, Bot::Goal::None);
    EXPECT_EQ(city, 3);
    EXPECT_GT(sampled, 4 * 30);
    for (const Moment& moment : lost)
        ADD_FAILURE() << "city " << moment.city << " at " << moment.second << " s: " << moment.what;
}

}  // namespace
}  // namespace Norvane::Testing
