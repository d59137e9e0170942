/*
 * Boots the real startup path against a test server, into a game scene whose enter and exit tasks
 * do nothing but count. The counts live in the Visits module, which the tasks write and the tests
 * read, so a restart shows as one more exit and one more entry. Tests steer the boot from outside,
 * by stopping the server, muting the sign-in, pausing the app or sending error events, and then
 * run frames until the splash, a popup or a count changes. Boot returns before the game is
 * entered, so conditions set right after it still take effect.
 */
#include "app/boot/sales_system.h"
#include "app/boot/splash_screen.h"
#include "app/boot/startup_tasks.h"
#include "kernel/input/filtered_input_module.h"
#include "platform/io/preferences.h"
#include "platform/render/desktop.h"
#include "platform/sdk/crash_reporter.h"
#include "platform/sdk/sign_in.h"
#include "platform/text/localization.h"
#include "rules/error_codes.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_model.h"
#include "services/boot/restart_manager.h"
#include "support/game_test.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

struct Visits {
    int entries = 0, exits = 0;
    // While this is set the entry task never completes, which leaves the game scene loading and
    // the splash up.
    bool loadHangs = false;
};

class TaskCountEntry : public Task {
    void DoStart() override {
        // Counted before the hang is considered, so an entry means that the game scene began its
        // tasks, not that it finished loading.
        ++GetModule<Visits>().entries;
        if (!GetModule<Visits>().loadHangs) Complete();
    }
};

class TaskCountExit : public Task {
    void DoStart() override {
        ++GetModule<Visits>().exits;
        Complete();
    }
};

/// The shipped app and boot scenes, with a game scene that only counts its visits.
class Booting : public GameTest {
protected:
    void PrepareContent() override {
        // The types have to be known before the scene text below, which names them, is loaded.
        GetTypes().Add<TaskCountEntry, TaskCountExit>();
        // Stored under the game scene's own file name, so the normal boot loads it without knowing
        // the difference. TaskHideSplashScreen depends on TaskCountEntry, which is how a hanging
        // entry keeps the splash visible.
        GetContent().Put(Scenes::FileOf("Kestro - Game"), R"({"container": "own", "objects": [
            {"name": "GameSceneController", "components": {"SceneController": {"enterTasks": "Enter", "exitTasks": "Exit"}},
             "children": [
                {"name": "Enter", "components": {"TaskManager": {"taskContainer": "."}, "TaskCountEntry": {"isBoot": true},
                                                 "TaskHideSplashScreen": {"dependencies": [".:TaskCountEntry"]}}},
                {"name": "Exit", "components": {"TaskManager": {"taskContainer": "."}, "TaskCountExit": {"isBoot": true}}}]}]})");
    }

    static Visits& Game() { return GetModule<Visits>(); }
    bool EntersGame(int times = 1, double seconds = 0.75) {
        // Compares for equality, so an entry too many fails as well once the count has passed
        // `times`. If the count is already reached, no waiting is needed.
        return RunUntil([times] { return Game().entries == times; }, seconds);
    }
    void Background(double seconds) {
        runtime->SetPaused(true);
        // The clock jumps while the app is paused and no frame runs, so the whole absence is
        // noticed at once on resuming.
        GetClock().Skip(seconds);
        runtime->SetPaused(false);
    }
    static bool Shows(std::string_view name) { return FindVisibleObject(name) != nullptr; }
    static std::string TextOf(std::string_view name) {
        return Require(FindVisibleObject(name)).GetComponent<Label>()->Text();
    }
};

TEST_F(Booting, LogsInAndEntersTheGameBehindASplashThatThenGoes) {
    Boot();
    Frames();
    EXPECT_TRUE(Shows("Logo"));
    ASSERT_TRUE(EntersGame());
    const std::string userId = Resolve<UserModel>().id_user;
    EXPECT_FALSE(userId.empty());
    EXPECT_EQ(GetModule<CrashReporter>().UserId(), userId);
    // Checked as soon as the game is entered: the warehouses must be filled by then, not at some
    // later moment.
    EXPECT_EQ(Resolve<IWarehouse<Arena>>().Models().Keys(), Resolve<IGameStaticModel>().Arenas());

    auto& splash = Get<SplashScreen>("SplashScreen");
    ASSERT_TRUE(RunUntil([&] { return splash.IsVisible(); }));
    EXPECT_EQ(splash.Progress(), 1);
    EXPECT_EQ(TextOf("UserId"), userId);
    Run(0.7);
    EXPECT_FALSE(Shows("Logo"));

    QuitAndBoot();
    ASSERT_TRUE(EntersGame());
    // The same id after quitting shows that the second boot logged in to the stored account and
    // did not register a new one.
    EXPECT_EQ(Resolve<UserModel>().id_user, userId);
    EXPECT_TRUE(Resolve<UserModel>().IsUserModelLinked()) << "the first boot signed in and linked the account";
}

TEST_F(Booting, TheBootSceneHasAFilteredInputModuleLikeEveryScene) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return FindVisibleObject("Logo") != nullptr; }));
    const Scene& boot = Object("BootSceneController").GetScene();
    auto& module = boot.GetContainer().Resolve<FilteredInputModule>();
    // Resolving alone would also accept a module from another scene; this ties the one found to
    // the boot scene.
    EXPECT_EQ(&module.GetObject().GetScene(), &boot);
    Frames();
    EXPECT_EQ(&GetModule<EventSystem>().CurrentModule(), &module);
    ASSERT_TRUE(EntersGame());
}

TEST_F(Booting, ASignInThatNeverAnswersHoldsUpOneBootForFiveSeconds) {
    GetModule<DesktopSignIn>().answer = DesktopSignIn::Answer::Never;
    Boot();
    // Together with the next line this puts the entry between 4.9 and 5.65 seconds after the boot.
    EXPECT_FALSE(EntersGame(1, 4.9));
    EXPECT_TRUE(EntersGame());

    QuitAndBoot();
    // The sign-in is mute again, yet the game is entered within the default 0.75 seconds: the
    // timeout is not served a second time.
    GetModule<DesktopSignIn>().answer = DesktopSignIn::Answer::Never;
    EXPECT_TRUE(EntersGame());
    EXPECT_FALSE(Resolve<UserModel>().IsUserModelLinked());
}

TEST_F(Booting, EveryTipFitsInBothLanguagesAndTheyChangeWhileTheGameLoads) {
    Game().loadHangs = true;
    Boot();
    ASSERT_TRUE(EntersGame());
    Run(1);
    std::set<std::string> seen;
    // Eight samples five seconds apart. More than three different tips are enough, so a tip may
    // come up again.
    for (int i = 0; i < 8; ++i, Run(5)) seen.insert(TextOf("Tip"));
    EXPECT_GT(seen.size(), 3u);

    // One label is given 17 tips in two languages, 34 texts in all, so each is measured in the
    // space it really has.
    Label& tip = Get<Label>("Tip");
    for (const char* language : {"EN", "ES"}) {
        GetLocalization().SwitchLanguage(language);
        for (int number = 1; number <= 17; ++number) {
            tip.SetKey(fmt::format("UI_TIP_{}", number));
            EXPECT_FALSE(tip.Overflows()) << tip.Text();
        }
    }
    // A key without a translation could still fit its label, so missing keys are checked
    // separately.
    EXPECT_THAT(GetLocalization().MissingKeys(), testing::IsEmpty());
}

TEST_F(Booting, ADeadServerShowsTheErrorUntilARestartGetsThrough) {
    Boot();
    server->Stop();
    ASSERT_TRUE(RunUntil([] { return Shows("ErrorCode"); }, 60));
    Run(1);
    EXPECT_EQ(TextOf("ErrorCode"), "Error code: 4");
    EXPECT_EQ(Game().entries, 0);

    server->Start();
    // A minute in the background is what makes the app restart by itself; the server has to be
    // back before that.
    Background(60);
    TakeErrors();
    ASSERT_TRUE(EntersGame());
    Run(2);
    EXPECT_FALSE(Shows("ErrorCode") || Shows("Logo"));
}

TEST_F(Booting, MaintenanceAndARequiredUpdateEachShowTheirPopup) {
    for (const int code : {ErrorCodes::ServerUnderMaintenance, ErrorCodes::ClientVersionRequireUpdate}) {
        Restart();
        // Lives for one pass only, so each code gets a server with its own replies.
        ScriptedServer refusing;
        refusing.AlwaysReply("json.gp", {R"({"geoplugin_countryCode": "US", "geoplugin_continentCode": "NA"})"});
        // Doubled braces are the escape of fmt: code 13 gives {"result": 2, "errorCode": 13}.
        refusing.AlwaysReply("User/Register", {fmt::format(R"({{"result": 2, "errorCode": {}}})", code)});
        // Restart leaves a fresh runtime, so the types and the server address are set again before
        // the boot scene is loaded.
        RegisterAllTypes(GetTypes());
        UseServerAt(refusing.BaseUrl());
        GetScenes().Load(kBootScene);
        Run(2);
        TakeErrors();

        const bool update = code == ErrorCodes::ClientVersionRequireUpdate;
        EXPECT_EQ(Shows("DownloadButton"), update);
        EXPECT_EQ(Shows("ErrorCode"), !update);
        if (!update) EXPECT_EQ(TextOf("ErrorCode"), "Error code: 13");
    }
    std::vector<std::string> opened;
    const Connection opening = GetModule<Desktop>().urlOpened.Connect([&](const auto& url) { opened.push_back(url); });
    // Works on the popup left by the last pass, so the required update has to stay last in the
    // list of codes.
    Tap("DownloadButton");
    EXPECT_THAT(opened, ElementsAre(Resolve<GameSettings>().URL_GOOGLE_PLAY));
}

TEST_F(Booting, AnErrorWhileTheGameLoadsIsShownAndARestartBreaksTheLoadOff) {
    Game().loadHangs = true;
    Boot();
    ASSERT_TRUE(EntersGame());
    Run(1);
    // An error event that carries no error code must not bring up the popup.
    Resolve<IMessageBusGlobalSubscriber>().Notify(LoginErrorEvent(0, ErrorCodes::None));
    Run(0.5);
    EXPECT_FALSE(Shows("ErrorCode"));
    Resolve<IMessageBusGlobalSubscriber>().Notify(LoginErrorEvent(0, ErrorCodes::ConnectionError));
    Run(0.5);
    EXPECT_EQ(TextOf("ErrorCode"), "Error code: 4");

    // Cleared before the restart, or the second load would hang like the first. The first one
    // never completed, so reaching two entries shows that it was abandoned.
    Game().loadHangs = false;
    Background(60);
    ASSERT_TRUE(EntersGame(2));
    Run(2);
    EXPECT_FALSE(Shows("ErrorCode") || Shows("Logo"));
    // Inactive ones are included, so a splash left over from the first boot would be found too.
    EXPECT_EQ(GetScenes().FindComponents<SplashScreen>(Inactive::Include).size(), 1u);
}

TEST_F(Booting, AMinuteAwayOrASyncErrorLogsInAgainAndReentersTheGame) {
    Boot();
    ASSERT_TRUE(EntersGame());
    Run(2);
    Background(58);
    Resolve<RestartManager>().DisableRestart();
    Background(600);
    Resolve<RestartManager>().EnableRestart();
    // Neither 58 seconds away nor 600 with restarts disabled may restart the app, and enabling
    // them again must not make up for the long absence.
    EXPECT_FALSE(EntersGame(2));

    int logins = 0;
    const Connection counting = Resolve<IMessageBus>().Connect<LoginOkEvent>([&](const auto&) { ++logins; });
    Background(60);
    ASSERT_TRUE(EntersGame(2));
    Run(2);
    // A second error while the restart runs must not enter the game twice.
    Resolve<IMessageBusGlobalSubscriber>().Notify(SyncErrorEvent(1));
    Frames(6);
    Resolve<IMessageBusGlobalSubscriber>().Notify(SyncErrorEvent(1));
    Run(3);
    // The first boot gives one entry. The minute away and the first sync error each add an exit, a
    // login and an entry, which makes 3 entries, 2 exits and 2 logins; the second sync error is
    // logged but adds nothing.
    EXPECT_EQ(Game().entries, 3);
    EXPECT_EQ(Game().exits, 2);
    EXPECT_EQ(logins, 2);
    EXPECT_FALSE(Shows("Logo"));
    EXPECT_THAT(TakeErrors(), testing::Contains("Sync Error event received").Times(2));
}

TEST_F(Booting, AGraphCanWaitUnloadASceneAndRestart) {
    Boot();
    ASSERT_TRUE(EntersGame());
    GetContent().Put(Scenes::FileOf("Extra"), R"({"objects": []})");
    GetScenes().Load("Extra", LoadMode::Additive);
    // Unload waits for both Pause and Absent, so Absent has to complete although its scene does
    // not exist. Again waits for Unload, so the restart comes last.
    Load(R"([{"name": "Graph", "components": {"TaskManager": {"taskContainer": "."}}, "children": [
        {"name": "Pause", "components": {"TaskWait": {"secondsToWait": 3}}},
        {"name": "Absent", "components": {"TaskUnloadScene": {"sceneName": "Nowhere"}}},
        {"name": "Unload", "components": {"TaskUnloadScene": {"sceneName": "Extra", "dependencies": ["Pause", "Absent"]}}},
        {"name": "Again", "components": {"TaskRestart": {"dependencies": ["Unload"]}}}]}])",
         LoadMode::Additive);
    Get<TaskManager>("Graph").StartTasks();
    // Just short of the three seconds of Pause; the next step allows until 3.2.
    Run(2.9);
    EXPECT_NE(GetScenes().Find("Extra"), nullptr);
    ASSERT_TRUE(RunUntil([] { return !GetScenes().Find("Extra"); }, 0.3));
    EXPECT_EQ(Game().exits, 0);
    EXPECT_TRUE(EntersGame(2));
}

TEST_F(Booting, AKernelGivenALoadingScreenLeavesTheSceneOnlyBehindIt) {
    GetContent().Put(Scenes::FileOf("Curtain"), R"({"container": "app", "objects": [
        {"template": "ui/kit/screen", "name": "Curtain", "children": [{"template": "ui/kit/bar"}],
         "components": {"CanvasGroup": {}, "DefaultLoadingScreen": {"_progressBar": "Bar"}}}]})");
    Boot();
    ASSERT_TRUE(EntersGame());
    Run(2);
    GetScenes().Load("Curtain", LoadMode::Additive);
    auto& curtain = Get<DefaultLoadingScreen>("Curtain");
    curtain.Initialize();
    // The curtain starts hidden, so that it has to appear before the exit tasks run.
    curtain.HideInstantly();

    Resolve<Kernel>().EnterScene(0, curtain);
    EXPECT_EQ(Game().exits, 0);
    ASSERT_TRUE(RunUntil([] { return Game().exits == 1; }));
    // Checked at the very moment the exit is counted: the scene may not be left before it is
    // covered.
    EXPECT_TRUE(curtain.IsVisible());
    Run(0.5);
    EXPECT_EQ(curtain.Progress(), 1);
    EXPECT_FALSE(curtain.IsVisible());
}

TEST_F(Booting, TheInactivityGraphRunsAfterAMinuteWithoutATouchAndInterruptsNothing) {
    Boot();
    ASSERT_TRUE(EntersGame());
    const auto& graph = Get<TaskManager>("Inactivity");
    Run(50);
    Tap(Vec2(10, 10));
    // 109 seconds have passed in all but only 59 since the tap, so the count must have started
    // over there.
    Run(59);
    EXPECT_FALSE(graph.BootCompleted());
    EXPECT_FALSE(GetPreferences().GetString(RestartManager::LAST_AWAKE_KEY_DAY).empty());

    Resolve<UserModel>().isTutorialRunning = true;
    // Now 64 seconds without a touch, but a running tutorial holds the graph back.
    Run(5);
    EXPECT_FALSE(graph.BootCompleted());
    Resolve<UserModel>().isTutorialRunning = false;
    // The minute is not counted anew after the tutorial: a tenth of a second is enough for the
    // graph to run.
    Run(0.1);
    EXPECT_TRUE(graph.BootCompleted());
    EXPECT_EQ(Game().exits, 0);
}

TEST_F(Booting, TheLanguageIsTheDevicesUnlessADebugBuildForcesAnother) {
    struct Case {
        const char* device;
        bool debug;
        const char* connecting;
    };
    for (const Case& given :
         {Case{"ca", false, "Conectando…"}, {"pt", false, "Connecting…"}, {"pt", true, "Conectando…"}}) {
        Restart([&](RuntimeOptions& options) {
            options.language = given.device;
            options.debugBuild = given.debug;
        });
        RegisterAllTypes(GetTypes());
        // Forced in all three cases, not just the debug one. The second case still shows English,
        // which proves that other builds ignore it; it is also what an unsupported device language
        // falls back to.
        GetContent().FindAsset<KernelSettings>("settings/KernelSettings")->forcedLanguage = LANGUAGE_CODE::ES;
        Boot();
        Frames();
        EXPECT_EQ(TextOf("Connecting"), given.connecting) << given.device;
    }
}

TEST_F(Booting, APendingPlayerGetsEachOfItsCharactersOnce) {
    Boot();
    ASSERT_TRUE(EntersGame());
    auto& state = Resolve<IGameDynamicModel>();
    const auto character = std::make_shared<CharacterDynamicModel>();
    character->id = "hero";
    character->templateId = Resolve<IGameStaticModel>().Characters().at(0);
    state.Clear();
    state.SetCharacter("hero", character);
    // No character `ghost` exists, so this player cannot be fully resolved and stays pending.
    state.SetPlayer("me", std::make_shared<PlayerDynamicModel>(PlayerDynamicModel{{"hero", "ghost"}}));

    // Started by hand to build the warehouses again, this time from the state made above.
    Get<TaskInitWarehouses>("Warehouses").DoStart();
    auto& players = Resolve<IWarehouse<Player>>();
    // Another pass still fails for want of `ghost`, and it must not add `hero` a second time.
    EXPECT_FALSE(players.ResolvePending());
    EXPECT_THAT(players.Find("me")->OwnedCharacters(), ElementsAre(Resolve<IWarehouse<Character>>().Find("hero")));
}

}  // namespace
}  // namespace Norvane::Testing
