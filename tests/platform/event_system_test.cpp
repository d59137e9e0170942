/*
 * Checks the path from raw input to scene objects: touches, mouse moves, buttons, the wheel, text
 * and keys go in, frames are run, and then handlers, controls or actions show what reached them.
 * Where the frames fall between two inputs matters, since a press and its release may share a
 * frame or not. The pointer tests compare an ordered log, the ray test compares lists of hits, and
 * the scrolling and control tests work on the shared style_kit scene.
 */
#include "platform/input/event_system.h"

#include "platform/canvas/controls.h"
#include "platform/input/input_actions.h"
#include "support/engine_test.h"
#include "support/touch.h"

namespace Norvane::Testing {
namespace {

// Writes one word per pointer event into a single string, so one comparison checks the order
// across the handlers as well as their number. Each word ends in a space, and so do the expected
// strings.
class PointerLog : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData&) override { _log += "enter "; }
    void OnPointerExit(PointerEventData&) override { _log += "exit "; }
    void OnPointerDown(PointerEventData&) override { _log += "down "; }
    void OnPointerUp(PointerEventData&) override { _log += "up "; }
    void OnPointerClick(PointerEventData& event) override { _log += fmt::format("click{} ", event.clickCount); }
    // Hands over the log and leaves it empty, so each expectation covers only what came since the
    // one before.
    std::string Take() { return std::exchange(_log, {}); }

private:
    std::string _log;
};

class EventSystemTest : public EngineTest {
protected:
    void ShowKit() {
        GetScenes().Load("style_kit");
        Frames();
    }
    static Input& Raw() { return GetModule<Input>(); }
};

TEST_F(EventSystemTest, PointerEventsGoToTheNearestHandlerUpwards) {
    Load(R"([{"template": "ui/kit/screen", "children": [
              {"name": "Box", "rect": {}, "children": [{"name": "Inner", "rect": {}, "components": {"Image": {}}}]}]}])");
    // The image that a ray can hit is on Inner, while the log sits on its parent, so an event is
    // logged only if it climbs from the object hit to the nearest handler above.
    PointerLog& log = Object("Box").AddComponent<PointerLog>();
    const Vec2 middle = ScreenPointOf("Inner");
    Tap(middle);
    Tap(middle);
    // A finger is over something only while it touches, so each tap brings its own enter and exit.
    // The click count still runs on from the first tap to the second.
    EXPECT_EQ(log.Take(), "enter down up click1 exit enter down up click2 exit ");

    // The finger slides off before it lifts: the exit comes first, the object pressed still gets
    // its up, and there is no click.
    Drag(middle, {5, 5});
    EXPECT_EQ(log.Take(), "enter down exit up ");

    TouchDown(middle);
    // Losing focus ends a held touch with up and exit but no click, so nothing stays pressed.
    runtime->SetFocused(false);
    Frames();
    EXPECT_EQ(log.Take(), "enter down up exit ");

    // The mouse hovers, held or not, and a click within one frame is not lost. Unlike a finger, it stays over what
    // it was released on. The other buttons hover as the left one does, and leaving the window leaves everything.
    Run(1);
    Raw().FeedMouseMove(middle);
    Frames();
    EXPECT_EQ(log.Take(), "enter ");
    Raw().FeedMouseButton(MouseButton::Left, true);
    Raw().FeedMouseButton(MouseButton::Left, false);
    Frames(2);
    EXPECT_EQ(log.Take(), "down up click1 ");
    Raw().FeedMouseButton(MouseButton::Left, true);
    Frames();
    Raw().FeedMouseButton(MouseButton::Left, false);
    Frames();
    EXPECT_EQ(log.Take(), "down up click2 ");
    // The left button had counted to 2 and the right one starts at 1, so a click count does not
    // carry over from one button to another.
    Raw().FeedMouseButton(MouseButton::Right, true);
    Raw().FeedMouseButton(MouseButton::Right, false);
    Frames(2);
    EXPECT_EQ(log.Take(), "down up click1 ");
    Raw().FeedMouseMove({5, 5});
    Frames();
    EXPECT_EQ(log.Take(), "exit ");
    // Pressed outside and released over the box: it sees the pointer enter, but neither an up nor
    // a click, because the press was not its own.
    Raw().FeedMouseButton(MouseButton::Left, true);
    Frames();
    Raw().FeedMouseButton(MouseButton::Left, false);
    Raw().FeedMouseMove(middle);
    Frames(2);
    EXPECT_EQ(log.Take(), "enter ");
    // The reverse case: the press belongs to the box, so the up reaches it even though the pointer
    // has already left.
    Raw().FeedMouseButton(MouseButton::Left, true);
    Frames();
    Raw().FeedMouseMove({5, 5});
    Frames();
    Raw().FeedMouseButton(MouseButton::Left, false);
    Frames();
    EXPECT_EQ(log.Take(), "down exit up ");
    Raw().FeedMouseMove(middle);
    Frames();
    Raw().FeedMouseLeave();
    Frames(2);
    EXPECT_EQ(log.Take(), "enter exit ");
    Raw().FeedMouseMove(middle);
    Frames();
    EXPECT_EQ(log.Take(), "enter ");
    Raw().FeedMouseMove({5, 5});
    Frames();
    EXPECT_EQ(log.Take(), "exit ");

    // No expectation follows, as the move and the lift only have to get through after the pressed
    // object is destroyed under the finger.
    TouchDown(middle);
    Destroy(Object("Box"));
    TouchMove(middle + 30.0f);
    TouchUp(middle);
}

TEST_F(EventSystemTest, RaysRespectSortingGroupsMasksAndCutouts) {
    Load(R"([{"template": "ui/kit/screen", "children": [
              {"name": "Raised", "rect": {}, "components": {"Image": {}, "Canvas": {"overrideSorting": true, "sortingLayer": "UI", "sortingOrder": 1}}},
              {"name": "Sunk", "rect": {}, "components": {"Image": {}, "Canvas": {"overrideSorting": true, "sortingOrder": 9}}},
              {"name": "Parent", "rect": {}, "components": {"Image": {}}, "children": [{"name": "Child", "rect": {}, "components": {"Image": {}}}]},
              {"rect": {}, "components": {"CanvasGroup": {"blocksRaycasts": false}}, "children": [{"rect": {}, "components": {"Image": {}}}]},
              {"rect": {"position": [90, 0]}, "components": {"RectMask": {}}, "children": [{"rect": {"size": 400}, "components": {"Image": {}}}]},
              {"rect": {}, "components": {"Image": {}, "Canvas": {"enabled": false}}},
              {"rect": {}, "components": {"Label": {"text": "x"}}},
              {"name": "Hole", "rect": {}, "components": {"Cutout": {}}}]}])");
    Frames();
    std::vector<std::string> names;
    for (const RaycastResult& hit : GetModule<EventSystem>().RaycastAll({270, 480}))
        names.push_back(hit.object->Name());
    // The layer counts before the order: Raised leads with order 1 in "UI", and Sunk comes last in
    // spite of its 9. Child lies over its parent. The unnamed objects must add nothing: a group
    // that lets rays pass, a mask that clips its wide child away from this point, a disabled
    // canvas and a label.
    EXPECT_THAT(names, testing::ElementsAre("Raised", "Child", "Parent", "Sunk"));
    EXPECT_EQ(Get<Canvas>("Sunk").Raycast({270, 480}).size(), 1u);
    // A cutout works inside out: it was not among the hits at the middle, within its rect, yet it
    // catches a ray far outside it.
    EXPECT_EQ(GetModule<EventSystem>().Raycast({5, 5}).object, &Object("Hole"));
}

TEST_F(EventSystemTest, AListScrollsFromItsButtonsGlidesAndSpringsBack) {
    ShowKit();
    ScrollView& list = Get<ScrollView>("List");
    int clicks = 0;
    Get<Button>("Buy2").onClick.Add([&] { ++clicks; });
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1, 0.001f);
    EXPECT_FALSE(FindVisibleObject("Buy5"));

    // The drag starts on a button but belongs to the list around it, so the button loses its press
    // and does not click.
    Drag("Buy2", {0, 60});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Get<Button>("Buy2").IsPressed());
    // Positions run from 1 at the top to 0 at the bottom. The list has to glide at least 0.2
    // further after the release, and then come to a full stop rather than creep.
    const float released = list.VerticalNormalizedPosition();
    EXPECT_LT(released, 0.9f);
    Run(4);
    EXPECT_LT(list.VerticalNormalizedPosition(), released - 0.2f);
    EXPECT_EQ(list.Velocity(), Vec2(0));

    // Pulled beyond its end, the list goes below 0 for a while and then springs back to exactly
    // the end.
    Drag("List", {0, 400}, 30);
    EXPECT_LT(list.VerticalNormalizedPosition(), -0.1f);
    Run(2);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0, 0.001f);
    EXPECT_TRUE(FindVisibleObject("Row5/Buy5"));

    // The wheel goes to what is under the mouse, so the mouse has to be moved over the list first.
    Raw().FeedMouseMove(ScreenPointOf("List"));
    Raw().FeedWheel({0, 50});
    Frames();
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1, 0.001f);
    Tap("Buy2");
    EXPECT_EQ(clicks, 1);

    // The group sits on Upgrades, not on the button, and still keeps the tap from counting.
    Object("Upgrades").AddComponent<CanvasGroup>().SetInteractable(false);
    Tap("Buy2");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ControlsAnswerTouchesAndKeys) {
    ShowKit();
    Drag("Slider", {42, 0});
    EXPECT_NEAR(Get<Slider>("Slider").Value(), 0.75f, 0.001f);

    Tap("Music");
    EXPECT_TRUE(Get<Toggle>("Music").IsOn());
    EXPECT_TRUE(FindVisibleObject("Music/On"));

    Tap("Language");
    Tap("Español");
    EXPECT_EQ(Get<Dropdown>("Language").Value(), 1);
    // With the list of languages open, a tap elsewhere only closes it. The toggle under the finger
    // stays on, where a tap that got through would have switched it off.
    Tap("Language");
    Tap("Music");
    EXPECT_FALSE(Get<Dropdown>("Language").IsOpen());
    EXPECT_TRUE(Get<Toggle>("Music").IsOn());

    int backs = 0;
    GetModule<EventSystem>().backPressed.Add([&] { ++backs; });
    Tap("Nick");
    Raw().FeedText("Marañón");
    // A is also a movement key, and must not move anything while a text field has the focus.
    Raw().FeedKey(Key::A, true);
    Frames();
    EXPECT_EQ(GetModule<InputActions>().Move(), Vec2(0));
    PressKey(Key::Backspace);
    // The first Escape is used up by the focused field, which lets go of the focus. Only the
    // second, with no field focused, counts as going back.
    PressKey(Key::Escape);
    EXPECT_EQ(Get<InputField>("Nick").Text(), "Marañ");
    EXPECT_FALSE(Get<InputField>("Nick").IsFocused());
    EXPECT_EQ(backs, 0);
    PressKey(Key::Escape);
    EXPECT_EQ(backs, 1);
}

TEST_F(EventSystemTest, MoveTakesTheStickOrTheKeys) {
    InputActions& actions = GetModule<InputActions>();
    actions.SetStick({0.3f, 0});
    EXPECT_EQ(actions.ReadVector("Move"), Vec2(0.3f, 0));
    // One letter key and one arrow key add up to (-1, 1), which is brought to length 1, hence
    // 0.7071. The stick, still at 0.3, has no part in the result.
    Raw().FeedKey(Key::W, true);
    Raw().FeedKey(Key::Left, true);
    Frames();
    EXPECT_NEAR(glm::distance(actions.Move(), Vec2(-0.7071f, 0.7071f)), 0, 0.001f);
    // Losing focus drops the held keys, so the stick counts again although no key was released.
    // Its (0, -5) is cut to length 1.
    runtime->SetFocused(false);
    actions.SetStick({0, -5});
    Frames();
    EXPECT_EQ(actions.Move(), Vec2(0, -1));
}

}  // namespace
}  // namespace Norvane::Testing
