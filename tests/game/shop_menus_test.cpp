/*
 * Drives the shop, the offers and the settings by pressing their buttons, then checks both the
 * screen and what the player owns: gems, money, hired managers and golden tools. A purchase from
 * the store goes through its sheet, which a test accepts with StoreBuy or turns down with
 * StoreCancel. Balances are compared with exact numbers and carry over from step to step, so the
 * order of purchases within a test matters. The settings tests borrow the shop's helpers, while
 * the faulty shop swaps in its own list of sections before the game starts.
 */
#include "app/purchases/native_store.h"
#include "app/purchases/purchases.h"
#include "game/progression/economy/managers.h"
#include "game/shell/farming/farming_tools.h"
#include "game/ui/game/offers/offer_menu.h"
#include "game/ui/game/shop/shop_menu.h"
#include "kernel/audio/audio_services.h"
#include "platform/render/desktop.h"
#include "platform/sdk/sign_in.h"
#include "support/market_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class ShopTest : public MarketTest {
protected:
    static std::string CurrentTab() {
        return TopObject()
            .GetComponentInChildren<Zandor::ShopNavigationTabButtonsGroup>()
            ->CurrentShopTabButton()
            ->SectionId();
    }
    static bool IsHired(std::string_view manager) { return Resolve<IManagersSystem>().FindManager(manager)->IsHired(); }
    // The id is set before the menu is shown, so that the menu opens on that offer.
    void ShowOffer(const std::string& id) {
        Ui().FindController<IOfferMenuController>("OFFER")->SetData(id);
        Ui().ShowMenu("OFFER");
        Run(1);
    }
    // Several cards have a button of the same name, so the card narrows the search. LOADING has to
    // be on top before the store is answered; a card sold at a discount needs DiscountButton
    // instead of the default.
    void Buy(std::string_view card, std::string_view button = "BuyButton") {
        Press(button, card);
        EXPECT_EQ(Top(), "LOADING");
        Answer("StoreBuy");
    }
};
INSTANTIATE_TEST_SUITE_P(, ShopTest, testing::Values("en", "es"));

TEST_P(ShopTest, TabsLeadToTheSectionsAndFollowTheScroll) {
    Press("ShopButton");
    ExpectScreen("SHOP");
    for (const std::string section : {"GOLDEN_TOOLS", "MONEY_SECTION", "GEMS_SECTION", "OFFERS_SECTION"}) {
        Press("Tab_" + section);
        EXPECT_EQ(CurrentTab(), section);
        // The tab alone could change without any scrolling, so the section's title must be on
        // screen too.
        EXPECT_TRUE(VisibleScreenPoint(*Shown("Title", Shown(section)))) << section;
        ExpectScreen("SHOP");
    }

    // The loop above ended at the offers, so the drags start from there, and the tab has to change
    // without being pressed. The wait lets the scroll come to rest before the tab is read.
    for (int i = 0; i < 4; ++i) Drag({270, 200}, {270, 750}, 20);
    Run(3);
    EXPECT_EQ(CurrentTab(), "GEMS_SECTION");
    EXPECT_EQ(Top(), "SHOP") << "a drag over a card buys nothing";

    auto& shop = *Ui().FindController<KestroShopMenuController>();
    shop.ScrollToSection(eShopSection::MONEY_SECTION);
    Run(1);
    EXPECT_EQ(CurrentTab(), "MONEY_SECTION");
    // NONE leads to the offers. Going to the money section first makes that visible, as the tab
    // then has to change.
    shop.ScrollToSection(eShopSection::NONE);
    Run(1);
    EXPECT_EQ(CurrentTab(), "OFFERS_SECTION");
    Press("CloseButton");
    EXPECT_EQ(Top(), "MAIN_MENU");
}

TEST_P(ShopTest, GemsComeFromTheStoreAndMoneyFromGems) {
    Press("ShopButton");
    Press("Tab_MONEY_SECTION");
    Press("BuyButton", "money_small");
    ExpectScreen("BUY_MONEY_CONFIRMATION");
    // There are no gems yet to pay with, so the confirmation stays open and no money is given.
    Press("BuyButton");
    EXPECT_EQ(Top(), "BUY_MONEY_CONFIRMATION");
    EXPECT_EQ(Money(), 0);
    Press("CloseButton");

    Press("Tab_GEMS_SECTION");
    Press("BuyButton", "gems_small");
    Answer("StoreCancel");
    EXPECT_EQ(Top(), "SHOP");
    EXPECT_EQ(Gems(), 0);
    Buy("gems_small");
    EXPECT_EQ(Gems(), 80);

    // The same purchase now goes through: 80 gems less a price of 10 leaves 70, the player gets
    // 200 money, and the confirmation closes by itself.
    Press("Tab_MONEY_SECTION");
    Press("BuyButton", "money_small");
    Press("BuyButton");
    EXPECT_EQ(Top(), "SHOP");
    EXPECT_EQ(Gems(), 70);
    EXPECT_EQ(Money(), 200);
}

TEST_P(ShopTest, WhatIsBoughtForGoodLeavesTheShelves) {
    Press("ShopButton");
    EXPECT_TRUE(Shown("Alert", Shown("manager_pack")));
    // The digits 98 occur in both $9.98 and 9,98 US$, so the check holds in either language.
    EXPECT_THAT(Texts(Shown("premium_noads")), testing::IsSupersetOf({HasSubstr("98"), HasSubstr("-50%")}));
    Buy("premium_noads", "DiscountButton");
    EXPECT_TRUE(IsHired("INTERSTITIALS_NO_ADS"));
    EXPECT_EQ(Gems(), 100);
    EXPECT_FALSE(Shown("premium_noads"));
    EXPECT_FALSE(Shown("Alert", Shown("manager_pack")));
    Buy("manager_pack");
    EXPECT_TRUE(IsHired("MANAGER_PLAYER_SPEED") && IsHired("MANAGER_PLAYER_CAPACITY"));
    EXPECT_EQ(Money(), 2500);
    // Both offers are bought by now, so the section has no card left, and its heading and tab have
    // to go with the cards.
    EXPECT_FALSE(Shown("OFFERS_SECTION") || Shown("Tab_OFFERS_SECTION")) << "a heading is left over no card";

    // Opening the shop again must not bring the section back; with the offers gone it starts at
    // the golden tools.
    Press("CloseButton");
    Press("ShopButton");
    EXPECT_FALSE(Shown("OFFERS_SECTION") || Shown("Tab_OFFERS_SECTION"));
    EXPECT_EQ(CurrentTab(), "GOLDEN_TOOLS");
    EXPECT_TRUE(Shown("Locked", Shown("golden_knife")));
    Buy("golden_axe");
    EXPECT_TRUE(Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE")->IsGolden());
    // A tool keeps its card and is marked as owned, without a buy button, whereas a bought offer
    // loses the whole card.
    EXPECT_TRUE(Shown("Owned", Shown("golden_axe")));
    EXPECT_FALSE(Shown("BuyButton", Shown("golden_axe")));
    ExpectScreen("SHOP");
}

// The cards of the offers hide as the shop is drawn, and so must their heading and tab, the first time it is opened.
TEST_P(ShopTest, AfterARestartTheOffersBoughtLeaveNoHeadingBehind) {
    Press("ShopButton");
    Buy("premium_noads", "DiscountButton");
    Buy("manager_pack");
    QuitAndBoot();
    Enter();
    Press("ShopButton");
    EXPECT_FALSE(Shown("premium_noads") || Shown("manager_pack"));
    EXPECT_FALSE(Shown("OFFERS_SECTION") || Shown("Tab_OFFERS_SECTION"));
    // Without this check, a shop that showed no sections at all would pass the ones above.
    EXPECT_TRUE(Shown("GOLDEN_TOOLS") && Shown("Tab_GOLDEN_TOOLS"));
}

TEST_P(ShopTest, PricesAreWrittenInThePlayersLanguageAndTheStoresCurrency) {
    // The language changes only how the price is written; the currency is the dollar in both.
    const bool inSpanish = std::string_view(GetParam()) == "es";
    Press("ShopButton");
    Press("Tab_GEMS_SECTION");
    EXPECT_THAT(Texts(Shown("gems_small")), Contains(inSpanish ? "1,99 US$" : "$1.99"));
    Press("Tab_OFFERS_SECTION");
    EXPECT_THAT(Texts(Shown("premium_noads")), Contains(inSpanish ? "9,98 US$" : "$9.98")) << "the price before";
}

TEST_P(ShopTest, AnOfferStaysUntilItIsBought) {
    Press("NoAdsOfferButton");
    ExpectScreen("OFFER");
    EXPECT_FALSE(Shown("BuyButton"));
    Press("DiscountButton");
    Answer("StoreCancel");
    EXPECT_EQ(Top(), "OFFER");
    // The same button has to work again after a cancelled purchase, and only the completed one
    // closes the offer.
    Press("DiscountButton");
    Answer("StoreBuy");
    EXPECT_EQ(Top(), "MAIN_MENU");
    EXPECT_TRUE(IsHired("INTERSTITIALS_NO_ADS"));

    ShowOffer("manager_pack");
    EXPECT_FALSE(Shown("DiscountButton") || Shown("DiscountTag"));
    ExpectScreen("OFFER");
    PressKey(Key::Escape);
    Run(1);
    EXPECT_EQ(Top(), "MAIN_MENU");
}

TEST_P(ShopTest, APackBoughtThroughItsOfferButtonTakesTheButtonAwayAtOnce) {
    // The object is held from before the purchase, because a search by name finds only visible
    // buttons and could not watch this one being hidden.
    const SceneObject& offerButton = *FindVisibleObject("NoAdsOfferButton");
    Press("NoAdsOfferButton");
    Press("DiscountButton");
    ASSERT_TRUE(RunUntil([] { return FindVisibleObject("StoreBuy") != nullptr; }, 20));
    // The sheet is tapped directly, so that the one second allowed for the button to disappear
    // starts at the tap.
    Run(0.5);
    Tap("StoreBuy");
    EXPECT_TRUE(RunUntil([&] { return !offerButton.IsActiveInHierarchy(); }, 1))
        << "the main menu never left the stack";
    EXPECT_TRUE(IsHired("INTERSTITIALS_NO_ADS"));
    Run(1);
    EXPECT_EQ(Top(), "MAIN_MENU");
    // Press throws when it finds no such button to press, which proves that the player cannot
    // reach the offer again.
    EXPECT_THROW(Press("NoAdsOfferButton"), std::out_of_range);
}

TEST_P(ShopTest, APriceButtonOfAPackOwnedAlreadySaysSoAndStaysUsable) {
    Press("NoAdsOfferButton");
    Press("DiscountButton");
    Answer("StoreBuy");
    ASSERT_TRUE(IsHired("INTERSTITIALS_NO_ADS"));

    ShowOffer("premium_noads");
    // The second round shows that the price button still works once the message has been closed.
    for (int time = 0; time < 2; ++time) {
        Press("DiscountButton");
        ASSERT_TRUE(RunUntil([] { return Top() == "GENERIC"; }, 5)) << "the press left " << Top() << " on top";
        EXPECT_THAT(Texts(), Contains(Localize("UI_ALREADY_OWNED_MESSAGE", "UI")));
        EXPECT_FALSE(FindVisibleObject("StoreBuy")) << "the store is not asked to sell it twice";
        Press("RightButton");
        EXPECT_EQ(Top(), "OFFER");
    }
    // The 100 gems come from the first purchase; a pack given twice would make 200.
    EXPECT_EQ(Gems(), 100) << "given once";
}

TEST_P(ShopTest, APurchaseThatNoMenuStartedEndsWithoutALoadingScreenToHide) {
    // The system is called directly and with a null callback, so no menu has put up LOADING. The
    // purchase must still pay out and leave the main menu on top.
    Resolve<Core::IPurchasesSystem>().PurchaseInApp("gems_small", nullptr);
    Answer("StoreBuy");
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(Top(), "MAIN_MENU");
}

/// Menus stacked as a player stacks them; each press of the back key takes the top one away, and the main menu stays.
TEST_P(ShopTest, OnePressOfTheBackKeyClosesOneMenu) {
    const auto stack = [] {
        Ids ids;
        for (const IKestroMenuController* menu : Ui().MenusInStack()) ids.push_back(menu->Id());
        return ids;
    };
    // Takes the expected stack, topmost first, and compares what is left after each press with its
    // tail. With four menus the presses leave 3, 2, 1 and again 1, since the main menu stays. The
    // count of presses never passes the size, so the unsigned subtraction cannot wrap.
    const auto backOut = [&](const Ids& from) {
        for (std::size_t closed = 1; closed <= from.size(); ++closed) {
            PressKey(Key::Escape);
            Run(1);
            const std::size_t left = std::max<std::size_t>(from.size() - closed, 1);
            EXPECT_EQ(stack(), Ids(from.end() - static_cast<std::ptrdiff_t>(left), from.end())) << "press " << closed;
        }
    };
    const auto message = [this] {
        Ui().FindController<IKestroGenericMenuController>()->SetRawTexts("Title", "Text", "Yes", "No");
        Ui().ShowMenu("GENERIC");
        Run(1);
    };

    Press("ShopButton");
    Press("Tab_MONEY_SECTION");
    Press("BuyButton", "money_small");
    message();
    backOut({"GENERIC", "BUY_MONEY_CONFIRMATION", "SHOP", "MAIN_MENU"});

    Press("ShopButton");
    Press("Tab_GEMS_SECTION");
    Press("BuyButton", "gems_small");
    ASSERT_TRUE(RunUntil([] { return FindVisibleObject("StoreBuy") != nullptr; }, 20));
    // This press belongs to the store's sheet: it cancels the purchase, and LOADING has to go as
    // well, but the shop must not close with them.
    PressKey(Key::Escape);
    Run(3);
    EXPECT_EQ(stack(), (Ids{"SHOP", "MAIN_MENU"})) << "the store's sheet answers the key, and the shop stays";
    EXPECT_EQ(Gems(), 0);
    backOut({"SHOP", "MAIN_MENU"});

    Press("SettingsButton");
    message();
    backOut({"GENERIC", "SETTINGS", "MAIN_MENU"});
    ShowOffer("manager_pack");
    message();
    backOut({"GENERIC", "OFFER", "MAIN_MENU"});
}

TEST_P(ShopTest, AnOfferWithoutVisualsTakesTheAuthoredColours) {
    const auto stageColor = [] { return Shown("Stage")->RequireComponent<Image>().GetColor(); };
    ShowOffer("manager_pack");
    const Color ownColor = stageColor();
    Press("CloseButton");
    // The settings are a shared object changed in place, so the offer is closed first and shown
    // again to be drawn without its visuals.
    UISettings::GetSettings()->offerSettings = {};
    ShowOffer("manager_pack");
    EXPECT_NE(stageColor(), ownColor);
    EXPECT_TRUE(Shown("TitleTab")->RequireComponent<Image>().GetSprite());
}

TEST_P(ShopTest, ItStillSellsAfterTheUIWasSetUpAnew) {
    Ui().Dispose();
    Ui().Initialize();
    Ui().ShowMainMenu();
    Run(1);
    Press("ShopButton");
    // Four widgets, one for each section: any left from before the UI was disposed of would raise
    // the count.
    EXPECT_EQ(TopObject().GetComponentsInChildren<Zandor::ShopSectionWidget>().size(), 4u);
    Press("Tab_GEMS_SECTION");
    Buy("gems_small");
    // One purchase has to pay once. A listener left over from the first setup could pay again and
    // make 160.
    EXPECT_EQ(Gems(), 80);
}

TEST_P(ShopTest, AnUnknownProductStartsNothing) {
    Resolve<Zandor::IShopMenuService>().PurchaseInApp("moon");
    Resolve<IOfferMenuService>().PurchaseOffer("moon");
    Run(1);
    EXPECT_EQ(Top(), "MAIN_MENU");
    EXPECT_FALSE(Ui().FindController<IOfferMenuController>("OFFER")->CanShow("moon"));
    // The shop, the offer and CanShow are all asked for the unknown id before the errors are
    // taken, and the three that result each name it.
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(3), testing::Each(HasSubstr("moon"))));
}

class FaultyShopTest : public MarketTest {
protected:
    void PrepareContent() override {
        // The usual content goes in first, so that the faulty settings replace its shop and are
        // not overwritten by it.
        MarketTest::PrepareContent();
        // Each entry is wrong in its own way: a section template without a section widget, an
        // unknown product, a card without a purchase widget, and two products on cards meant for
        // another kind.
        GetContent().Put("settings/ShopSettings.jsonc", R"({"Sections": [
            {"id": "OFFERS_SECTION", "sectionTemplate": "@ui/kit/card"},
            {"id": "GEMS_SECTION", "sectionTemplate": "@ui/menus/shop/section", "purchases": [
                {"id": "moon", "purchaseTemplate": "@ui/menus/shop/gems_card"},
                {"id": "gems_medium", "purchaseTemplate": "@ui/kit/card"},
                {"id": "golden_axe", "purchaseTemplate": "@ui/menus/shop/gems_card"},
                {"id": "gems_small", "purchaseTemplate": "@ui/menus/shop/golden_tool_card"}]}]})");
    }
};
INSTANTIATE_TEST_SUITE_P(, FaultyShopTest, testing::Values("en"));

TEST_P(FaultyShopTest, FaultyEntriesAreLeftOutAndTheRestIsBuilt) {
    // The errors are there before the shop is first opened, in the order of the entries. The last
    // two entries log nothing: golden_axe is built with an empty amount, and gems_small is just
    // not shown.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("ShopSectionWidget"), HasSubstr("moon"), HasSubstr("IPurchaseWidget")));
    Press("ShopButton");
    EXPECT_FALSE(Shown("moon") || Shown("gems_medium") || Shown("gems_small"));
    EXPECT_THAT(Texts(Shown("Amount", Shown("golden_axe"))), ElementsAre("")) << "it has no currency to show";
}

// A suite of its own inherits the helpers without running the shop's tests again.
class SettingsTest : public ShopTest {};
INSTANTIATE_TEST_SUITE_P(, SettingsTest, testing::Values("en", "es"));

TEST_P(SettingsTest, TheSwitchesWorkAndAreKept) {
    const Ids switches{"MusicSwitch", "SoundsSwitch", "VibrationSwitch", "JoystickSwitch"};
    const auto shown = [&] {
        std::vector<bool> states;
        for (const std::string& name : switches) states.push_back(Shown("On", Shown(name)) != nullptr);
        return states;
    };
    Press("SettingsButton");
    ExpectScreen("SETTINGS");
    EXPECT_THAT(shown(), ElementsAre(true, true, true, false));
    // Each switch is pressed once, so all four flip: the joystick starts off and ends on, the
    // others the reverse. After the restart the flipped states have to be read back.
    for (const std::string& name : switches) Press(name);
    EXPECT_TRUE(Resolve<Core::IMusicService>().IsMuted() && Resolve<Core::ISoundService>().IsMuted());
    EXPECT_FALSE(UI::HapticsSystem::IsVibrationEnabled());
    EXPECT_TRUE(Ui().IsJoystickFollowEnable());

    QuitAndBoot();
    Enter();
    Press("SettingsButton");
    EXPECT_THAT(shown(), ElementsAre(false, false, false, true));
}

TEST_P(SettingsTest, SigningInLinksTheAccountOnce) {
    const auto expectMessage = [&](std::string_view key) {
        Run(3);
        ExpectScreen("GENERIC");
        EXPECT_THAT(Texts(), Contains(Localize(key)));
        Press("RightButton");
        EXPECT_EQ(Top(), "SETTINGS");
    };
    Press("SettingsButton");
    // The game starts signed in, so the first press signs out. The account is then changed to one
    // not linked before, which lets the later sign-in count as a new link.
    Press("SignInSwitch");
    ASSERT_FALSE(GetSignIn().IsSignedIn());
    GetModule<DesktopSignIn>().account = "another account";
    GetModule<DesktopSignIn>().answer = DesktopSignIn::Answer::Refuse;
    Press("SignInSwitch");
    // A refused sign-in brings up no message and leaves the switch off.
    Run(3);
    EXPECT_EQ(Top(), "SETTINGS");
    EXPECT_FALSE(Shown("On", Shown("SignInSwitch")));

    GetModule<DesktopSignIn>().answer = DesktopSignIn::Answer::Accept;
    Press("SignInSwitch");
    expectMessage("UI_SETTINGS_SUCCESS_LINKED_MESSAGE");
    Press("SignInSwitch");
    EXPECT_FALSE(GetSignIn().IsSignedIn());
    // Signing out does not undo the link, so the same account is now reported as already linked.
    Press("SignInSwitch");
    expectMessage("UI_SETTINGS_ALREADY_LINKED_MESSAGE");

    // The id is read before the button is pressed, because the message then covers the settings.
    const Ids userId = Texts(Shown("UserId"));
    Press("CopyIdButton");
    expectMessage("UI_USER_ID_COPIED_DESC");
    EXPECT_THAT(userId, ElementsAre(GetModule<Desktop>().Clipboard()));
}

TEST_P(SettingsTest, HelpOpensTheSupportScreen) {
    Press("SettingsButton");
    Press("SupportButton");
    Answer("SupportClose");
    EXPECT_EQ(Top(), "SETTINGS");
}

TEST_P(SettingsTest, RestoringGivesWhatTheStoreHasAReceiptFor) {
    // Buying straight from the store, with a callback that does nothing, leaves receipts there
    // while the game has given nothing yet. The check below confirms that before restoring.
    auto& store = Resolve<Core::INativeInAppSystem>();
    for (const char* sku : {"kestro_manager_pack", "kestro_golden_axe"}) {
        store.Purchase(sku, [](Core::PURCHASE_RESULT) {});
        Answer("StoreBuy");
        store.CompletePurchase(sku);
    }
    ASSERT_FALSE(IsHired("MANAGER_PLAYER_SPEED"));

    Press("SettingsButton");
    Press("RestoreButton");
    EXPECT_TRUE(IsHired("MANAGER_PLAYER_SPEED"));
    EXPECT_FALSE(IsHired("INTERSTITIALS_NO_ADS"));
    EXPECT_TRUE(Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE")->IsGolden());
    // Restoring brings back what lasts, the managers and the golden axe, but not the 2500 money
    // that the pack pays when it is bought.
    EXPECT_EQ(Money(), 0);
}

}  // namespace
}  // namespace Norvane::Testing
