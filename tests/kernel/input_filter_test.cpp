/*
 * Drives a menu of two buttons with simulated touches and mouse events and checks which clicks the
 * input module lets through. The fixture gathers the buttons' clicks and the module's two touch
 * callbacks in one list, so the tests check their order as well as their presence. A test sets the
 * filter or the lock on the shared module, sends input, and then compares the whole list.
 */
#include "kernel/input/filtered_input_module.h"
#include "platform/canvas/controls.h"
#include "platform/platform_types.h"
#include "support/engine_test.h"
#include "support/touch.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

class Hovers : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { log += "enter "; }
    void OnPointerExit(PointerEventData&) override { log += "exit "; }
    std::string log;
};

class InputFilterTest : public EngineTest {
protected:
    InputFilterTest() {
        RegisterPlatformTypes(GetTypes());
        // Both types have to be registered before Load, because the scene text names them as
        // components.
        GetTypes().Add<FilteredInputModule, DIEventSystemInstaller>();
        Scene& scene = Load(R"([
            {"name": "Events", "components": {"FilteredInputModule": {}, "DIEventSystemInstaller": {"inputModule": "."}}},
            {"name": "Menu", "rect": {}, "components": {"Canvas": {}}, "children": [
                {"name": "Buy", "rect": {"position": [0, 100], "size": [80, 80]}, "components": {"TouchArea": {}, "Button": {}}},
                {"name": "Sell", "rect": {"position": [0, -100], "size": [80, 80]}, "components": {"TouchArea": {}, "Button": {}}}]}])");
        input = &scene.GetContainer().Resolve<FilteredInputModule>();
        input->onTouchHandled = [this] { seen.emplace_back("handled"); };
        input->onTouchUnhandled = [this] { seen.emplace_back("unhandled"); };
        // The lambda copies the pointer, and the literal it points to outlives the loop, so a
        // click long after still reads a valid name.
        for (const char* name : {"Buy", "Sell"})
            Get<Button>(name).onClick.Add([this, name] { seen.emplace_back(name); });
        Frames();
    }

    FilteredInputModule* input;
    std::vector<std::string> seen;
};

TEST_F(InputFilterTest, OnlyTheNamedObjectsAreClicked) {
    input->clickableObject = "Buy";
    Tap("Sell");
    // A point on neither button is told as unhandled, just like a button that the filter blocks.
    Tap(Vec2(5, 5));
    Tap("Buy");
    // A name in this list gets its click but neither callback, even while clickableObject names
    // the other button: the last tap adds just Sell to the log.
    input->clickableWithoutCallbackObjects = {"Sell"};
    Tap("Sell");
    EXPECT_THAT(seen, ElementsAre("unhandled", "unhandled", "Buy", "handled", "Sell"));
}

TEST_F(InputFilterTest, AClickThatLocksTheInputStillCountsAsHandled) {
    // The lock is taken inside the click, before the module tells its callback. The first tap
    // still ends in handled; the second meets the lock and logs unhandled without a click.
    Get<Button>("Buy").onClick.Add([this] { input->Lock(); });
    Tap("Buy");
    Tap("Buy");
    EXPECT_THAT(seen, ElementsAre("Buy", "handled", "unhandled"));
}

// A click goes to what was pressed, and only when it is released over that: with or without a filter, a press on one
// button and a release over the other click neither, and tell neither callback.
TEST_F(InputFilterTest, APressOnOneButtonAndAReleaseOverAnotherClickNeither) {
    Input& mouse = GetModule<Input>();
    for (const std::optional<std::string>& filter :
         {std::optional<std::string>(), std::optional<std::string>("Sell")}) {
        input->clickableObject = filter;
        SCOPED_TRACE(filter ? "filtered to the second" : "no filter");
        // The gesture is made by touch and then again by mouse, so both kinds of input have to
        // refuse it.
        TouchDown(ScreenPointOf("Buy"));
        TouchMove(ScreenPointOf("Sell"));
        TouchUp(ScreenPointOf("Sell"));
        mouse.FeedMouseMove(ScreenPointOf("Buy"));
        mouse.FeedMouseButton(MouseButton::Left, true);
        Frames(2);
        mouse.FeedMouseMove(ScreenPointOf("Sell"));
        Frames();
        mouse.FeedMouseButton(MouseButton::Left, false);
        Frames(2);
        EXPECT_THAT(seen, testing::IsEmpty());
        // A failed EXPECT does not end the loop, so the log is emptied to keep one filter's
        // entries out of the next round.
        seen.clear();
    }
}

TEST_F(InputFilterTest, LocksSwallowAPendingReleaseAndDoNotNest) {
    TouchDown(ScreenPointOf("Buy"));
    input->Lock();
    input->Lock();
    // The press came before the lock but its release comes during it: Buy is not clicked, and the
    // log gets unhandled.
    TouchUp(ScreenPointOf("Buy"));
    // One Unlock undoes both Lock calls, so the next tap clicks Sell.
    input->Unlock();
    Tap("Sell");
    // An empty name differs from no name: the filter counts as off, yet the last tap ends as
    // unhandled and adds no second Sell.
    input->clickableObject = "";
    EXPECT_FALSE(input->IsFilterEnabled());
    Tap("Sell");
    EXPECT_THAT(seen, ElementsAre("unhandled", "Sell", "handled", "unhandled"));
}

TEST_F(InputFilterTest, TheMouseHoversThroughALockAndWakesTheModule) {
    const std::string& hovers = Object("Buy").AddComponent<Hovers>().log;
    Input& mouse = GetModule<Input>();
    input->Lock();
    mouse.FeedMouseMove(ScreenPointOf("Sell"));
    Frames();
    mouse.FeedMouseMove(ScreenPointOf("Buy"));
    Frames();
    // The pointer moved in the frame just run, so the module asks to be activated; one frame
    // without movement takes that back.
    EXPECT_TRUE(input->ShouldActivateModule());
    Frames();
    EXPECT_FALSE(input->ShouldActivateModule());
    EXPECT_EQ(hovers, "enter ");

    // Press and release are fed with no frame between them, and under the lock they add a single
    // unhandled.
    mouse.FeedMouseButton(MouseButton::Left, true);
    mouse.FeedMouseButton(MouseButton::Left, false);
    Frames(2);
    mouse.FeedMouseMove(ScreenPointOf("Sell"));
    Frames();
    EXPECT_EQ(hovers, "enter exit ");
    EXPECT_THAT(seen, ElementsAre("unhandled"));
}

}  // namespace
}  // namespace Norvane::Testing
