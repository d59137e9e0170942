/*
 * Plays the building menu through its buttons and checks that the message bus announces one
 * creation and then one completion. Both subscriptions write into the same list, so the order of
 * the events is tested along with their number. They are connected after the tutorial is skipped
 * and before the menu opens.
 */
#include "app/template/list_menus.h"
#include "legacy/buildings/buildings_events_dispatcher.h"
#include "support/base_game_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

class BuildingEventsTest : public BaseGameTest {
protected:
    void SetUp() override {
        Start();
        Press("SkipButton");
    }
};

TEST_F(BuildingEventsTest, TheBuildingMenuHasNewAndFinishedBuildingsAnnounced) {
    std::vector<std::string> heard;
    const Connection created = Resolve<IMessageBus>().Connect<BuildingCreatedEvent>(
        [&](const BuildingCreatedEvent& event) { heard.push_back("new " + event.building->Id()); });
    const Connection finished = Resolve<IMessageBus>().Connect<BuildingFinishedEvent>(
        [&](const BuildingFinishedEvent& event) { heard.push_back("done " + event.building->Id()); });
    Run(3);
    EXPECT_THAT(heard, testing::IsEmpty()) << "nothing before the menu runs";

    Press("BuildingsButton");
    Press("TemplateDropdown");
    Press("MAIN_BUILDING");
    Press("CreateButton");
    EXPECT_TRUE(RunUntil([&] { return heard.size() == 2; }, 10));
    // The extra time lets a repeated announcement arrive, which would break the exact match below.
    Run(3);
    EXPECT_THAT(heard, ElementsAre("new MAIN_BUILDING", "done MAIN_BUILDING"));
}

}  // namespace
}  // namespace Norvane::Testing
