// A camera shot that the game starts by itself while a menu is open over the main menu: the offer that comes up at a
// start, or the panel of a bench that the player is buying from.
#include "game/contracts/menu_constants.h"
#include "game/contracts/menus.h"
#include "game/contracts/ui_system.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/tutorials.h"
#include "game/shell/farming/farming_tools.h"
#include "support/main_menu_test.h"
#include "support/market_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::ElementsAre;

/// Seconds from the offer being queued to the shot beginning: as the main menu makes way for it, as it comes in, and
/// once it is in.
class ShotOverTheStartOfferTest : public MainMenuTest, public testing::WithParamInterface<double> {
protected:
    /// With no tutorial running, which would hold the queue back.
    void QueueTheOffer() {
        auto& tutorials = Resolve<ITutorialsSystem>();
        tutorials.Disable();
        for (const auto& tutorial : tutorials.Tutorials()) {
            if (tutorial && tutorial->IsRunning()) tutorial->CompleteTutorial();
        }
        ASSERT_TRUE(RunUntil([] { return TopMenu() == MenuConstants::MAIN_MENU && Ui().Header().IsVisible(); }));
        auto& offer = Require(Ui().FindController<IOfferMenuController>(MenuConstants::OFFER));
        // The game queued it at the start already, behind the first tutorial.
        auto& queue = Resolve<IMenuQueueService>();
        queue.AddToQueue(offer.Id(), &offer, {}, {std::string("premium_noads")});
        queue.TryShowPopup();
    }
    /// A menu of the stack that is drawn, or on its way in.
    static bool AMenuIsDrawn() {
        return std::ranges::any_of(Ui().MenusInStack(), [](const IKestroMenuController* menu) {
            const auto& object = dynamic_cast<const Component&>(*menu).GetObject();
            return object.IsActiveInHierarchy() && (menu->View().IsVisible() || menu->View().IsTransitioning());
        });
    }
};

// Whenever the shot comes, the HUD is never gone with no menu drawn in its place and no shot playing, the offer is
// drawn and closes, and once it has closed the HUD is back.
TEST_P(ShotOverTheStartOfferTest, TheOfferStaysDrawnAndTheHudComesBack) {
    ASSERT_NO_FATAL_FAILURE(QueueTheOffer());
    Run(GetParam());
    bool shotEnded = false;
    Resolve<CameraPointsUseCases>().PlayCameraAnimation("VAN_CAMERA_POINT", 1, nullptr, [&] { shotEnded = true; });

    double bare = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Frames();
        const bool shot = !shotEnded || Resolve<CameraPointsUseCases>().IsAnyCameraTransitioning();
        if (!shot && !Ui().Header().IsVisible() && !AMenuIsDrawn()) bare += 1.0 / 60;
    }
    EXPECT_EQ(bare, 0) << "seconds with no HUD, no menu drawn and no shot playing";
    ASSERT_EQ(TopMenu(), MenuConstants::OFFER) << "the offer was closed without the player";
    EXPECT_TRUE(Ui().MenusInStack().front()->View().IsVisible());

    Ui().HideTopMostMenu();
    ASSERT_TRUE(RunUntil([&] { return shotEnded && !Resolve<CameraPointsUseCases>().IsAnyCameraTransitioning(); }, 10))
        << "the shot never played";
    Run(1);
    EXPECT_EQ(TopMenu(), MenuConstants::MAIN_MENU);
    EXPECT_TRUE(Ui().Header().IsVisible());
}

INSTANTIATE_TEST_SUITE_P(SecondsAfterTheOfferIsQueued, ShotOverTheStartOfferTest, testing::Values(0.0, 0.15, 1.0));

class ShotOverABenchTest : public MarketTest {};

// A shot that begins as the player taps a buy button of a bench's panel waits for the panel: the tap buys, the panel
// stays, and the shot plays once the player has left it.
TEST_P(ShotOverABenchTest, ATapOnABuyButtonAsAShotBeginsBuys) {
    GiveMoney(100);
    WalkTo(0, 2.4f);
    Run(2);
    ASSERT_EQ(Top(), MenuConstants::UPGRADES);
    const int level = Require(Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE")).Model().Level();

    bool shotEnded = false;
    Resolve<CameraPointsUseCases>().PlayCameraAnimation("NEW_PAD", 1, nullptr, [&] { shotEnded = true; });
    Frames();
    ASSERT_EQ(Top(), MenuConstants::UPGRADES) << "the shot closed the panel under the finger";
    Press("Buy_PLAYER_AXE");
    EXPECT_EQ(Money(), 90);
    EXPECT_EQ(Require(Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE")).Model().Level(), level + 1);
    EXPECT_EQ(Top(), MenuConstants::UPGRADES);
    Run(3);
    EXPECT_FALSE(shotEnded) << "the shot played over the open panel";

    Ui().HideTopMostMenu();
    EXPECT_TRUE(RunUntil([&] { return shotEnded; }, 5)) << "the shot never played";
    EXPECT_THAT(TakeErrors(), ElementsAre("#CAMERA POINTS# Cannot find camera point with id NEW_PAD"));
}

INSTANTIATE_TEST_SUITE_P(, ShotOverABenchTest, testing::Values("en"));

}  // namespace
}  // namespace Norvane::Testing
