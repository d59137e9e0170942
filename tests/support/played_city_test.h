#pragma once

#include <optional>

#include "drive/player.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/ui_system.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/tutorials.h"
#include "support/game_test.h"

namespace Norvane::Testing {

/// The whole game, booted and played to its first city by the scripted player, who waits out what paid pads bring.
class PlayedCityTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
        player.emplace(*runtime);
        ASSERT_TRUE(player->GetReady(60));
    }
    /// For a player whom the tutorials have shown the way already.
    void WithoutTutorials() {
        auto& tutorials = Resolve<Kestro::ITutorialsSystem>();
        tutorials.Disable();
        for (const auto& tutorial : tutorials.Tutorials()) {
            if (tutorial && tutorial->IsRunning()) tutorial->CompleteTutorial();
        }
        Settle();
    }
    /// Waits out the shots and menus that a paid pad brings, as a player who taps them away.
    void Settle() {
        auto& ui = Resolve<Kestro::IKestroUISystem>();
        for (int tries = 0; tries < 20; ++tries) {
            player->Wait(1);
            const bool isShot = Resolve<Kestro::ICameraPointsSystem>().AnyCameraTransitioning();
            const auto menus = ui.MenusInStack();
            if (!isShot && !menus.empty() && menus.front()->Id() == Kestro::MenuConstants::MAIN_MENU) return;
            if (!isShot && !menus.empty()) ui.HideTopMostMenu();
        }
    }

    std::optional<Drive::Player> player;
};

}  // namespace Norvane::Testing
