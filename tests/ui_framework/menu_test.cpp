/*
 * Plays shows, hides and Escape presses against a stack of menus and checks which menu holds the
 * focus, how the canvases are sorted and which errors come out. The fixture loads menus A, B and C
 * under one canvas, each with another visibility animation, and initializes the UI system that
 * finds them among its children. Transitions take simulated time, so a test runs the clock to see
 * a menu at rest and skips that to catch one in motion. The `locked` flag inherited from the base
 * fixture shows whether the system is holding input back. The last test leaves the menus aside and
 * drives a two-part slide animation directly.
 */
#include "ui_framework/menus/menu.h"
#include "platform/particles/particle_system.h"
#include "ui_framework/menus/ui_system.h"
#include "ui_framework/ui_test.h"

namespace Norvane::Testing {
namespace {

using namespace UI;
using testing::ElementsAre;
using testing::HasSubstr;

class PlainView : public MenuView<IMenuModel, IMenuViewEventsListener> {
public:
    // Taken anew at each refresh, so it is true only if the model and the listener were both set
    // before the latest one.
    void Refresh() override { refreshedWithModel = _model && _listener; }
    bool refreshedWithModel = false;
};

class PlainMenu : public MenuController<PlainView, IMenuModel, IMenuViewEventsListener> {
    std::shared_ptr<IMenuModel> CreateModel() override { return std::make_shared<IMenuModel>(); }
};

class PlainUI : public UISystem<IMenuController>, public IMenuControllerRepository<IMenuController>, public IInstaller {
public:
    void InstallBindings(Container& container) override {
        // Binds this very object under its interfaces, so whoever resolves the menu repository
        // ends up in `GetMenuControllers` below.
        container.Instance<PlainUI, IUISystemBase, IMenuControllerRepository<IMenuController>>(*this);
    }
    std::vector<IMenuController*> GetMenuControllers() override {
        // A hidden menu's object is inactive, so without `Inactive::Include` the search would miss
        // the menus that are waiting to be shown.
        return GetObject().GetComponentsInChildren<IMenuController>(Inactive::Include);
    }

private:
    void Update() override { Tick(GetClock().DeltaTime()); }
};

class MenuTest : public UITest {
protected:
    MenuTest() {
        // The types go in before the load, because the scene text names them as components.
        GetTypes().Add<PlainView, PlainMenu, PlainUI>();
        // One template yields three objects: for the first item, `$item.0` gives the name and menu
        // id A, and `${item.1}` turns into the component `FadeUIAnimation`.
        LoadUI(R"([{"each": [["A", "FadeUIAnimation"], ["B", "ShowUpUIAnimation"], ["C", "SlideFromTopUIAnimation"]],
                    "name": "$item.0", "rect": {"size": [200, 100]}, "components": {
                        "Canvas": {}, "CanvasGroup": {}, "${item.1}": {"_content": "."},
                        "PlainView": {"_visibilityAnimation": "."},
                        "PlainMenu": {"_identifier": "$item.0", "_view": ".", "_allowCloseByBackButton": true}}}])",
               R"("PlainUI": {"_uiContainer": ".", "_mainCanvas": "."})");
        ui = &Get<PlainUI>("UI");
        ui->Initialize();
    }
    void Show(const std::string& id) {
        ui->ShowMenu(id);
        // Long enough for any of the three animations to end, so the menu is at rest on return.
        // Tests that look at a running transition call `ShowMenu` themselves.
        Run(0.3);
    }
    static PlainView& View(std::string_view id) { return Get<PlainView>(id); }

    PlainUI* ui{};
};

TEST_F(MenuTest, MenusStackWithInputLockedWhileTheyMove) {
    Show("A");
    ui->ShowMenu("C");
    // No time has run since the call, yet input is already locked and A has already lost the focus
    // to the menu coming in.
    EXPECT_TRUE(locked);
    EXPECT_FALSE(View("A").HasFocus());
    // Pressed while `IsBackButtonAllowed` answers false, so it must be dropped: C still arrives
    // and takes the focus below.
    PressKey(Key::Escape);
    EXPECT_GT(RectOf(View("C")).AnchoredPosition().y, 300);
    Run(0.3);
    EXPECT_FALSE(locked);
    EXPECT_TRUE(View("C").HasFocus() && View("C").refreshedWithModel);
    EXPECT_EQ(RectOf(View("C")).AnchoredPosition(), Vec2(0));
    // The bottom menu gets 101 and the next one 103, a step of 2 per place in the stack.
    EXPECT_THAT((std::array{View("A").SortingOrder(), View("C").SortingOrder()}), ElementsAre(101, 103));

    // C lies on top of A, so this is refused with an error and is not kept for later: once Escape
    // has closed C, A is still there with the focus.
    ui->HideMenu("A");
    Frames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("A (PlainMenu) is not the top most menu")));
    PressKey(Key::Escape);
    Run(0.3);
    EXPECT_FALSE(Object("C").IsActiveSelf());
    EXPECT_TRUE(View("A").HasFocus());
}

TEST_F(MenuTest, OnePressOfTheBackKeyClosesOnlyTheTopMenu) {
    for (const char* id : {"A", "B", "C"}) Show(id);
    // `MenusInStack` lists the top menu first, so closing C leaves B, then A. Half a second passes
    // after each press, which would expose a press that closed a second menu.
    for (const auto& left : {std::vector<std::string>{"B", "A"}, {"A"}, {}}) {
        PressKey(Key::Escape);
        Run(0.5);
        std::vector<std::string> ids;
        for (const UI::IMenuController* menu : ui->MenusInStack()) ids.push_back(menu->Id());
        EXPECT_EQ(ids, left);
    }
}

TEST_F(MenuTest, HidesDownToAMenuOrAllOfThem) {
    for (const char* id : {"A", "B", "C"}) Show(id);
    // Closes C and B but keeps the named menu, which gets the focus back.
    ui->HideTo("A");
    Run(0.5);
    EXPECT_THAT(ui->MenusInStack(), ElementsAre(&Get<PlainMenu>("A")));
    EXPECT_TRUE(View("A").HasFocus() && !View("B").IsVisible() && !locked);
    ui->HideAll(true);
    Frames();
    Show("B");
    // 101 is the order of a menu at the bottom, so nothing of the old stack is left after
    // `HideAll`.
    EXPECT_EQ(View("B").SortingOrder(), 101);
}

TEST_F(MenuTest, AHideInTheFrameOfTheShowIsRefused) {
    ui->ShowMenu("A");
    // The show began in this same frame and is still running, so the hide is turned down with an
    // error and A stays on top.
    ui->HideMenu("A");
    Run(0.3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is transitioning")));
    EXPECT_EQ(ui->TopMostMenu(), &Get<PlainMenu>("A"));
}

TEST_F(MenuTest, StartsAfreshAfterDisposeEvenInTheMiddleOfAShow) {
    Show("A");
    ui->ShowMenu("B");
    // Three frames leave B in the middle of its show, with input still locked, when the system is
    // disposed.
    Frames(3);
    ui->Dispose();
    ui->Initialize();
    Run(0.3);
    EXPECT_FALSE(locked || View("B").IsVisible());
    Show("B");
    EXPECT_TRUE(View("B").IsVisible());
    // A was open before the dispose. Had it stayed in the stack, B would get 103 here.
    EXPECT_EQ(View("B").SortingOrder(), 101);
}

TEST_F(MenuTest, AnIdTakenAlreadyIsRefusedAndTheBackKeyClosesOnlyWhatAllowsIt) {
    // The fixture has already started a system. It is shut down before another UI is loaded, and
    // `ui` is then fetched again, as it would still point to the earlier one.
    ui->Dispose();
    // Menu and Twin share the id A, so object names and ids differ here: `Show` and `HideMenu`
    // take ids, while `View` and `Object` take object names.
    LoadUI(R"([{"each": [["Menu", "A", true], ["Twin", "A", true], ["Form", "Form", false]],
                "name": "$item.0", "rect": {"size": [200, 100]},
                "components": {"Canvas": {}, "CanvasGroup": {}, "PlainView": {},
                    "PlainMenu": {"_identifier": "$item.1", "_view": ".", "_allowCloseByBackButton": "$item.2"}},
                "children": [{"name": "${item.0}Inset", "rect": {}, "components": {"Canvas": {"sortingOrder": 5}}},
                             {"name": "${item.0}Sparks", "components": {"ParticleSystem": {"sortingOrder": 2}}}]}])",
           R"("PlainUI": {"_uiContainer": ".", "_mainCanvas": "."})");
    ui = &Get<PlainUI>("UI");
    ui->Initialize();
    EXPECT_THAT(TakeErrors(), ElementsAre("#UI# Tried to add menu with id already existing A"));
    EXPECT_FALSE(Object("Twin").IsActiveSelf());
    EXPECT_EQ(ui->MenusDictionary().Keys(), (std::vector<std::string>{"A", "Form"}));

    Show("A");
    Show("Form");
    EXPECT_TRUE(View("Menu").IsVisible() && !View("Twin").IsVisible());
    // Nested canvases and particles keep their own order as an offset from the menu's: 103 + 5 =
    // 108 for the inset and 103 + 2 = 105 for the sparks.
    EXPECT_THAT((std::array{Get<Canvas>("Form").SortingOrder(), Get<Canvas>("FormInset").SortingOrder(),
                            Get<ParticleSystem>("FormSparks").SortingOrder()}),
                ElementsAre(103, 108, 105));
    // Applying the same order again must not pile up offsets, so the inset stays at 108.
    View("Form").ChangeSortOrder("UI", 103);
    EXPECT_EQ(Get<Canvas>("FormInset").SortingOrder(), 108);

    // Form was loaded with `_allowCloseByBackButton` false, so the key leaves it open and does not
    // reach through to A below. An explicit `HideMenu` still closes it.
    PressKey(Key::Escape);
    Run(0.3);
    EXPECT_EQ(ui->TopMostMenu(), &Get<PlainMenu>("Form"));
    ui->HideMenu("Form");
    Run(0.3);
    PressKey(Key::Escape);
    Run(0.3);
    EXPECT_TRUE(ui->MenusInStack().empty());
    EXPECT_FALSE(Object("Menu").IsActiveSelf());

    ui->Dispose();
    // The dispose covers the menus that the system took in. Twin was refused for its id, so its
    // view stays initialized.
    EXPECT_TRUE(View("Twin").IsInitialized());
    EXPECT_FALSE(View("Menu").IsInitialized());
}

TEST_F(MenuTest, TwoHalvesSlideOutBeyondTheirOwnEdgesAndWaitAtHomeUnseen) {
    LoadUI(R"([{"name": "Doors", "rect": {"size": [200, 400]}, "components": {
                   "SlideFromTopAndBottomUIAnimation": {"_duration": 1, "_contentAppearFromTop": "Upper",
                                                        "_contentAppearFromBottom": "Lower"}},
                "children": [{"each": [["Upper", 100], ["Lower", -100]], "name": "$item.0",
                              "rect": {"size": [200, 200], "position": [0, "$item.1"]},
                              "components": {"CanvasGroup": {}}}]}])",
           R"("PlainUI": {"_uiContainer": ".", "_mainCanvas": "."})");
    auto& doors = Get<SlideFromTopAndBottomUIAnimation>("Doors");
    doors.Initialize();
    // Gives the heights of an object's bottom and top edges, in that order.
    const auto edges = [](std::string_view object) {
        const auto corners = RectOf(Object(object)).WorldCorners();
        return std::pair(corners[0].y, corners[1].y);
    };
    const auto [bottom, top] = edges("UI");
    const float upperRest = edges("Upper").first, lowerRest = edges("Lower").second;
    doors.Hide();
    // Just before the end of the one-second slide, the lower edge of Upper has reached the top of
    // the screen and the upper edge of Lower its bottom, give or take 1.
    Run(0.99);
    EXPECT_NEAR(edges("Upper").first, top, 1);
    EXPECT_NEAR(edges("Lower").second, bottom, 1);
    Run(0.1);
    // Once out, the halves return to their resting places and are kept unseen by an alpha of 0
    // instead of by their position.
    EXPECT_EQ(RectOf(Object("Upper")).AnchoredPosition(), Vec2(0, 100));
    EXPECT_EQ(RectOf(Object("Lower")).AnchoredPosition(), Vec2(0, -100));
    EXPECT_EQ(Get<CanvasGroup>("Lower").Alpha(), 0);

    doors.Show();
    // The show has to start from outside again: after two frames both halves are still more than
    // 100 away from rest.
    Frames(2);
    EXPECT_GT(edges("Upper").first, upperRest + 100);
    EXPECT_LT(edges("Lower").second, lowerRest - 100);
    Run(1.1);
    EXPECT_EQ(RectOf(Object("Upper")).AnchoredPosition(), Vec2(0, 100));
    EXPECT_EQ(Get<CanvasGroup>("Upper").Alpha(), 1);
}

}  // namespace
}  // namespace Norvane::Testing
