// What one press of the back key does to menus and pages that stand on each other.
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/vips.h"
#include "game/ui/game/offers/offer_menu.h"
#include "support/stacked_pages.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class StackedMenusTest : public StackedPagesTest {
protected:
    StackedMenusTest()
        : StackedPagesTest({{"video", "AdClose"},
                            {"store", "StoreCancel"},
                            {"Support", "SupportSend"},
                            {"Help", "SupportContact"}}) {}

    /// Presses the key until the main menu alone is left, one press for each menu or page; says where it went wrong.
    std::string Unwind(Ids stack) {
        while (stack.size() > 1) {
            // The store's sheet waits over its LOADING, which goes with it; support goes back to the help pages.
            if (stack.front() == "store")
                stack.erase(stack.begin(), stack.begin() + 2);
            else if (stack.front() == "Support")
                stack.front() = "Help";
            else
                stack.erase(stack.begin());
            if (const Ids left = Back(); left != stack) return "one press left " + testing::PrintToString(left);
        }
        return Back() == stack ? "" : "the main menu went";
    }
    void Await(std::string_view button) {
        ASSERT_TRUE(RunUntil([&] { return FindVisibleObject(button) != nullptr; }, 20)) << button;
        Run(0.5);
    }
    void OpenTheSuitsOffer() {
        dynamic_cast<IKestroBaseVipController&>(Require(Resolve<Zandor::IVipsSystem>().GetVip("MARKET_SUIT")))
            .ForceActivate();
        WalkTo(-6, -2.4f);
        Run(2);
        ASSERT_EQ(Top(), "VIP");
    }
    /// Whether any part of the loading menu's card is drawn, its shade aside.
    static bool TheLoadingCardShows() {
        const auto& loading =
            dynamic_cast<const Component&>(Require(Ui().FindController<IKestroMenuController>("LOADING")));
        const Transform& card = Require(loading.GetTransform().Find("Popup"));
        return std::ranges::any_of(card.GetObject().GetComponentsInChildren<Graphic>(), [](const Graphic* piece) {
            return VisibleScreenPoint(piece->GetObject()).has_value();
        });
    }
    /// The suit is the VIP's reward.
    static bool HasTheSuit() { return Resolve<Zandor::IBonusesSystem>().FindBonus("MANAGER_PLAYER_SPEED") != nullptr; }

public:
    // How a player stacks them; the table of the test points at them.
    void OpenAnOffer() { Press("NoAdsOfferButton"); }
    void OpenAVipsOffer() { OpenTheSuitsOffer(); }
    void OpenTheStoreOverAnOffer() {
        Press("NoAdsOfferButton");
        Press("DiscountButton");
        Await("StoreCancel");
    }
    void OpenTheStoreOverTheShop() {
        Press("ShopButton");
        Press("Tab_GEMS_SECTION");
        Press("BuyButton", "gems_small");
        Await("StoreCancel");
    }
    void OpenAVideoOverTheSuitsOffer() {
        OpenTheSuitsOffer();
        Press("WatchButton");
    }
    void OpenAShopOverTheSettings() {
        Press("SettingsButton");
        Ui().ShowMenu("SHOP");
        Run(1);
    }
    void OpenTheUpgrades() {
        WalkTo(0, 2.4f);
        Run(2);
    }
    void OpenAnOfferForWhatIsShort() {
        GiveMoney(499);
        OpenTheUpgrades();
        Press("Buy_PLAYER_PICKAXE");
    }
    void OpenAConfirmationOverTheShop() {
        Press("ShopButton");
        Press("Tab_MONEY_SECTION");
        Press("BuyButton", "money_small");
    }
    void OpenTheHelpPages() {
        Press("SettingsButton");
        Press("SupportButton");
        Await("SupportContact");
    }
    void OpenSupportFromTheHelpPages() {
        OpenTheHelpPages();
        Tap("SupportContact");
        Await("SupportSend");
    }
    void OpenAMessageOverTheOfferOfAPackOwned() {
        Press("NoAdsOfferButton");
        Press("DiscountButton");
        Answer("StoreBuy");
        Ui().FindController<IOfferMenuController>("OFFER")->SetData("premium_noads");
        Ui().ShowMenu("OFFER");
        Run(1);
        Press("DiscountButton");
        ASSERT_TRUE(RunUntil([] { return Top() == "GENERIC"; }, 5));
    }
};
INSTANTIATE_TEST_SUITE_P(, StackedMenusTest, testing::Values("en"));

// Each press takes the top one away and leaves the rest as it was, down to the main menu, which the key never closes.
// Each case starts a new game.
TEST_P(StackedMenusTest, EachPressOfTheBackKeyHidesOnlyTheTopOne) {
    using T = StackedMenusTest;
    const struct {
        void (T::*open)();
        Ids stack;
    } cases[] = {
        {&T::OpenAnOffer, {"OFFER", "MAIN_MENU"}},
        {&T::OpenTheStoreOverAnOffer, {"store", "LOADING", "OFFER", "MAIN_MENU"}},
        {&T::OpenAVipsOffer, {"VIP", "MAIN_MENU"}},
        {&T::OpenAVideoOverTheSuitsOffer, {"video", "VIP", "MAIN_MENU"}},
        {&T::OpenAShopOverTheSettings, {"SHOP", "SETTINGS", "MAIN_MENU"}},
        {&T::OpenTheUpgrades, {"UPGRADES", "MAIN_MENU"}},
        {&T::OpenAnOfferForWhatIsShort, {"CLOSEST_RESOURCE_OFFER", "UPGRADES", "MAIN_MENU"}},
        {&T::OpenAConfirmationOverTheShop, {"BUY_MONEY_CONFIRMATION", "SHOP", "MAIN_MENU"}},
        {&T::OpenTheHelpPages, {"Help", "SETTINGS", "MAIN_MENU"}},
        {&T::OpenSupportFromTheHelpPages, {"Support", "SETTINGS", "MAIN_MENU"}},
        {&T::OpenAMessageOverTheOfferOfAPackOwned, {"GENERIC", "OFFER", "MAIN_MENU"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::PrintToString(each.stack));
        if (&each != cases) ASSERT_NO_FATAL_FAILURE(MarketTest::SetUp());
        ASSERT_NO_FATAL_FAILURE((this->*each.open)());
        if (Open() != each.stack) {
            ADD_FAILURE() << "it opens as " << testing::PrintToString(Open());
            continue;
        }
        EXPECT_EQ(Unwind(each.stack), "");
        EXPECT_FALSE(HasTheSuit()) << "a video closed before its end gives nothing";
        Run(8);
        EXPECT_EQ(Open(), Ids{"MAIN_MENU"}) << "nothing comes back later";
    }
}

// The loading menu stays under the store's page, and what is read is the page alone: the card is out of sight while
// the page waits for the player, and comes back for the wait on the server after a yes, never after a no.
TEST_P(StackedMenusTest, OnlyTheStoresPageIsReadWhileItWaitsForThePlayer) {
    using T = StackedMenusTest;
    bool fresh = true;
    for (void (T::*open)() : {&T::OpenTheStoreOverAnOffer, &T::OpenTheStoreOverTheShop}) {
        if (!std::exchange(fresh, false)) ASSERT_NO_FATAL_FAILURE(MarketTest::SetUp());
        ASSERT_NO_FATAL_FAILURE((this->*open)());
        ASSERT_EQ(Top(), "LOADING");
        EXPECT_FALSE(TheLoadingCardShows()) << "under the store's page";
        const double gems = Gems();

        Tap("StoreBuy");
        const bool shown = RunUntil([] { return Top() != "LOADING" || TheLoadingCardShows(); }, 5);
        EXPECT_TRUE(shown && Top() == "LOADING") << "not back while the server was awaited";
        EXPECT_TRUE(RunUntil([] { return Top() != "LOADING"; }, 5));
        EXPECT_GT(Gems(), gems);
    }

    Run(1);
    Press("BuyButton", "gems_small");
    Await("StoreCancel");
    Tap("StoreCancel");
    EXPECT_TRUE(RunUntil([] { return Top() != "LOADING" || TheLoadingCardShows(); }, 5));
    EXPECT_EQ(Top(), "SHOP") << "a purchase cancelled has no wait to show";
}

// The card of a video stays a moment after its end, to thank the player: closing it then closes a video that was
// watched, whose reward is given, and claiming the reward is what closes the offer beneath.
TEST_P(StackedMenusTest, AVideoWatchedToItsEndGivesItsRewardHoweverItsCardIsClosed) {
    OpenTheSuitsOffer();
    Press("WatchButton");
    ASSERT_EQ(Open(), (Ids{"video", "VIP", "MAIN_MENU"}));
    ASSERT_TRUE(RunUntil([] { return FindVisibleObject("Finished") != nullptr; }, 10));
    EXPECT_EQ(Back(), (Ids{"MAIN_MENU"})) << "claiming the reward closes its offer";
    EXPECT_TRUE(HasTheSuit());

    // Left to itself, the card goes, and the claim closes the offer, before a press that comes later finds them.
    OpenTheSuitsOffer();
    Press("WatchButton");
    ASSERT_TRUE(RunUntil([] { return !FindVisibleObject("AdClose"); }, 10));
    Run(1);
    EXPECT_EQ(Open(), (Ids{"MAIN_MENU"}));
    EXPECT_EQ(Back(), (Ids{"MAIN_MENU"}));
}

}  // namespace
}  // namespace Norvane::Testing
