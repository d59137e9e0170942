/*
 * Drives the debug overlay by touch and keyboard and checks what it draws, first inside the booted
 * game with its server, then in the overlay sample; the last test checks how a server reply is
 * read into a log entry. The helpers find items by the text they show, tap them where they were
 * drawn and let frames pass. They ask for the overlay's instance on each call, because a change of
 * scene can replace it.
 */
#include "devtools/overlay/editor_menus.h"
#include "devtools/overlay/game_editor.h"
#include "devtools/overlay/game_editor_ui.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_controller.h"
#include "support/sample_test.h"
#include "support/test_city.h"

namespace Norvane::Testing {
namespace {

using Samples::GameEditor;
using Samples::GameEditorUI;
using testing::ElementsAre;
using testing::HasSubstr;

// A hold here toggles the overlay even while a menu is open, which the test of repeated holds
// relies on.
constexpr Vec2 kOpenGround{470, 500};

GameEditor& Overlay() {
    return Require(GameEditor::Instance());
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& item : Overlay().DrawnItems()) texts.push_back(item.text);
    return texts;
}

bool Shows(std::string_view text) {
    return std::ranges::count(Texts(), text) > 0;
}

void Pass(int frames) {
    for (int i = 0; i < frames; ++i) Runtime::Current().Frame();
}

/// Taps the last item whose text begins like that.
void Press(std::string_view text) {
    // Frames pass first so that the screen points are those of the overlay as it is now. A failed
    // find ends only this helper, not the calling test.
    Pass(2);
    const auto items = std::views::reverse(Overlay().DrawnItems());
    const auto item = std::ranges::find_if(items, [&](const auto& drawn) { return drawn.text.starts_with(text); });
    ASSERT_NE(item, items.end()) << text;
    Tap(item->screenPoint);
    Pass(1);
}

void Type(std::string_view field, std::string text) {
    Press(field);
    // Control+A selects the old text, so the fed text replaces it.
    GetModule<Input>().FeedKey(Key::Control, true);
    PressKey(Key::A);
    GetModule<Input>().FeedKey(Key::Control, false);
    Pass(1);
    GetModule<Input>().FeedText(std::move(text));
    Pass(2);
    PressKey(Key::Return);
}

// TouchDown and TouchMove take a frame each, hence the 2 taken off: Hold(1.1) lasts 66 frames,
// those two and 64 more.
void Hold(double seconds, Vec2 drift = Vec2(0)) {
    TouchDown(kOpenGround);
    TouchMove(kOpenGround + drift);
    Pass(static_cast<int>(seconds * 60) - 2);
    TouchUp(kOpenGround + drift);
    Pass(2);
}

class OverlayInTheGame : public TestCityTest {
protected:
    void Play(bool debug) {
        Restart([debug](RuntimeOptions& options) { options.debugBuild = debug; });
        Boot();
        AwaitPlay();
    }
    void AwaitRestart() {
        // The reference turns empty when the old scene is destroyed. Without that wait, AwaitPlay
        // could be satisfied by the scene that is about to go.
        const Ref<Scene> left = GetScenes().Active();
        ASSERT_TRUE(RunUntil([&] { return !left; }, 1));
        AwaitPlay();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Sync Error event received")));
    }
    static std::string UserId() { return Resolve<Core::UserModel>().id_user; }
};

TEST_F(OverlayInTheGame, NoPressOpensItWithoutTheDebugFlag) {
    Play(false);
    Hold(3);
    EXPECT_FALSE(Overlay().IsShown());
    EXPECT_THAT(Texts(), ElementsAre());
}

TEST_F(OverlayInTheGame, OnlyAStillPressOfASecondTogglesItAndOnlyOnce) {
    Play(true);
    // Neither press may open it: the first lasts just 54 frames, the second is long enough at 72
    // but drifts by 2.
    Hold(0.9);
    Hold(1.2, {2, 0});
    EXPECT_FALSE(Overlay().IsShown());
    // A drift of {1, 1}, about 1.4, still counts as still. The press lasts 150 frames, so toggling
    // once a second would have hidden the overlay again.
    Hold(2.5, {1, 1});
    EXPECT_THAT(Texts(), ElementsAre("TestUI", "CoreServer", "InApp", "Player"));
    // With no menu open, the point in the bar belongs to the editor and the one at the left
    // doesn't; an open menu claims that one too.
    EXPECT_TRUE(Overlay().InGameEditor(500, 30));
    EXPECT_FALSE(Overlay().InGameEditor(30, 500));

    // The header's buttons lie under the bar.
    for (const char* menu : {"Player", "InApp", "CoreServer", "TestUI"}) Press(menu);
    Run(1);
    // A single menu in the game's stack shows that no tap on the bar also reached the game.
    EXPECT_EQ(Resolve<Kestro::IKestroUISystem>().MenusInStack().size(), 1);

    Press("TestUI2");
    EXPECT_TRUE(Shows("Test Settings 2"));
    Press("Back");
    // Hiding keeps the open menu, so the next hold brings its content back as well.
    Hold(1.1);
    EXPECT_FALSE(Overlay().InGameEditor(500, 30));
    Hold(1.1);
    EXPECT_TRUE(Shows("GameSceneController"));
    EXPECT_TRUE(Overlay().InGameEditor(30, 500));
}

TEST_F(OverlayInTheGame, APressOfExactlyOneSecondToggles) {
    Play(true);
    // The frame counts below hold only at this step. TouchDown is the first frame, so 58 more make
    // 59.
    ASSERT_EQ(GetClock().DeltaTime(), 1.0f / 60);
    TouchDown(kOpenGround);
    Pass(58);
    EXPECT_FALSE(Overlay().IsShown()) << "59 frames";
    Pass(1);
    EXPECT_TRUE(Overlay().IsShown()) << "60 frames";
    TouchUp(kOpenGround);
    Pass(2);
}

TEST_F(OverlayInTheGame, EchoesAndBuysThroughTheServer) {
    Play(true);
    Hold(1.1);
    Press("CoreServer");
    EXPECT_TRUE(Shows("Not sent"));
    Press("Echo");
    EXPECT_TRUE(RunUntil([] { return Shows("echo success"); }));

    const auto gems = [] { return Resolve<Core::UserController>().GetResourceAmount("gems"); };
    const int before = gems();
    Press("InApp");
    Press("▷ InApps");
    const auto pack = Resolve<Core::IGameStaticModel>().GetInApp("gems_small");
    Press(pack->code + "(gems_small)");
    ASSERT_TRUE(RunUntil([] { return FindVisibleObject("StoreBuy") != nullptr; }));
    EXPECT_TRUE(Shows("InApp in process"));
    // The overlay is hidden while the store's own button is tapped, and shown again before the
    // result is looked for, as Shows sees drawn items only.
    Overlay().Toggle();
    Run(1);
    Tap("StoreBuy");
    Overlay().Toggle();
    EXPECT_TRUE(RunUntil([] { return Shows("InApp success"); }));
    const int bought = gems();
    EXPECT_GT(bought, before);

    Press("▼ InApps");
    Press("▷ InGames");
    Press("money(money_small)");
    // This pack is paid for in gems, so their number has to fall below what the first purchase
    // left.
    EXPECT_TRUE(RunUntil([&] { return gems() < bought && Shows("InGame success"); }));

    Press("Player");
    Press("▷ Resources");
    EXPECT_TRUE(Shows(fmt::format("gems {}", gems())));

    server->Stop();
    Press("CoreServer");
    Press("Echo");
    EXPECT_TRUE(RunUntil([] { return Shows("echo fail"); }, 60));
    TakeErrors();
}

TEST_F(OverlayInTheGame, RegistersANewPlayerAndLogsInAsTheOldOne) {
    Play(true);
    const std::string first = UserId();
    Hold(1.1);
    Press("Player");
    Press("Register");
    AwaitRestart();
    EXPECT_NE(UserId(), first);
    // Nothing reopens the overlay here: in the game it comes through the restart with its Player
    // menu still open.
    EXPECT_TRUE(Shows("ID: " + UserId()));

    // The field still holds the id that it was opened with.
    Press("Relogin");
    AwaitRestart();
    EXPECT_EQ(UserId(), first);
}

/// Draws what a test gives it.
struct ScriptedMenu : Samples::IGameEditorMenu {
    std::string Name() const override { return "Scripted"; }
    // Kept off the bar, so the test opens it by name with EnableMenu.
    bool ShowInMenuBar() const override { return false; }
    void Enable() override {}
    void Disable() override {}
    void DrawEditor() override { draw(); }
    void DrawGizmos() override {}
    Action draw;
};

class OverlaySample : public SampleTest {
protected:
    void SetUp() override {
        StartSample("overlay");
        Frames(2);
        Tap("ToggleOverlay");
    }
};

TEST_F(OverlaySample, AMenuThatWasOpenWhenItsSceneDiedWorksInTheNext) {
    const std::string first = Resolve<Core::UserModel>().id_user;
    // In the sample the overlay dies with its scene. This reference then turns empty, and the wait
    // below also needs the next scene's overlay to exist.
    const Ref<GameEditor> old = Overlay();
    Press("Player");
    Press("Register");
    ASSERT_TRUE(RunUntil([&] { return !old && GameEditor::Instance(); }));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Sync Error event received")));
    Frames(2);
    Tap("ToggleOverlay");
    Press("Player");
    EXPECT_FALSE(Shows("ID: " + first));
    EXPECT_TRUE(Shows("ID: " + Resolve<Core::UserModel>().id_user));
}

TEST_F(OverlaySample, TheBarClosesTheOpenMenuAndAnotherKeepsItToGoBackTo) {
    Press("CoreServer");
    // With one menu open PopMenu leaves it in place.
    Overlay().PopMenu();
    EXPECT_EQ(Overlay().GetCurrentMenu()->Name(), "CoreServer");
    Press("InApp");
    Overlay().GoBack();
    EXPECT_EQ(Overlay().GetCurrentMenu()->Name(), "CoreServer");
    Press("CoreServer");
    EXPECT_FALSE(Overlay().IsLeftPaneOpen());
    EXPECT_ANY_THROW(Overlay().EnableMenu("Nowhere"));

    const GameEditor* first = &Overlay();
    const Ref<SceneObject> second = SceneObject::Create("Second");
    second->AddComponent<GameEditor>();
    Frames(2);
    // A second editor's object is removed, and the first editor stays the instance.
    EXPECT_FALSE(second);
    EXPECT_EQ(GameEditor::Instance(), first);
}

TEST_F(OverlaySample, FieldsKeepTheirValueUnlessANumberIsTyped) {
    ScriptedMenu menu;
    int whole = 7;
    float fraction = 0.5f, slid = 0;
    std::string pick = "unknown";
    bool isOpen = false;
    menu.draw = [&] {
        whole = GameEditorUI::IntField("Whole", whole);
        fraction = GameEditorUI::FloatField("Fraction", fraction);
        slid = GameEditorUI::Slider("Slid", slid, 0, 10);
        pick = GameEditorUI::ListPicker("Pick", pick, {"Oak", "Elm"}, isOpen);
    };
    Overlay().RegisterMenu(menu);
    EXPECT_ANY_THROW(Overlay().RegisterMenu(menu));
    Overlay().EnableMenu("Scripted");

    // Characters that don't fit are dropped, so "12a3" gives 123. "abc" and "-" leave no number
    // and keep that 123, so the order of the cases matters.
    for (const auto& [text, expected] : {std::pair{"12a3", 123}, {"abc", 123}, {"-", 123}, {"-4", -4}}) {
        Type("Whole", text);
        EXPECT_EQ(whole, expected) << text;
    }
    // This field drops the minus sign, so "-2.5" gives 2.5, and "1.2.3" is no number and keeps it.
    for (const char* text : {"-2.5", "1.2.3"}) {
        Type("Fraction", text);
        EXPECT_EQ(fraction, 2.5f) << text;
    }
    Press("Slid");
    EXPECT_NEAR(slid, 5, 0.1);
    // A value that is not among the options is replaced by the first of them.
    EXPECT_EQ(pick, "Oak");
    Press("Oak");
    Press("Elm");
    EXPECT_EQ(pick, "Elm");
    EXPECT_FALSE(isOpen);
    // The menu draws through references to this test's locals, so it is closed before they go.
    Overlay().ClearMenu();
}

using ServerCallLog = EngineTest;

TEST_F(ServerCallLog, ReadsTheCodesAndNeverLogsTheReply) {
    struct Case {
        const char* reply;
        int result, error;
        bool warns;
    };
    // A code that can't be read becomes -99. A missing one does so silently, and "13" as text is
    // accepted. A bad result also keeps the error code from being read, so 1.5 with 2 gives -99
    // twice, while a bad error code leaves the result of 0 in place.
    for (const Case& test : {Case{R"({"result": 1, "errorCode": "13"})", 1, 13, false},
                             {"{}", -99, -99, false},
                             {"[1]", -99, -99, false},
                             {R"({"result": 1.5, "errorCode": 2})", -99, -99, true},
                             {R"({"result": 0, "errorCode": "secret"})", 0, -99, true},
                             {"{secret", -99, -99, true}}) {
        // Cleared for each case, since a warning is judged by whether the log holds any line.
        logLines.clear();
        Samples::ServerCallDebugEntry entry;
        entry.SetResponse(test.reply);
        EXPECT_EQ(std::tuple(entry.resultCode, entry.errorCode, !logLines.empty()),
                  std::tuple(test.result, test.error, test.warns))
            << test.reply;
        EXPECT_THAT(logLines, testing::Each(testing::Not(HasSubstr("secret"))));
    }
}

}  // namespace
}  // namespace Norvane::Testing
