/*
 * Drives the older menu stack, buttons, tabs, toggles, animations and screen-fitting components
 * with simulated touches, keys and time. The fixture registers the types and a popup template, and
 * the tests load small JSON scenes that name them. LoadStack builds a UI system with a main menu
 * and two popups and initialises them in that order. Run lets animations play out before the
 * result is read, and a shorter Run looks at them midway.
 */
#include "kernel/audio/audio_services.h"
#include "kernel/kernel_types.h"
#include "platform/camera/camera.h"
#include "platform/text/localization.h"
#include "server_client/model/game_dynamic_model.h"
#include "services/legacy_ui/customizers.h"
#include "services/legacy_ui/safe_area.h"
#include "services/legacy_ui/system_menus.h"
#include "services/legacy_ui/tabs.h"
#include "services/legacy_ui/ui_animations.h"
#include "services/legacy_ui/ui_system.h"
#include "support/engine_test.h"
#include "support/touch.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using namespace Core::UI;
using testing::ElementsAre;
using testing::HasSubstr;

// Keeps the names of the sounds played, in order; volume and mute are fixed so that they do not
// interfere.
class HeardSounds : public ISoundService {
public:
    bool IsMuted() const override { return false; }
    void SetMuted(bool) override {}
    float Volume() const override { return 1; }
    void SetVolume(float) override {}
    void PlaySound(std::string_view name) override { played.emplace_back(name); }

    std::vector<std::string> played;
};

// Adds nothing to SystemPopup; it gives the popup template a registered type to name.
class PlainPopup : public SystemPopup {};

// Ties the UI system to the frame loop, passing each frame's elapsed time to Tick.
class TickedUi : public Core::UI::UISystem {
    void Update() override { Tick(GetClock().DeltaTime()); }
};

class OlderUi : public EngineTest {
protected:
    OlderUi() { Install(); }

    // Kept apart from the constructor because a test that restarts the runtime has to run it
    // again. The types must be registered before a scene or template that names them is loaded.
    void Install() {
        RegisterKernelTypes(GetTypes());
        RegisterLegacyUiTypes(GetTypes());
        GetTypes().Add<PlainPopup, TickedUi>();
        runtime->AppContainer().Instance<ISoundService>(sounds);
        runtime->AppContainer().Instance<IGameDynamicModel>(variables);
        // The popup starts inactive and transparent. Its close button takes the popup's name, as
        // in "ShopClose", so that a test can tap the button of one menu. The Panel has a sorting
        // order of its own, 3, to show how nested canvases are shifted.
        GetContent().Put("templates/popup.jsonc",
                         R"({"params": {"x": 0}, "active": false, "rect": {"anchor": "stretch"},
            "components": {"Canvas": {}, "CanvasGroup": {"alpha": 0},
                           "PlainPopup": {"contentArea": "Panel", "closeButton": "${name}Close"}},
            "children": [{"name": "Panel", "rect": {"size": 400},
                          "components": {"CanvasGroup": {}, "Canvas": {"sortingOrder": 3}}, "children": [
                {"name": "${name}Close", "rect": {"position": ["$x", 0]}, "components": {"Image": {}, "Button": {}}},
                {"name": "Title", "rect": {}, "components": {"Label": {"text": "authored"}}}]}]})");
    }

    void LoadCanvas(std::string_view children) {
        // The children arrive as an argument, so their braces are not doubled as those of the
        // format string are.
        Load(fmt::format(R"([{{"template": "ui/kit/screen", "children": {}}}])", children));
        Frames();
    }

    void LoadStack() {
        // Shop and Offer put their close buttons at -120 and 120, so the two do not cover each
        // other when both popups are open.
        LoadCanvas(R"([{"name": "Ui", "rect": {"anchor": "stretch"},
            "components": {"FilteredInputModule": {}, "DIEventSystemInstaller": {"inputModule": "."},
                           "TickedUi": {"_uiContainer": "Area", "_menusContainer": "Menus", "_topBarRect": "Top", "_mainMenu": "Main"},
                           "DIUIInstaller": {"uiSystem": "."}},
            "children": [{"name": "Area", "rect": {"size": [540, 960]}}, {"name": "Menus", "rect": {}}, {"name": "Top", "rect": {}},
                         {"template": "popup", "name": "Main"},
                         {"template": "popup", "name": "Shop", "with": {"x": -120}},
                         {"template": "popup", "name": "Offer", "with": {"x": 120}}]}])");
        // The UI system is initialised before the popups. Main is not in the loop below; the UI
        // system knows it through _mainMenu.
        Ui().Initialize();
        for (const char* name : {"Shop", "Offer"}) Get<Menu>(name).Initialize();
    }

    static TickedUi& Ui() { return Get<TickedUi>("Ui"); }

    void AddVariable(const std::string& name, std::string value) {
        const auto variable = std::make_shared<GameVariableModel>();
        variable->Name = name;
        variable->Type = "string";
        variable->Value = std::move(value);
        variables.GetGameVariables().Set(name, variable);
    }

    HeardSounds sounds;
    GameDynamicModel variables;
};

TEST_F(OlderUi, OnlyTheTopMenuAnswersTouchesAndNoneWhileOneAnimates) {
    LoadStack();
    Menu &shop = Get<Menu>("Shop"), &offer = Get<Menu>("Offer");
    Ui().ShowMenu(shop);
    Run(0.3);
    Ui().ShowMenu(offer);
    // Stops partway through Offer's opening. The tap and the key press that follow must both be
    // lost, which leaves Offer on top after the longer Run.
    Run(0.1);
    EXPECT_TRUE(Get<FilteredInputModule>("Ui").IsFilterEnabled());
    Tap("OfferClose");
    PressKey(Key::Escape);
    Run(0.5);
    ASSERT_EQ(Ui().TopMostMenu(), &offer);
    EXPECT_EQ(shop.SortingOrder(), 100);
    EXPECT_EQ(offer.SortingOrder(), 101);
    // The order within the popup is added to that of its menu: 101 + 3.
    EXPECT_EQ(Object("Offer").GetTransform().Find("Panel")->GetComponent<Canvas>()->SortingOrder(), 104);

    // Shop is visible but lies under Offer, so its button does not react. Hiding it from code is
    // refused as well, with an error.
    Tap("ShopClose");
    Run(0.3);
    EXPECT_TRUE(shop.IsVisible() && offer.IsVisible());
    Ui().HideMenu(shop);
    Frames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is not the top most menu")));

    Tap("OfferClose");
    Run(0.3);
    EXPECT_FALSE(Object("Offer").IsActiveSelf());
    EXPECT_TRUE(shop.HasFocus());
    Tap("ShopClose");
    Run(0.3);
    EXPECT_EQ(Ui().TopMostMenu(), nullptr);
    EXPECT_FALSE(Get<FilteredInputModule>("Ui").IsFilterEnabled());
}

TEST_F(OlderUi, OnePressOfTheBackKeyClosesOnlyTheTopMenu) {
    LoadStack();
    Ui().ShowMainMenu(nullptr);
    for (const char* name : {"Shop", "Offer"}) {
        Ui().ShowMenu(Get<Menu>(name));
        Run(0.3);
    }
    PressKey(Key::Escape);
    // Long enough for a second menu to close too, had the one key press been handled twice.
    Run(0.5);
    EXPECT_EQ(Ui().TopMostMenu(), &Get<Menu>("Shop"));
    EXPECT_TRUE(Get<Menu>("Shop").IsVisible() && Get<Menu>("Main").IsVisible());
    PressKey(Key::Escape);
    Run(0.5);
    // The main menu does not count as the top most menu, so the answer is null while Main is still
    // visible.
    EXPECT_EQ(Ui().TopMostMenu(), nullptr);
    EXPECT_TRUE(Get<Menu>("Main").IsVisible());
}

TEST_F(OlderUi, TheBackKeyPassesOnlyItsOwnFilterAndSparesTheMainMenu) {
    LoadStack();
    bool shown = false;
    // The callback must come when Main already has the focus, even though Shop is shown straight
    // after the request.
    Ui().ShowMainMenu([&] { shown = Get<Menu>("Main").HasFocus(); });
    Ui().ShowMenu(Get<Menu>("Shop"));
    Run(0.3);
    EXPECT_TRUE(shown);

    // A reference, so the assignments below change the input module itself.
    auto& filter = Get<FilteredInputModule>("Ui").clickableObject;
    filter = "SomethingElse";
    PressKey(Key::Escape);
    EXPECT_NE(Ui().TopMostMenu(), nullptr);
    filter = "BackButton";
    PressKey(Key::Escape);
    Run(0.3);
    EXPECT_EQ(Ui().TopMostMenu(), nullptr);
    // Only Main is left now, and the back key must not close it.
    PressKey(Key::Escape);
    Run(0.3);
    EXPECT_TRUE(Get<Menu>("Main").IsVisible());
}

TEST_F(OlderUi, ANotchIsMoreThanATwentiethOfTheScreen) {
    // The insets are left, top, right and bottom. On a screen 960 high, 48 is exactly a twentieth
    // and so not yet a notch: the top bar moves by 80 and the menus grow from 960 to 1040.
    GetModule<Screen>().SetInsets({0, 48, 0, 0});
    LoadStack();
    EXPECT_EQ(RectOf(Object("Top")).AnchoredPosition().y, 80);
    EXPECT_EQ(RectOf(Object("Menus")).Height(), 1040);
    // One more pixel at the bottom makes 49, which counts as a notch. Initialising again must
    // bring back 0 and 960, not build on the earlier shift.
    GetModule<Screen>().SetInsets({0, 48, 0, 1});
    Ui().Initialize();
    EXPECT_EQ(RectOf(Object("Top")).AnchoredPosition().y, 0);
    EXPECT_EQ(RectOf(Object("Menus")).Height(), 960);
}

TEST_F(OlderUi, GameVariablesRestyleTheMenuThatTheyName) {
    Restart([](RuntimeOptions& options) { options.language = "ca"; });
    // The restarted runtime needs the types, instances and popup template again. The variables are
    // added before LoadStack because the restyled menus are checked right after it.
    Install();
    // Under Catalan the Spanish text is taken. The piece without "::" is skipped, what follows a
    // second "::" is dropped, and the first of the two ES entries wins, leaving "Rebajas".
    AddVariable("Shop.Panel.Title+TMPText", "broken;;EN::Sale;;ES::Rebajas::extra;;ES::Otra");
    // The "g" is no hex digit, so the colour stays as it was, equal to that of the untouched
    // Offer, and no error is logged.
    AddVariable("Shop.Panel.Title+TMPColor", "12345g78");
    AddVariable("Shop.Panel.ShopClose+ImageColor", "ff0000Cc");
    AddVariable("Shop.Panel.Title+ImageColor", "FF0000FF");
    AddVariable("Shop.Panel+Sparkle", "1");
    // A path that leads nowhere and a menu name that matches none are passed over silently.
    // "Offers" must not be taken for "Offer".
    AddVariable("Shop.Missing.Title+TMPText", "EN::no");
    AddVariable("Offers.Panel.Title+TMPText", "EN::no");
    // With no Spanish text either, the English one is used.
    AddVariable("Main.Panel.Title+TMPText", "EN::Hello");
    LoadStack();

    const auto title = [](const char* menu) { return Object(menu).GetComponentInChildren<Label>(Inactive::Include); };
    EXPECT_EQ(title("Shop")->Text(), "Rebajas");
    EXPECT_EQ(title("Shop")->GetColor().Hex(), title("Offer")->GetColor().Hex());
    EXPECT_EQ(title("Offer")->Text(), "authored");
    EXPECT_EQ(title("Main")->Text(), "Hello");
    EXPECT_EQ(Get<Image>("ShopClose").GetColor().Hex(), "FF0000CC");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Unable to customize Color in Title, because I can't find the Image component",
                            "I can't find customizer for Sparkle"));
}

TEST_F(OlderUi, AButtonClicksOnlyWhenReleasedInsideAndHandsLongDragsToItsList) {
    LoadCanvas(
        R"([{"name": "List", "rect": {"size": 600}, "components": {"ScrollView": {"content": "Rows"}}, "children": [
        {"name": "Rows", "rect": {"size": [500, 3000]}, "children": [
            {"name": "Buy", "rect": {"size": [100, 400]},
             "components": {"Image": {}, "Core.ButtonBase": {"_background": "."}}}]}]}])");
    auto& button = Get<ButtonBase>("Buy");
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    // Before Initialize a tap neither clicks nor plays a sound, which is why a single sound is
    // expected further down.
    Tap("Buy");
    EXPECT_EQ(clicks, 0) << "not initialised yet";

    button.Initialize();
    const Vec2 middle = ScreenPointOf("Buy");
    TouchDown(middle);
    Run(0.3);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(Get<Image>("Buy").GetColor().r, 0.75f);
    TouchUp(middle);
    Run(0.3);
    EXPECT_EQ(Get<Image>("Buy").GetColor().r, 1);
    EXPECT_THAT(sounds.played, ElementsAre("ui_button_click"));

    // The button is 100 by 400, so 60 up from its middle is still inside, and too short a move to
    // become a scroll.
    Drag("Buy", {0, 60});
    EXPECT_EQ(clicks, 2) << "less than half an inch";
    EXPECT_EQ(RectOf(Object("Rows")).AnchoredPosition().y, 0);
    // Half the width is 50, so 90 to the side ends outside and the release does not click.
    Drag("Buy", {90, 0});
    EXPECT_EQ(clicks, 2) << "slid off";
    // 170 is still inside the half height of 200, yet long enough for the list to take over the
    // drag. The click is lost and the rows move.
    Drag("Buy", {0, 170});
    EXPECT_EQ(clicks, 2) << "scrolled";
    EXPECT_GT(RectOf(Object("Rows")).AnchoredPosition().y, 20);
}

TEST_F(OlderUi, AHeldRepeatableButtonSpeedsUpAndStopsAtItsRelease) {
    LoadCanvas(
        R"([{"name": "More", "rect": {}, "components": {"Image": {}, "Core.ButtonRepeatable": {"_background": "."}}}])");
    Get<ButtonBase>("More").Initialize();
    std::vector<double> times;
    Get<ButtonBase>("More").onClick.Add([&] { times.push_back(GetClock().Time()); });
    Run(1);
    TouchDown(ScreenPointOf("More"));
    Run(6);
    const std::size_t held = times.size();
    TouchUp(ScreenPointOf("More"));
    Run(1);

    // Guards the loop below, which reads times[30] and so needs at least 31 clicks.
    ASSERT_GT(held, 30u);
    // The release itself adds no click, and none follow it.
    EXPECT_EQ(times.size(), held);
    for (const auto& [click, interval] : {std::pair(1, 0.5), {2, 0.2}, {3, 0.182}, {10, 0.14}, {30, 0.05}}) {
        // A click can only fall on a frame, so the gaps run slightly over the interval. Adding
        // 0.008 centres the tolerance on that: the first gap may lie between 0.498 and 0.518.
        EXPECT_NEAR(times[click] - times[click - 1], interval + 0.008, 0.01) << click;
    }
}

TEST_F(OlderUi, ExactlyOneTabIsSelected) {
    // The tabs stand 150 apart and grow to 140 at most, so they never overlap and a tap reaches
    // the one it names.
    LoadCanvas(R"([{"name": "Tabs", "rect": {}, "components": {"Core.TabButtonsGroup": {}}, "children": [
        {"each": [-150, 0, 150], "name": "Tab${index}", "rect": {"position": ["$item", 0]},
         "components": {"Image": {}, "CanvasGroup": {},
                        "Core.TabButton": {"_background": ".", "_selectedArea": "On", "_nonSelectedArea": "Off",
                                           "_resizableArea": ".", "_nonSelectedWidth": 100, "_selectedWidth": 140}},
         "children": [{"name": "On", "rect": {}, "components": {"CanvasGroup": {}}},
                      {"name": "Off", "rect": {}, "components": {"CanvasGroup": {}}}]}]}])");
    // Gives the width of a selected tab and 0 for the others, so that one list shows both which
    // tab is selected and whether it has grown.
    const auto widthsOfSelected = [] {
        std::vector<float> widths;
        for (const char* name : {"Tab0", "Tab1", "Tab2"}) {
            widths.push_back(Get<TabButton>(name).IsSelected() ? RectOf(Object(name)).Width() : 0);
        }
        return widths;
    };
    auto& group = Get<TabButtonsGroup>("Tabs");
    group.Initialize();
    std::vector<int> heard;
    // Added after Initialize, so only the selections made from here on are heard.
    group.onTabSelected.Add([&](int index) { heard.push_back(index); });
    group.Select(2);
    // There is no tab 5: the selection stays at 2 and nothing is announced.
    group.Select(5);
    Run(0.3);
    EXPECT_THAT(widthsOfSelected(), ElementsAre(0, 0, 140));

    // Tab2 is already selected, so this tap is not announced. Tab1 is the only change of the three
    // taps.
    Tap("Tab2");
    Tap("Tab1");
    Tap("Tab0");  // locked while the tabs change
    Run(0.3);
    EXPECT_THAT(widthsOfSelected(), ElementsAre(0, 140, 0));
    EXPECT_EQ(RectOf(Object("Tab2")).Width(), 100);
    EXPECT_THAT(heard, ElementsAre(2, 1));
}

TEST_F(OlderUi, AToggleShrinksAgainOnlyWithANameGroup) {
    LoadCanvas(R"([{"each": [{"x": -100, "group": "."}, {"x": 100, "group": null}], "name": "Toggle${index}",
        "rect": {"position": ["$item.x", 0]},
        "components": {"Image": {}, "Toggle": {}, "LayoutElement": {}, "CanvasGroup": {"ignoreParentGroups": true},
                       "Core.ButtonToggle": {"_element": ".", "_background": ".", "_nameGroup": "$item.group",
                                             "_normalSize": 50, "_expandedSize": 90}}}])");
    // Both grow to 90 when tapped. After Deselect the one whose _nameGroup is set returns to 50,
    // while the one with null stays at 90.
    for (const auto& [name, size] : {std::pair("Toggle0", 50), {"Toggle1", 90}}) {
        Tap(name);
        Run(0.3);
        EXPECT_EQ(Get<LayoutElement>(name).PreferredSize().x, 90);
        Get<ButtonToggle>(name).Deselect();
        Run(0.3);
        EXPECT_EQ(Get<LayoutElement>(name).PreferredSize().x, size);
    }
}

TEST_F(OlderUi, ElementsAppearAtPositionsAndDisappearByOffsets) {
    LoadCanvas(
        R"([{"name": "Card", "active": false, "rect": {"position": [7, 30]}, "components": {"CanvasGroup": {}}}])");
    auto& card = Get<CanvasGroup>("Card");
    // -200 and 10 are absolute positions: the authored height of 30 is given up for 10, while x
    // stays 7. The call also activates the card.
    UIAnimations::AppearVertical(card, -200, 10, 0.2f);
    Run(0.1);
    EXPECT_TRUE(Object("Card").IsActiveSelf());
    EXPECT_LT(RectOf(card).AnchoredPosition().y, 0);
    Run(0.2);
    EXPECT_EQ(RectOf(card).AnchoredPosition(), Vec2(7, 10));
    // Here 0 and 100 are offsets from where the card stands, so it ends at 7 + 100 = 107, then is
    // transparent and inactive.
    UIAnimations::DisappearHorizontal(card, 0, 100, 0.2f);
    Run(0.3);
    EXPECT_EQ(RectOf(card).AnchoredPosition(), Vec2(107, 10));
    EXPECT_EQ(card.Alpha(), 0);
    EXPECT_FALSE(Object("Card").IsActiveSelf());
}

TEST_F(OlderUi, TheSafeAreaFollowsTheScreen) {
    struct Case {
        std::string_view fields;
        Vec4 pixels;
    };
    for (const auto& [fields, pixels] : {
             // The insets set below are left 10, top 100, right 0 and bottom 40. On 540 by 960 the
             // area runs from (10, 40) to (540, 860), as 960 - 100 = 860.
             Case{"", {10, 40, 540, 860}},
             Case{R"("_ensureNotchSymmetry": true)", {10, 100, 540, 860}},
             Case{R"("_ignoreVerticalSafeArea": true)", {10, 0, 540, 960}},
             Case{R"("_ignoreVerticalSafeArea": true, "_ignoreTopSafeArea": false)", {10, 0, 540, 860}},
             Case{R"("_applyOffset": true, "_offset": [600, 5])", {540, 45, 0, 855}},
         }) {
        // The component starts on a screen without insets, so the later change has to be noticed
        // while it is running.
        GetModule<Screen>().SetInsets(Vec4(0));
        LoadCanvas(
            fmt::format(R"([{{"name": "Safe", "rect": {{}}, "components": {{"SafeAreaFitter": {{{}}}}}}}])", fields));
        GetModule<Screen>().SetInsets({10, 100, 0, 40});
        Frames();
        const RectTransform& rect = RectOf(Object("Safe"));
        // Anchors are fractions of the screen; multiplying by its size and rounding gives whole
        // pixels to compare.
        EXPECT_EQ(glm::round(Vec4(rect.AnchorMin(), rect.AnchorMax()) * Vec4(540, 960, 540, 960)), pixels) << fields;
    }
}

TEST_F(OlderUi, TheScalerWaitsForACameraAndThenChoosesOnce) {
    for (const auto& [size, match] : {std::pair(Vec2(1080, 2340), 0), {Vec2(1200, 1920), 1}}) {
        runtime->SetScreenSize(size);
        Load(R"([{"name": "Canvas", "rect": {},
                  "components": {"Canvas": {}, "CanvasScaler": {"match": 0.5}, "iPadCanvasScaler": {"canvasScaler": "."}}}])");
        // With no camera the authored 0.5 must last for several frames. In the second pass this
        // also needs the first pass's camera to be gone with its scene.
        Frames(3);
        EXPECT_EQ(Get<CanvasScaler>("Canvas").MatchWidthOrHeight(), 0.5f);
        SceneObject::Create("Eye").AddComponent<Camera>();
        Frames();
        // Turns the screen after the choice has been made; the match must stay as chosen for the
        // upright size.
        runtime->SetScreenSize({size.y, size.x});
        Frames();
        EXPECT_EQ(Get<CanvasScaler>("Canvas").MatchWidthOrHeight(), match);
    }
}

TEST_F(OlderUi, TextsAreLocalisedAtTheStartAndOnRequest) {
    LoadCanvas(R"([{"each": ["UI_QUIT_ALERT_POSITIVE_BUTTON", ""], "name": "Text${index}", "rect": {},
                    "components": {"Label": {"text": "authored"}, "TextLocalize": {"key": "$item"}}}])");
    EXPECT_EQ(Get<Label>("Text0").Text(), "Quit");
    // An empty key replaces the authored text with an empty one.
    EXPECT_EQ(Get<Label>("Text1").Text(), "");
    GetLocalization().SwitchLanguage("ES");
    // The request to localise again goes to the object by method name, after the language has
    // changed.
    Object("Text0").CallMethod("SwitchLanguage", "unused");
    EXPECT_EQ(Get<Label>("Text0").Text(), "Salir");
}

}  // namespace
}  // namespace Norvane::Testing
