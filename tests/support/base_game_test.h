/*
 * Boots the sample game and offers short helpers to tap, read labels and query state. Start has to
 * run before the other helpers, since they look at the running game. Services are resolved anew at
 * each call, so the helpers also work after QuitAndStart.
 */
#pragma once

#include "legacy/tutorial/tutorial_controller.h"
#include "platform/canvas/label.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/user_controller.h"
#include "support/game_test.h"
#include "support/touch.h"

namespace Norvane::Testing {

/// The sample "base_game", as `--scene` starts it.
class BaseGameTest : public GameTest {
protected:
    void PrepareContent() override { UseSampleContent("base_game"); }

    void Start() {
        Boot("samples/base_game");
        // A failed wait returns from Start alone; the calling test goes on unless it checks for
        // fatal failures.
        ASSERT_TRUE(RunUntil([] { return FindVisibleObject("BuildingsButton") != nullptr; }));
        Run(1);
    }
    void QuitAndStart() {
        QuitGracefully(*runtime);
        Restart();
        Start();
    }
    /// Taps, and waits for menus and replies.
    void Press(std::string_view name) {
        Tap(name);
        Run(0.7);
    }

    static bool Shows(std::string_view name) { return FindVisibleObject(name) != nullptr; }
    static std::string Text(std::string_view label) { return Get<Label>(label).Text(); }
    static int Amount(std::string_view resource) { return Resolve<Core::UserController>().GetResourceAmount(resource); }
    static Core::IGameDynamicModel& State() { return Resolve<Core::IGameDynamicModel>(); }
};

}  // namespace Norvane::Testing
