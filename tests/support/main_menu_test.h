// The first city, idle on the main menu, with the on-screen stick that the player steers by.
#pragma once

#include "game/contracts/menus.h"
#include "game/contracts/ui_system.h"
#include "game/progression/guidance/camera_points.h"
#include "support/game_test.h"
#include "ui_framework/joystick/joystick.h"

namespace Norvane::Testing {

class MainMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
        // A fatal failure inside a helper returns from that helper alone; the macro makes it end
        // this set-up too.
        ASSERT_NO_FATAL_FAILURE(AwaitCity(0));
        // Up to five rounds, each closing at most one menu and then running on before the next
        // look at the stack. A round closes nothing while a camera is in transition or the stack
        // is empty, but still counts; the assertion after the loop fails the test if the main menu
        // has not come to the top by then.
        for (int left = 5; left > 0 && TopMenu() != Kestro::MenuConstants::MAIN_MENU; --left) {
            if (!Resolve<Kestro::ICameraPointsSystem>().AnyCameraTransitioning() && !TopMenu().empty())
                Ui().HideTopMostMenu();
            Run(1.5);
        }
        ASSERT_EQ(TopMenu(), Kestro::MenuConstants::MAIN_MENU);
    }

    static Kestro::IKestroUISystem& Ui() { return Resolve<Kestro::IKestroUISystem>(); }
    static std::string TopMenu() { return Ui().MenusInStack().empty() ? "" : Ui().MenusInStack().front()->Id(); }
    static const UI::JoystickPositionBehaviour& Stick() {
        return *GetScenes().FindComponent<UI::JoystickPositionBehaviour>(Inactive::Include);
    }
    static Vec3 PlayerAt() { return Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position(); }
};

}  // namespace Norvane::Testing
