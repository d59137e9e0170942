#pragma once

#include "framework/core/currencies/currencies.h"
#include "game/contracts/ui_system.h"
#include "game/shell/characters/characters.h"
#include "game/shell/game/game_system.h"
#include "game/shell/production/deposits.h"
#include "kernel/boot/kernel.h"
#include "platform/input/input_actions.h"
#include "platform/io/preferences.h"
#include "support/game_test.h"

namespace Norvane::Testing {

/// The whole game on the two small cities of tests/overlays/test_city, without tutorials.
class TestCityTest : public GameTest {
protected:
    static constexpr std::string_view kCarried = "character_deposit_MAIN_CHARACTER";

    void PrepareContent() override { UseContent("test_city"); }

    void PrepareServer() override {
        server->EditData([](Core::Server::ServerData& data) {
            Json gameData = data.bundle.GameData();
            for (auto [table, rows] : GetContent().ReadJson("tables.jsonc").Members()) {
                for (auto& [id, row] : rows.Members()) row.Set("id", id);
                gameData.Set(table, rows);
            }
            data.bundle = Core::Server::Bundle(gameData);
        });
    }

    /// Until a city is loaded, and the player has the main menu and the stick.
    void AwaitPlay() {
        const auto isPlaying = [] {
            auto* game = GetScenes().FindComponent<Kestro::IGameSystem>();
            return game && game->IsPlaying();
        };
        ASSERT_TRUE(RunUntil(isPlaying, 20));
        Run(7);  // the greeting, and the offer
        StartDetached(Resolve<Kestro::IKestroUISystem>().HideAllInstantly());
        Run(0.5);
        Resolve<Kestro::IKestroUISystem>().ShowMainMenu();
        Run(1);
    }

    /// A minute in the background, which restarts the game in this process, and then until it plays again.
    void RestartAfterAMinuteAway() {
        const Ref<Scene> left = GetScenes().Active();
        runtime->SetPaused(true);
        GetClock().Skip(60);
        runtime->SetPaused(false);
        ASSERT_TRUE(RunUntil([&] { return !left; }, 1));
        AwaitPlay();
    }

    static Vec3 PlayerPosition() { return Require(GetScenes().FindObjectWithTag("Player")).GetTransform().Position(); }

    /// Pushes the stick until the player stands there.
    void Steer(float x, float z) {
        const bool arrived = RunUntil(
            [&] {
                const Vec2 way = Vec2(x, z) - Vec2(PlayerPosition().x, PlayerPosition().z);
                GetModule<InputActions>().SetStick(Normalized(way));
                return glm::length(way) < 0.3f;
            },
            20);
        GetModule<InputActions>().SetStick(Vec2(0));
        EXPECT_TRUE(arrived) << "stuck at " << PlayerPosition().x << ", " << PlayerPosition().z;
        Run(0.3);
    }

    /// By way of the lane, which is clear.
    void WalkTo(float x, float z) {
        Steer(PlayerPosition().x, 0);
        Steer(x, 0);
        Steer(x, z);
    }

    static Kestro::IKestroDepositController& Deposit(std::string_view id) {
        return Require(Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), id));
    }
    static int Carried(std::string_view product) { return Deposit(kCarried).GetAmount(product); }
    static double Money() { return Resolve<Zandor::CurrenciesUseCases>().GetCurrencyAmount("money"); }
    static void GiveMoney(double amount) {
        Resolve<Zandor::CurrenciesUseCases>().AddCurrency("money", amount, "Test", "none");
    }
};

}  // namespace Norvane::Testing
