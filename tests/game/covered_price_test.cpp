// A tutorial's hand over an upgrade's buy button: the finger taps the button low on its face, and the hand hangs below
// it, so that the price that the player is asked to pay is read above them.
#include "game/contracts/menu_constants.h"
#include "game/contracts/menus.h"
#include "game/contracts/world_signs.h"
#include "game/progression/guidance/tutorial_controller.h"
#include "game/ui/game/drawn_pieces.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "support/guided_city_test.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class CoveredPriceTest : public GuidedCityTest {
protected:
    /// Opens the tutorial's gate, and sits through its shots.
    void Begin(std::string_view id) {
        SetStatistic(id);
        ASSERT_TRUE(Get<ITutorialController>(id).IsRunning());
        ASSERT_TRUE(RunUntil(IsShotPlaying));
        ASSERT_TRUE(RunUntil(HasControl, 15));
    }
    void OpenUpgrades(const char* type) {
        Require(Ui().FindController<IUpgradesMenuController>(MenuConstants::UPGRADES)).SetData(std::nullopt, type);
        Ui().ShowMenu(MenuConstants::UPGRADES);
        Run(1.5);
    }
    static Rect DrawnOf(const SceneObject& object) { return DrawnCover(Require(AsRect(&object.GetTransform()))); }
    /// The coin and the figures of the price as drawn: the label's box is as tall as the face, its figures only as
    /// tall as its font.
    static Rect PriceOf(const SceneObject& button) {
        const Label& label = Require(button.GetComponentInChildren<Label>());
        const RectTransform& rect = Require(AsRect(&label.GetTransform()));
        const Rect box = DrawnCover(rect);
        const float half = label.FittedFontSize() * box.Size().y / rect.LocalRect().Size().y / 2;
        const Rect figures{{box.min.x, box.Center().y - half}, {box.max.x, box.Center().y + half}};
        const Rect coin = DrawnOf(Require(Require(label.GetTransform().Parent()).Find("Icon")).GetObject());
        return {glm::min(figures.min, coin.min), glm::max(figures.max, coin.max)};
    }
};

/// The hand of the first upgrade's tutorial, as it taps: its finger lies on the buy button, well below the price, and
/// the hand hangs below the finger.
TEST_F(CoveredPriceTest, TheTutorialsHandTapsTheBuyButtonBelowItsPrice) {
    Play();
    Give("money", 120);
    Begin("UPGRADE_TOOL");
    OpenUpgrades(MenuConstants::UPGRADES_TYPE_FARMING_TOOLS);
    const SceneObject& pointer = Object("ScreenPointer");
    ASSERT_TRUE(pointer.IsActiveSelf() && pointer.RequireComponent<Animator>().GetBool("IsVisible"));
    const SceneObject& button = Object("Buy_PLAYER_AXE");
    const Rect face = DrawnOf(button);
    const Rect price = PriceOf(button);
    const float scale = Runtime::Current().ScreenSize().y / 960;
    for (int look = 0; look < 6; ++look) {
        Frames(7);
        const Vec2 finger(pointer.GetTransform().Position());
        const Rect hand = DrawnOf(Require(pointer.GetTransform().Find("Hand")).GetObject());
        const std::string at = fmt::format("look {}: the finger at {:.0f},{:.0f}, the hand {}, the price {}", look,
                                           finger.x, finger.y, Describe(hand), Describe(price));
        EXPECT_TRUE(finger.x > face.min.x && finger.x < face.max.x && finger.y > face.min.y && finger.y < face.max.y)
            << at << ": the finger is off the button " << Describe(face);
        // The tip of the finger is drawn a few pixels over its point, and the hand hangs below it.
        EXPECT_GE(price.min.y - finger.y, 8 * scale) << at << ": the finger is not well below the price";
        EXPECT_LT(hand.min.y, finger.y) << at << ": the hand does not hang below the finger";
    }
}

}  // namespace
}  // namespace Norvane::Testing
