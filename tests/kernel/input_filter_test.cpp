#include "kernel/input/filtered_input_module.h"
#include "platform/canvas/controls.h"
#include "platform/platform_types.h"
#include "support/engine_test.h"
#include "support/touch.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

class InputFilterTest : public EngineTest {
protected:
    InputFilterTest() {
        RegisterPlatformTypes(GetTypes());
        GetTypes().Add<FilteredInputModule, DIEventSystemInstaller>();
        Scene& scene = Load(R"([
            {"name": "Events", "components": {"FilteredInputModule": {}, "DIEventSystemInstaller": {"inputModule": "."}}},
            {"name": "Menu", "rect": {}, "components": {"Canvas": {}}, "children": [
                {"name": "Buy", "rect": {"position": [0, 100], "size": [80, 80]}, "components": {"TouchArea": {}, "Button": {}}},
                {"name": "Sell", "rect": {"position": [0, -100], "size": [80, 80]}, "components": {"TouchArea": {}, "Button": {}}}]}])");
        input = &scene.GetContainer().Resolve<FilteredInputModule>();
        input->onTouchHandled = [this] { seen.emplace_back("handled"); };
        input->onTouchUnhandled = [this] { seen.emplace_back("unhandled"); };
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
    Tap(Vec2(5, 5));
    Tap("Buy");
    input->clickableWithoutCallbackObjects = {"Sell"};
    Tap("Sell");
    EXPECT_THAT(seen, ElementsAre("unhandled", "unhandled", "Buy", "handled", "Sell"));
}

TEST_F(InputFilterTest, AClickThatLocksTheInputStillCountsAsHandled) {
    Get<Button>("Buy").onClick.Add([this] { input->Lock(); });
    Tap("Buy");
    Tap("Buy");
    EXPECT_THAT(seen, ElementsAre("Buy", "handled", "unhandled"));
}

TEST_F(InputFilterTest, LocksSwallowAPendingReleaseAndDoNotNest) {
    TouchDown(ScreenPointOf("Buy"));
    input->Lock();
    input->Lock();
    TouchUp(ScreenPointOf("Buy"));
    input->Unlock();
    Tap("Sell");
    input->clickableObject = "";
    EXPECT_FALSE(input->IsFilterEnabled());
    Tap("Sell");
    EXPECT_THAT(seen, ElementsAre("unhandled", "Sell", "handled", "unhandled"));
}

}  // namespace
}  // namespace Norvane::Testing
