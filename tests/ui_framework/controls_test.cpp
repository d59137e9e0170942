/*
 * Drives buttons, lists, tabs, a toggle and the joystick through raw touches and mouse events, and
 * checks which notices they give, in which order, and where they come to rest. The tests load a
 * small scene from JSON, hook Noting() handlers or counters to it, feed input and run frames until
 * the animations are over. TakeNotes() hands over what was noted since it was last called, so a
 * check covers just the steps after the previous one. Delayed notices such as onClickReleased are
 * the reason for the short runs before the checks.
 */
#include "kernel/input/filtered_input_module.h"
#include "platform/audio/haptics.h"
#include "platform/camera/camera.h"
#include "ui_framework/joystick/joystick.h"
#include "ui_framework/ui_test.h"
#include "ui_framework/utils/rect_utils.h"
#include "ui_framework/widgets/preview_models.h"

namespace Norvane::Testing {
namespace {

using namespace UI;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::UnorderedElementsAre;

using ControlsTest = UITest;

TEST_F(ControlsTest, AButtonClicksOnlyWhenReleasedInside) {
    LoadUI(R"([{"name": "B", "rect": {}, "components": {"Image": {}, "BaseButton": {}}}])");
    BaseButton& button = Get<BaseButton>("B");
    button.Initialize();
    button.onClickStarted.Add(Noting("started"));
    button.onClick.Add(Noting("click"));
    button.onClickReleased.Add(Noting("released"));
    Tap("B");
    Run(0.3);
    // "sound" comes from none of the handlers above. Its place in the list shows that the sound is
    // asked for before the click's listeners run, and that "released" follows last.
    EXPECT_THAT(TakeNotes(), ElementsAre("started", "sound", "click", "released"));
    EXPECT_EQ(button.GetTransform().LocalScale(), Vec3(1));

    // Two ways not to click are checked together: a release 200 to the side of where the press
    // began, and a tap on a button that is not interactable.
    Drag("B", {200, 0});
    button.SetInteractable(false);
    Tap("B");
    EXPECT_THAT(TakeNotes(), Not(Contains("click")));
}

TEST_F(ControlsTest, TheMouseClicksOnlyWhatItPressesAndReleasesOver) {
    LoadUI(
        R"([{"name": "A", "rect": {"position": [-100, 0], "size": 100}, "components": {"Image": {}, "BaseButton": {}}},
               {"name": "B", "rect": {"position": [100, 0], "size": 100}, "components": {"Image": {}, "BaseButton": {}}}])");
    for (const char* name : {"A", "B"}) {
        BaseButton& button = Get<BaseButton>(name);
        button.Initialize();
        button.onClickStarted.Add(Noting(fmt::format("{} started", name)));
        button.onClick.Add(Noting(fmt::format("{} click", name)));
        button.onClickReleasedImmediately.Add(Noting(fmt::format("{} ends", name)));
        button.onClickReleased.Add(Noting(fmt::format("{} released", name)));
    }
    Input& mouse = GetModule<Input>();
    // The frame after the feed lets the event system see this point before the next one, so a
    // sweep is made of separate steps.
    const auto moveTo = [&](Vec2 point) {
        mouse.FeedMouseMove(point);
        Frames();
    };
    const auto hold = [&](bool down) {
        mouse.FeedMouseButton(MouseButton::Left, down);
        Frames();
    };

    // Passing over a button ends a press that never began: the release plays from rest, so nothing moves.
    float farthest = 0;
    // The sweep goes over both buttons with nothing held. The check at x = 180 makes sure that it
    // really enters A, since otherwise a scale that never changes would prove nothing.
    for (float x = 20; x <= 520; x += 20) {
        moveTo({x, 480});
        for (const char* name : {"A", "B"})
            farthest = std::max(farthest, std::abs(Object(name).GetTransform().LocalScale().x - 1));
        if (x == 180) EXPECT_TRUE(Get<BaseButton>("A").IsPointerInside());
    }
    Run(0.3);
    EXPECT_EQ(farthest, 0);
    EXPECT_FALSE(Get<BaseButton>("B").IsPointerInside());
    // Neither button has a "started", as nothing was pressed. The order between the two is left
    // open, because only the set of notices matters here.
    EXPECT_THAT(TakeNotes(), UnorderedElementsAre("A ends", "A released", "B ends", "B released"));

    moveTo(ScreenPointOf("A"));
    hold(true);
    EXPECT_TRUE(Get<BaseButton>("A").IsPressedDown());
    // Leaving the button ends the press at once, while the mouse is still held. The release that
    // follows then finds no press to complete, so the list below has no click and no sound.
    moveTo({270, 800});
    EXPECT_FALSE(Get<BaseButton>("A").IsPressedDown());
    hold(false);
    Run(0.3);
    EXPECT_THAT(TakeNotes(), ElementsAre("A started", "A ends", "A released"));
    EXPECT_EQ(Object("A").GetTransform().LocalScale(), Vec3(1));

    moveTo(ScreenPointOf("B"));
    hold(true);
    hold(false);
    mouse.FeedMouseLeave();
    Run(0.3);
    // "B ends" comes twice, before the sound and again after the click, while "B released" comes
    // once. A listener of onClickReleasedImmediately therefore has to bear being called more than
    // once for a press.
    EXPECT_THAT(TakeNotes(), ElementsAre("B started", "B ends", "sound", "B click", "B ends", "B released"));

    // Pressed on one and released over the other, neither clicks.
    moveTo(ScreenPointOf("A"));
    hold(true);
    moveTo(ScreenPointOf("B"));
    // B has the pointer inside it at the moment of the release, so this alone must not make a
    // click: the press has to have begun on B too. B gives no notice at all here.
    EXPECT_TRUE(Get<BaseButton>("B").IsPointerInside());
    hold(false);
    Run(0.3);
    EXPECT_THAT(TakeNotes(), ElementsAre("A started", "A ends", "A released"));
}

// The mouse that leaves the window while held leaves the button too, and the press is over: neither a release outside
// nor one after coming back clicks.
TEST_F(ControlsTest, AMouseThatLeavesTheWindowWhileHeldClicksNothing) {
    LoadUI(R"([{"name": "B", "rect": {"size": 100}, "components": {"Image": {}, "BaseButton": {}}}])");
    BaseButton& button = Get<BaseButton>("B");
    button.Initialize();
    button.onClick.Add(Noting("click"));
    Input& mouse = GetModule<Input>();
    // Both rounds use the same button, so the second also shows that the first left no press
    // behind.
    for (const bool comesBack : {false, true}) {
        SCOPED_TRACE(comesBack ? "released after coming back" : "released outside");
        mouse.FeedMouseMove(ScreenPointOf("B"));
        mouse.FeedMouseButton(MouseButton::Left, true);
        Frames(2);
        ASSERT_TRUE(button.IsPressedDown());
        mouse.FeedMouseLeave();
        Frames();
        EXPECT_FALSE(button.IsPressedDown());
        EXPECT_FALSE(button.IsPointerInside());
        if (comesBack) {
            // The point is 5 away from the one before leaving, so that coming back is a real
            // movement, yet still well inside the button of 100.
            mouse.FeedMouseMove(ScreenPointOf("B") + Vec2(5, 0));
            Frames();
            EXPECT_TRUE(button.IsPointerInside());
        }
        mouse.FeedMouseButton(MouseButton::Left, false);
        Run(0.3);
        EXPECT_THAT(TakeNotes(), Not(Contains("click")));
    }
    Tap("B");
    EXPECT_THAT(TakeNotes(), Contains("click")) << "the next press clicks as usual";
}

TEST_F(ControlsTest, ADragAcrossAButtonScrollsItsList) {
    LoadUI(
        R"([{"name": "List", "rect": {"size": 400}, "components": {"ScrollView": {"content": "Rows", "inertia": false}},
                "children": [{"name": "Rows", "rect": {"anchor": "top", "size": [400, 2000]}, "children": [
                    {"name": "B", "rect": {"anchor": "top", "size": 400}, "components": {"Image": {}, "BaseButton": {}}},
                    {"name": "Far", "rect": {"anchor": "top", "position": [0, -800]}}]}]}])");
    ScrollView& list = Get<ScrollView>("List");
    Get<BaseButton>("B").onClick.Add(Noting("click"));
    // A finger that strays by 19 still clicks, while one that moves by 120 scrolls and must not.
    // The limit between a tap and a drag has to stay between these two.
    Drag("B", {0, 19});
    EXPECT_THAT(TakeNotes(), Contains("click"));
    Drag("B", {0, 120});
    EXPECT_THAT(TakeNotes(), Not(Contains("click")));
    // The rows are 2000 high in a view of 400, which leaves 1600 to scroll. The whole 120 would
    // give 1 - 120 / 1600 = 0.925; the bound of 0.96 asks for 64 only, which leaves room for what
    // is used up before the drag takes hold. Without inertia nothing moves on after the release.
    EXPECT_LT(list.VerticalNormalizedPosition(), 0.96);

    UIScrollUtils::ScrollToTop(list, RectOf(Object("Far")), 0.2f);
    Run(0.3);
    // "Far" lies 800 below the top of the rows, and 800 of the 1600 that can be scrolled is 0.5.
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.5, 1e-3);
}

TEST_F(ControlsTest, AScrollToASectionPassesItAndComesBack) {
    LoadUI(
        R"([{"name": "List", "rect": {"size": 400}, "components": {"ScrollView": {"content": "Rows", "inertia": false}},
                "children": [{"name": "Rows", "rect": {"anchor": "top", "size": [400, 2000]}, "children": [
                    {"name": "Far", "rect": {"anchor": "top", "position": [0, -800]}}]}]}])");
    ScrollView& list = Get<ScrollView>("List");
    ASSERT_NEAR(list.VerticalNormalizedPosition(), 1, 1e-3);
    // As a shop's tab scrolls to its section: the target lies at 0.5, and the back ease overshoots by a tenth.
    UIScrollUtils::ScrollToTop(list, RectOf(Object("Far")), 0.5f);
    // `reachedAt` starts below zero to mean "not yet", so that only the first arrival counts and
    // the way back over the target does not overwrite it.
    float lowest = 1, lowestAt = 0, reachedAt = -1;
    for (int frame = 1; frame <= 30; ++frame) {
        Frames();
        const float at = list.VerticalNormalizedPosition(), second = frame * Clock::kFixedStep;
        if (at < lowest) std::tie(lowest, lowestAt) = std::pair(at, second);
        if (reachedAt < 0 && at <= 0.5f + 1e-3f) reachedAt = second;
    }
    // A standard back ease first meets its target at about 37% of its time and is farthest past it
    // at about 58%: of 0.5 s that is 0.185 s and 0.29 s. The way is 0.5 long, from 1 to 0.5, so a
    // tenth too far is 0.05, which makes the lowest point 0.45.
    EXPECT_NEAR(reachedAt, 0.19f, 0.03f);
    EXPECT_NEAR(lowest, 0.45f, 0.005f) << "past the target";
    EXPECT_NEAR(lowestAt, 0.3f, 0.03f);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.5, 1e-3) << "and back on it at the end";
}

TEST_F(ControlsTest, AHeldBuyButtonRepeatsFasterUntilTheMoneyRunsOut) {
    LoadUI(R"([{"name": "B", "rect": {}, "components": {"Image": {}, "BuyButtonRepeatable": {}}}])");
    auto& button = Get<BuyButtonRepeatable>("B");
    const auto price = std::make_shared<TestBuyButtonModel>();
    FromJson(*price, Json::Parse(R"({"resourcesCost": [{"Amount": 5, "HasEnough": true}]})"));
    button.SetData(price);
    int bought = 0, refused = 0;
    // The count goes up before it is compared, so the seventh purchase still leaves enough and the
    // eighth is the last that can be paid.
    button.onClick.Add([&] { price->resourcesCost[0]->hasEnough = ++bought < 8; });
    button.SetNoResourcesAction([&] { ++refused; });
    Run(1);
    TouchDown(ScreenPointOf("B"));
    Run(0.45);
    // One purchase in the first 0.45 s, then seven more within the next 1.5 s, which is less than
    // 0.22 s for each on average.
    EXPECT_EQ(bought, 1);
    Run(1.5);
    TouchUp(ScreenPointOf("B"));
    Run(1);
    // The extra parentheses keep the macro from splitting the array at its comma.
    EXPECT_THAT((std::array{bought, refused}), ElementsAre(8, 2));
}

// A held repeat button buys on while the mouse rests on it. Its press ends when the release is swallowed by a lock that
// came meanwhile, say a menu that opened, and when the mouse leaves the window.
TEST_F(ControlsTest, AHeldRepeatButtonStopsWhenALockSwallowsItsReleaseOrTheMouseLeavesTheWindow) {
    GetTypes().Add<Core::FilteredInputModule>();
    LoadUI(R"([{"name": "Events", "components": {"FilteredInputModule": {}}},
               {"name": "B", "rect": {"size": 100}, "components": {"Image": {}, "BuyButtonRepeatable": {}}}])");
    auto& filter = Get<Core::FilteredInputModule>("Events");
    auto& button = Get<BuyButtonRepeatable>("B");
    const auto price = std::make_shared<TestBuyButtonModel>();
    FromJson(*price, Json::Parse(R"({"resourcesCost": [{"Amount": 5, "HasEnough": true}]})"));
    button.SetData(price);
    int bought = 0;
    button.onClick.Add([&] { ++bought; });
    Input& mouse = GetModule<Input>();
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "a lock swallows the release" : "the mouse leaves the window");
        mouse.FeedMouseMove(ScreenPointOf("B"));
        mouse.FeedMouseButton(MouseButton::Left, true);
        Run(1);
        // A second of holding buys at least twice. This makes the two quiet seconds further down
        // telling: a press that went on would have bought again by then.
        ASSERT_GE(bought, 2);
        if (locked) {
            // The lock has to be there before the release is fed, so that the release is the event
            // it swallows. The button must then stop without having been told.
            filter.Lock();
            mouse.FeedMouseButton(MouseButton::Left, false);
        } else {
            mouse.FeedMouseLeave();
        }
        Frames();
        // Counted only after a frame has run, so that the button has had the chance to notice the
        // lock or the leaving.
        const int before = bought;
        Run(2);
        EXPECT_EQ(bought, before);
        EXPECT_FALSE(button.IsPressedDown());
        filter.Unlock();
        mouse.FeedMouseButton(MouseButton::Left, false);
        mouse.FeedMouseMove(ScreenPointOf("B"));
        Run(1);
        EXPECT_EQ(bought, before) << "the release after the unlock, or coming back, buys nothing";
        bought = 0;
    }
}

// Selecting takes 0.2 s and unselecting no time. That span is what the test below needs: it keeps
// a switch under way while further taps arrive.
class PlainTab : public TabButton {
    Tween SelectInternal() override { return Tween::Sequence().AppendInterval(0.2f); }
    Tween UnselectInternal() override { return Tween::Sequence(); }
};

TEST_F(ControlsTest, TabsIgnoreClicksDuringASwitch) {
    GetTypes().Add<PlainTab>();
    LoadUI(R"([{"each": [-150, 0, 150], "name": "Tab${index}", "rect": {"position": ["$item", 0]},
                "components": {"Image": {}, "PlainTab": {}}}])",
           R"("TabButtonsGroup": {})");
    auto& group = Get<TabButtonsGroup>("UI");
    group.Initialize();
    group.SelectInstantly(0);
    std::vector<int> selected;
    // Added after the first selection, so the list holds only what the taps bring about.
    group.onTabSelected.Add([&](int index) { selected.push_back(index); });
    // A tap takes two frames, so Tab1 is tapped while the 0.2 s of Tab2's selection still run, and
    // that tap is dropped. Tab0 is selected already, and tapping it gives no notice either.
    for (const char* tab : {"Tab0", "Tab2", "Tab1"}) Tap(tab);
    Run(0.3);
    EXPECT_THAT(selected, ElementsAre(2));
    EXPECT_EQ(group.CurrentTabButton(), &Get<PlainTab>("Tab2"));
    EXPECT_FALSE(Get<PlainTab>("Tab0").IsSelected());

    // An instant selection does not wait for a switch under way as a click would have to: it wins
    // over the one to Tab1 that has just begun.
    Tap("Tab1");
    group.SelectInstantly(0);
    Run(0.3);
    EXPECT_EQ(group.CurrentTabButton(), &Get<PlainTab>("Tab0"));
    group.Dispose();
    group.Initialize();
    // A group that is disposed and initialized again forgets its selection, so its user has to
    // select a tab anew.
    EXPECT_EQ(group.CurrentTabButton(), nullptr);
}

TEST_F(ControlsTest, AToggleFlipsOnAClickAndPulsesNoMoreOftenThanAllowed) {
    LoadUI(R"([{"name": "T", "rect": {}, "components": {"ToggleButton": {"_onContent": "On", "_offContent": "Off",
                    "_onBackgroundImage": "On", "_offBackgroundImage": "Off"}},
                "children": [{"each": ["On", "Off"], "name": "$item", "rect": {}, "components": {"Image": {}}}]}])");
    auto& toggle = Get<ToggleButton>("T");
    std::vector<bool> changes;
    toggle.OnValueChanged.Add([&](bool isOn) { changes.push_back(isOn); });
    // Initialized twice to show that this does not hook up the click twice: one tap would then
    // flip the toggle there and back.
    toggle.Initialize();
    toggle.Initialize();
    toggle.UpdateSwitch(true);
    Run(0.3);
    Tap("T");
    EXPECT_TRUE(Object("Off").IsActiveSelf() && !Object("On").IsActiveSelf());
    HapticsSystem::HeavyFeedback();
    EXPECT_EQ(GetModule<Haptics>().LastConstant(), 6);

    HapticsSystem::ToogleVibration(false);
    Run(0.3);
    Tap("T");
    // Only the two taps are reported. Setting the switch to true from code changes what shows but
    // raises no notice, so the first change is to false.
    EXPECT_THAT(changes, ElementsAre(false, true));
    // The count stays at one in spite of the heavy feedback right after the first tap, and of the
    // second tap, which comes when vibration is off.
    EXPECT_EQ(GetModule<Haptics>().PulseCount(), 1);
}

TEST_F(ControlsTest, ABuyButtonShowsItsPriceAndRefusesWhatCannotBePaid) {
    LoadUI(R"([{"name": "B", "rect": {}, "components": {"Image": {}, "BuyButton": {
                    "_resourceWidgets": ["First", "Second"], "_playCustomSound": true, "_soundName": "till"}},
                "children": [{"each": ["First", "Second"], "name": "$item", "rect": {},
                              "components": {"Label": {}, "ResourceWidget": {"_resourceAmountLabel": "."}}}]}])");
    auto& button = Get<BuyButton>("B");
    const auto price = std::make_shared<TestBuyButtonModel>();
    FromJson(*price, Json::Parse(R"({"resourcesCost": [{"Amount": 25}]})"));
    button.SetData(price);
    button.onClick.Add(Noting("bought"));
    button.SetNoResourcesAction(Noting("refused"));
    EXPECT_EQ(Get<Label>("First").Text(), "25");
    // There is one cost for two widgets, and the widget left over is hidden instead of showing an
    // empty price.
    EXPECT_FALSE(Object("Second").IsActiveSelf());
    Tap("B");
    // The button holds on to the model itself, so the change counts at the next tap without
    // another SetData().
    price->resourcesCost[0]->hasEnough = true;
    Tap("B");
    // The custom sound goes with a purchase only: the refused tap plays the usual one.
    EXPECT_THAT(TakeNotes(), ElementsAre("sound", "refused", "till", "bought"));
}

TEST_F(ControlsTest, AJoystickDisabledWhileItFadesStaysInvisible) {
    LoadUI(R"([{"name": "Area", "rect": {"anchor": "stretch"}, "components": {"TouchArea": {},
        "JoystickPositionBehaviour": {"_joystick": "Ring", "_handle": "Stick", "_joystickCanvasGroup": "Ring",
                                      "_onReleasedVisibilityAnimation": "Ring"}},
        "children": [{"name": "Ring", "rect": {}, "components": {"CanvasGroup": {}, "FadeUIAnimation": {"_content": "."}},
                      "children": [{"name": "Stick", "rect": {}, "components": {"JoystickHandle": {}}}]}]}])");
    Tap({100, 500});
    // Disabled directly after the tap, while the ring may still be fading. The 0.6 s that follow
    // give a fade left running the time to write its own alpha, which would show in the check.
    Get<JoystickPositionBehaviour>("Area").SetEnableJoystick(false);
    Run(0.6);
    EXPECT_EQ(Get<CanvasGroup>("Ring").Alpha(), 0);
}

class JoystickTest : public UITest {
protected:
    JoystickTest() {
        LoadUI(R"([{"name": "Area", "rect": {"anchor": "stretch"}, "components": {"TouchArea": {},
            "JoystickPositionBehaviour": {"_joystick": "Ring", "_handle": "Stick", "_joystickCanvasGroup": "Ring"}},
            "children": [{"name": "Ring", "rect": {"size": 100, "position": [0, -300]}, "components": {"CanvasGroup": {}},
                          "children": [{"name": "Stick", "rect": {}, "components": {"JoystickHandle": {}}}]}]}])");
    }
    static Vec2 Move() { return GetModule<InputActions>().Move(); }
    static Vec2 Ring() { return Object("Ring").GetTransform().Position(); }
};

TEST_F(JoystickTest, AppearsUnderTheFingerFollowsItAndLetsGo) {
    // Read before the first touch, because the ring then moves under the finger and has to return
    // here in the end.
    const Vec2 rest = Ring();
    TouchDown({100, 500});
    TouchMove({125, 500});
    EXPECT_EQ(Ring(), Vec2(100, 500));
    // The ring is 100 wide, so its radius is 50, and a finger 25 from the centre gives half the
    // full movement.
    EXPECT_NEAR(Move().x, 0.5, 1e-4);
    TouchMove({250, 500});
    Run(0.5);
    // At 250 the finger is 150 from the centre, beyond the radius, so the ring is drawn after it
    // until it trails by exactly 50, at 200. The movement stays capped at 1.
    EXPECT_NEAR(Ring().x, 200, 0.1);
    EXPECT_NEAR(Move().x, 1, 1e-4);

    Get<JoystickPositionBehaviour>("Area").SetEnableJoystick(false);
    // The finger is still down when the joystick is disabled, and its further movement must have
    // no effect.
    TouchMove({300, 500});
    EXPECT_EQ(Move(), Vec2(0));
    EXPECT_EQ(Ring(), rest);
}

TEST_F(JoystickTest, PassesPressesOnToTheWorldUntilTheFingerLeavesIt) {
    // Loaded additively, so that the joystick's area stays and still covers the whole screen. The
    // sign stands at the origin straight ahead of the camera, which puts it in the middle of the
    // screen, under that area.
    Load(R"([{"name": "Eye", "at": [0, 0, -10], "components": {"Camera": {}}},
             {"name": "Sign", "layer": "WorldUI", "scale": 0.01, "rect": {},
              "components": {"Canvas": {"space": "World"}, "Image": {}, "BaseButton": {"_animateOnClick": false}}}])",
         LoadMode::Additive);
    Frames();
    Get<BaseButton>("Sign").onClick.Add(Noting("click"));
    Get<JoystickPositionBehaviour>("Area").onPointerDown.Add(Noting("joystick"));
    Tap({270, 480});
    // The joystick gives no notice for the tap: the sign gets the press to itself. In the drag
    // below the finger leaves the sign, and then the joystick takes over and the sign must not
    // click.
    EXPECT_THAT(TakeNotes(), ElementsAre("sound", "click"));
    Drag({270, 480}, {270, 100});
    EXPECT_THAT(TakeNotes(), ElementsAre("joystick"));
}

}  // namespace
}  // namespace Norvane::Testing
