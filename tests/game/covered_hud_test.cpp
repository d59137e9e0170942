// The buttons of the heads-up screen while a menu that leaves them in sight lies over it.
#include "support/drawn_alpha.h"
#include "support/market_test.h"
#include "ui_framework/buttons/buttons.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::IsEmpty;
using testing::IsSupersetOf;

class CoveredHudTest : public MarketTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MarketTest::SetUp());
        LeaveTheBuildingsOutOfSight();
        Run(0.5);
    }
    static SceneObject& Hud() { return dynamic_cast<Component&>(Require(Ui().MainMenu())).GetObject(); }
    /// The buttons of the HUD that show and look as if a tap would do something.
    static Ids LookLive() {
        Ids live;
        for (UI::BaseButton* button : Hud().GetComponentsInChildren<UI::BaseButton>()) {
            if (button->Interactable() && DrawnAlpha(button->GetObject()) > 0.9f)
                live.push_back(button->GetObject().Name());
        }
        return live;
    }
    void OpenTheBench() {
        WalkTo(0, 2.4f);
        Run(2);
        ASSERT_EQ(Top(), "UPGRADES");
    }
};
INSTANTIATE_TEST_SUITE_P(, CoveredHudTest, testing::Values("en"));

// The bench's menu leaves the HUD in sight, and the stick within reach, but the HUD has no focus under it.
TEST_P(CoveredHudTest, UnderTheBenchsMenuTheHudsButtonsLookAsleepAndWakeWhenItCloses) {
    const Ids awake = LookLive();
    ASSERT_THAT(awake, IsSupersetOf({"ShopButton", "SettingsButton", "CompassButton"}));

    ASSERT_NO_FATAL_FAILURE(OpenTheBench());
    EXPECT_THAT(LookLive(), IsEmpty()) << "no tap reaches them while the bench's menu is on top";
    Tap("ShopButton");
    Run(1);
    EXPECT_EQ(Top(), "UPGRADES");

    WalkTo(3, 0);
    Run(2);
    ASSERT_EQ(Top(), "MAIN_MENU");
    EXPECT_EQ(LookLive(), awake);
    Press("ShopButton");
    EXPECT_EQ(Top(), "SHOP");
    Press("CloseButton");
    EXPECT_EQ(LookLive(), awake) << "a menu that hides its backdrop over them gives them back too";

    // A camera shot takes every menu away at once, the covered HUD among them, and brings the HUD back awake.
    ASSERT_NO_FATAL_FAILURE(OpenTheBench());
    StartDetached(Ui().HideAllInstantly());
    Run(1);
    Ui().ShowMainMenu();
    Run(1);
    ASSERT_EQ(Top(), "MAIN_MENU");
    EXPECT_EQ(LookLive(), awake);
}

}  // namespace
}  // namespace Norvane::Testing
