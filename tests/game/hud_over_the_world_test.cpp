// The parts of the HUD over what the player must see of the world: faded while it lies under them, and still awake.
#include "game/ui/game/hud_fade.h"
#include "game/ui/game/screen_layout.h"
#include "support/drawn_alpha.h"
#include "support/market_test.h"
#include "ui_framework/buttons/buttons.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

/// A pad's sign that stands where the test puts it on screen.
class PlacedSign : public Component, public IPadSign {
public:
    SceneObject& SignObject() const override { return GetObject(); }
    bool IsOnScreen() const override { return true; }
    Vec2 Tip() const override { return {area.Center().x, area.min.y}; }
    Vec2 HomeTip() const override { return home.value_or(Tip()); }
    Rect Area(bool /*withTopper*/) const override { return area; }
    void Carry(Transform* /*topper*/, Vec2 /*size*/, float /*gap*/, float /*depth*/) override {}
    Transform* Topper() const override { return nullptr; }
    void ShowTopper(bool /*shown*/) override {}
    float ShortReach() const override { return 0; }

    Rect area{};
    /// Where it would stand unmoved, where it has stepped aside; none where it stands there.
    std::optional<Vec2> home;
};

class HudOverTheWorldTest : public MarketTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MarketTest::SetUp());
        LeaveTheBuildingsOutOfSight();
        Run(0.5);
    }
    static const ScreenLayout& Layout() { return dynamic_cast<const ScreenLayout&>(Resolve<IScreenLayout>()); }
    static SceneObject& Hud() { return dynamic_cast<Component&>(Require(Ui().MainMenu())).GetObject(); }
    static SceneObject& Part(std::string_view name) { return Require(Shown(name, &Hud())); }
    /// Where the part of the HUD is drawn, as the layout measures it.
    static Rect DrawnAt(const SceneObject& part) {
        const auto& parts = Layout().CoverParts();
        const std::vector<Rect> drawn = Layout().Covered();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] && &parts[i]->GetObject() == &part) return drawn.at(i);
        }
        throw std::out_of_range(std::string(part.Name()) + " is not measured as a part of the HUD");
    }
    static bool Awake(const SceneObject& button) {
        return Require(button.GetComponent<UI::BaseButton>()).Interactable();
    }

    /// A sign that stands under the middle of the part.
    PlacedSign& SignUnder(const SceneObject& part) {
        SceneObject& object = SceneObject::Create("PlacedSign");
        auto& sign = object.AddComponent<PlacedSign>();
        const Rect under = DrawnAt(part);
        sign.area = {under.Center() - Vec2(10), under.Center() + Vec2(10)};
        Resolve<IScreenLayout>().AddSign(sign);
        return sign;
    }
    void TakeAway(PlacedSign& sign) {
        Resolve<IScreenLayout>().RemoveSign(sign);
        Destroy(&sign.GetObject());
    }
};
INSTANTIATE_TEST_SUITE_P(, HudOverTheWorldTest, testing::Values("en"));

constexpr float kFaded = HudFade::kOverTheWorldAlpha;

TEST_P(HudOverTheWorldTest, APartOverAPadsSignFadesStaysTappableAndComesBackOnceItHasGone) {
    SceneObject& shop = Part("ShopButton");
    SceneObject& settings = Part("SettingsButton");
    ASSERT_GT(DrawnAlpha(shop), 0.99f) << "nothing lies under the Shop button at the start";

    PlacedSign& sign = SignUnder(shop);
    Run(0.5);
    EXPECT_NEAR(DrawnAlpha(shop), kFaded, 0.01f) << "the Shop button over a pad's sign lets it show through";
    EXPECT_GT(DrawnAlpha(settings), 0.99f) << "a part with nothing under it stays clear to read";
    EXPECT_TRUE(Awake(shop));
    Press("ShopButton");
    EXPECT_EQ(Top(), "SHOP") << "a faded button still takes a tap";
    Press("CloseButton");
    ASSERT_EQ(Top(), "MAIN_MENU");
    Run(0.5);
    EXPECT_NEAR(DrawnAlpha(shop), kFaded, 0.01f) << "back on top, it fades again over what is still under it";

    TakeAway(sign);
    Run(0.5);
    EXPECT_GT(DrawnAlpha(shop), 0.99f) << "once the sign has gone, the button is drawn whole again";

    // A counter, which is no button, fades as well.
    const SceneObject& money = Require(FindVisibleObject("Money"));
    PlacedSign& underMoney = SignUnder(money);
    Run(0.5);
    EXPECT_NEAR(DrawnAlpha(money), kFaded, 0.01f) << "the coin counter over a pad's sign";
    TakeAway(underMoney);
    Run(0.5);
    ASSERT_GT(DrawnAlpha(money), 0.99f);

    // A sign that stepped down from under the counter, as it gives way to the HUD, is read where it went.
    PlacedSign& movedDown = SignUnder(money);
    movedDown.home = movedDown.Tip();
    const float down = movedDown.area.max.y - DrawnAt(money).min.y + 10;
    movedDown.area = movedDown.area.Moved(Vec2(0, -down));
    Run(0.5);
    EXPECT_GT(DrawnAlpha(money), 0.99f) << "the coin counter stays whole over where a sign that gave way would stand";
    TakeAway(movedDown);
}

// Under a menu that leaves the HUD in sight, its buttons say that they are asleep, and only that; its counters, which
// do not sleep, go on fading over the world, which such a menu leaves in sight too.
TEST_P(HudOverTheWorldTest, UnderAMenuTheButtonsLookAsleepAndTheCountersFadeOverTheWorld) {
    SceneObject& shop = Part("ShopButton");
    const SceneObject& level = Require(FindVisibleObject("LevelBadge"));
    const SceneObject& money = Require(FindVisibleObject("Money"));
    SignUnder(shop);
    SignUnder(level);
    Run(0.5);
    ASSERT_NEAR(DrawnAlpha(shop), kFaded, 0.01f);
    ASSERT_NEAR(DrawnAlpha(level), kFaded, 0.01f);
    ASSERT_GT(DrawnAlpha(money), 0.99f);

    WalkTo(0, 2.4f);
    Run(2);
    ASSERT_EQ(Top(), "UPGRADES");
    EXPECT_FALSE(Awake(shop));
    EXPECT_NEAR(DrawnAlpha(shop), HudFade::kCoveredAlpha, 0.01f) << "asleep, not asleep and faded over the world";
    EXPECT_NEAR(DrawnAlpha(level), kFaded, 0.01f) << "the level, no button, stays faded over the pad's sign";
    PlacedSign& underMoney = SignUnder(money);
    Run(1);
    EXPECT_NEAR(DrawnAlpha(shop), HudFade::kCoveredAlpha, 0.01f) << "nothing fades it further while it sleeps";
    EXPECT_NEAR(DrawnAlpha(money), kFaded, 0.01f) << "a sign that comes under the coin counter meanwhile fades it";
    TakeAway(underMoney);
    Run(0.5);
    EXPECT_GT(DrawnAlpha(money), 0.99f) << "and once it has gone, the counter is drawn whole again, under the menu";

    WalkTo(3, 0);
    Run(2);
    ASSERT_EQ(Top(), "MAIN_MENU");
    EXPECT_TRUE(Awake(shop));
    EXPECT_NEAR(DrawnAlpha(shop), kFaded, 0.01f) << "awake again, it lets the sign under it show through";
}

TEST(HudFadeOver, OnlyWhatMeetsAPartFadesIt) {
    const std::vector<Rect> parts = {{{0, 0}, {10, 10}}, {{20, 0}, {30, 10}}, {{40, 0}, {50, 10}}};
    // One meets the first part, one only touches the second at its edge, and one lies off them all.
    const std::vector<Rect> world = {{{5, 5}, {8, 20}}, {{30, 0}, {35, 10}}, {{60, 60}, {70, 70}}};
    EXPECT_EQ(OverTheWorld(parts, world), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(OverTheWorld(parts, {}), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace Norvane::Testing
