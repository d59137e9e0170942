/*
 * Plays the whole game in a fixed test city and gives tests short ways to lead the player, pay,
 * and read the state of the screen. `Play` boots and waits until the start is over and the menus
 * it brought are closed; the other helpers resolve their systems from the active scene, so they
 * work only after that. Those that change the game let it run on before they return where the
 * effect takes time, as `Give` and `Complete` do.
 */
#pragma once

#include <gmock/gmock.h>

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/alerts/alerts.h"
#include "framework/world/characters/characters.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/ui_system.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/progression/guidance/tutorials.h"
#include "game/shell/farming/farming_tools.h"
#include "kernel/input/filtered_input_module.h"
#include "platform/io/preferences.h"
#include "server_client/engine/web_call_engine.h"
#include "services/statistics/statistics.h"
#include "support/game_test.h"
#include "ui_framework/joystick/joystick.h"

namespace Norvane::Testing {

/// The whole game in tests/overlays/guided_city, whatever cities are shipped. The player is put where it is needed.
class GuidedCityTest : public GameTest {
protected:
    void PrepareContent() override {
        // Blanks the shipped data files except core and shop, so the cities shipped cannot change
        // the test. This comes before the overlay is laid; otherwise the list would take in the
        // overlay's own data files and blank them too.
        for (const std::string& file : GetContent().List("data")) {
            if (file != "data/core.jsonc" && file != "data/shop.jsonc") GetContent().Put(file, "{}");
        }
        UseContent("guided_city");
        // Read before every boot, so a test must set `showsOpeningLine` before it calls `Play`.
        if (!showsOpeningLine) GetPreferences().SetInt("CUSTOMER_INITIAL_MSG_0", 1);
    }

    /// Boots, and waits until the player has control.
    void Play() {
        Boot();
        AwaitStart();
    }
    /// Plays with the pointer off, so that the test alone leads the player and raises arrows.
    void PlayUnguided() {
        Play();
        Require(GetScenes().FindComponent<Kestro::NextGoalPointer>()).SetEnabled(false);
    }
    /// Plays with no coins, half a second on from the start.
    void PlayWithNoCoins() {
        Play();
        // Adds the negative of what is held: with 120 coins it adds -120, which leaves none.
        Give("money", -Amount("money"));
        Run(0.5);
    }
    void PlayAgain(double secondsAway = 1) {
        QuitAndBoot(secondsAway);
        AwaitStart();
    }
    void AwaitStart() {
        // The scene is looked for first, so that the UI system is not resolved until the game's
        // scene is there.
        const auto hasStarted = [] { return GetScenes().Find("Kestro - Game") && Ui().IsMainMenuVisible(); };
        if (!RunUntil(hasStarted, 30)) throw std::runtime_error("the game did not start");
        // Gives the menus that open shortly after the start time to appear; closing at once would
        // miss them.
        Run(1.5);
        CloseMenus();
    }
    /// Such as the offer that every start brings.
    void CloseMenus() {
        // Tries at most three times, with 1.5 seconds after each for the menu to go, and stops
        // early at the main menu or an empty stack. A menu that stays open therefore cannot hang
        // the test.
        for (int left = 3; left > 0 && !TopMenu().empty() && TopMenu() != Kestro::MenuConstants::MAIN_MENU; --left) {
            Ui().HideTopMostMenu();
            Run(1.5);
        }
    }
    void FinishCalls() {
        EXPECT_TRUE(RunUntil([] { return !Resolve<Core::IWebCallEngine>().HasPendingCalls(); }, 60));
    }

    static Kestro::IKestroUISystem& Ui() { return Resolve<Kestro::IKestroUISystem>(); }
    // The front of the stack is its top. An empty string means that no menu is open.
    static std::string TopMenu() { return Ui().MenusInStack().empty() ? "" : Ui().MenusInStack().front()->Id(); }
    static bool IsInputLocked() { return Resolve<Core::FilteredInputModule>().IsFilterEnabled(); }
    static bool IsStickOn() {
        // Looks among inactive objects too, since the stick may be switched off along with its
        // object.
        return GetScenes().FindComponent<UI::JoystickPositionBehaviour>(Inactive::Include)->IsJoystickEnabled();
    }
    static bool IsShotPlaying() { return Resolve<Kestro::ICameraPointsSystem>().AnyCameraTransitioning(); }
    static bool IsShowing(std::string_view cameraPoint) {
        return Resolve<Kestro::ICameraPointsSystem>().Find(cameraPoint)->IsTransitioning();
    }
    /// Header, main menu, stick and touches are all there.
    static bool HasControl() {
        return !IsShotPlaying() && TopMenu() == Kestro::MenuConstants::MAIN_MENU && Ui().Header().IsVisible() &&
               IsStickOn() && !IsInputLocked();
    }

    static Zandor::ICharacterController& Player() {
        // Throws when there is no player character yet, rather than giving a bad reference.
        return *Resolve<Zandor::ICharactersSystem>().GetCharactersByType("PLAYER").at(0);
    }
    void StandAt(Vec3 position) {
        // Puts the player there without walking, then runs three frames so that the game can
        // respond to the new place.
        Player().Navigator()->PlaceAt(position, Quat(1, 0, 0, 0));
        Frames(3);
    }
    static Vec3 PositionOf(std::string_view path) {
        // Only the first slash splits the path: "A/B/C" looks up the object "A" and then "B/C"
        // beneath it. Without a slash the whole path is the object's name.
        const auto slash = path.find('/');
        const Transform& top = Object(path.substr(0, slash)).GetTransform();
        return (slash == path.npos ? top : Require(top.Find(path.substr(slash + 1)))).Position();
    }

    static double Amount(std::string_view currency) {
        return Resolve<Zandor::CurrenciesUseCases>().GetCurrencyAmount(currency);
    }
    void Give(std::string_view currency, double amount) {
        Resolve<Zandor::CurrenciesUseCases>().AddCurrency(currency, amount, "test", "test");
        FinishCalls();
    }
    static void SetStatistic(std::string_view name, int value = 1) {
        Resolve<Core::IStatisticsSystem>().SetInt(name, value);
    }
    static std::shared_ptr<Zandor::IBonusController> Bonus(std::string_view id) {
        return Resolve<Zandor::IBonusesSystem>().FindBonus(id);
    }
    static int LevelOf(std::string_view bonusId) { return Require(Bonus(bonusId)).Model()->GetLevel(); }
    static Kestro::IFarmingToolController& Tool(std::string_view id) {
        return Require(Resolve<Kestro::IFarmingToolsSystem>().Find(id));
    }
    /// Pays what is owed, and waits for the consequences.
    void Complete(std::string_view priceAreaId) {
        const auto area = Resolve<Zandor::IPriceAreaSystem>().Find(priceAreaId);
        // Adds a million of each product still owed, so this suits only areas whose prices are no
        // higher.
        for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e6);
        // Done when the statistic named after the area reads 1. If it reads 1 already, the wait
        // ends at once.
        EXPECT_TRUE(RunUntil([&] { return Resolve<Core::IStatisticsSystem>().GetInt(priceAreaId) == 1; }));
    }

    /// Null when the owner has none of that type.
    static Zandor::IAlertController* Alert(std::string_view owner, std::string_view type) {
        // With several alerts of that type, the first in the owner's list is given.
        for (Zandor::IAlertController* alert : Resolve<Zandor::IAlertsSystem>().FindOwnerAlerts(owner)) {
            if (alert->Model().Type() == type) return alert;
        }
        return nullptr;
    }

    bool showsOpeningLine = false;
};

}  // namespace Norvane::Testing
