/*
 * Tests the purchase flow from the store sheet through the server's grant and its check to the
 * analytics. OpenShop builds the shop on a test catalogue, Buy starts a purchase and taps the
 * sheet, and Outcome waits for the result and empties the record. Tests that restart must call
 * OpenShop again before they buy. Many of them stop the server, queue store failures or spoil a
 * receipt at a chosen point, and then check what was paid, granted and reported.
 */
#include "app/purchases/purchases.h"

#include "app/purchases/in_apps.h"
#include "platform/sdk/device.h"
#include "server_client/security/core_server_settings.h"
#include "support/app_services_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kGems = "test_gems";
constexpr const char* kBadge = "test_badge";

// Records the purchase events as words in the order they come, so a test can compare a whole
// outcome with one matcher and notice an extra or missing event.
struct Outcomes : IPurchasesEventsEmitter {
    using Pack = const std::shared_ptr<InAppStaticModel>&;
    using Item = const std::shared_ptr<InGameStaticModel>&;
    void OnPurchaseInAppCancel(Pack) override { heard.push_back("cancel"); }
    void OnPurchaseInAppError(Pack) override { heard.push_back("error"); }
    void OnPurchaseInAppSuccess(Pack) override { heard.push_back("success"); }
    void OnPurchaseInGameCancel(Item) override { heard.push_back("item cancel"); }
    void OnPurchaseInGameError(Item) override { heard.push_back("item error"); }
    void OnPurchaseInGameSuccess(Item) override { heard.push_back("item success"); }

    std::vector<std::string> heard;
};

class PurchasesTest : public AppServicesTest {
protected:
    // The catalogue is put in place before the server starts, so that the server can offer the
    // same packs as the client. The item costs 50 gems, which one pack of 80 covers.
    PurchasesTest() {
        GetContent().Put("data/test_shop.jsonc", R"({
            "inApps": {
              "test_gems": {"sku": "test_gems", "code": "gems", "resource1": "gems", "amount1": 80, "resource2": "-", "resource3": "-"},
              "test_pass": {"sku": "test_pass", "code": "pass", "resource1": "-", "resource2": "-", "resource3": "-"},
              "test_badge": {"sku": "test_badge", "code": "badge", "resource1": "-", "resource2": "-", "resource3": "-"}},
            "inGames": {"test_item": {"resource": "gems", "amount": 50, "result_resource": "money", "amount_result": 9}}})");
        server.Start();
    }

    void OpenShop() {
        // The store's products must be in the content before the store initialises in the last
        // step. The recorder is bound before the purchases module is installed.
        GetContent().Put("sdk/store.jsonc", R"({"test_gems": {"price": 4.99},
                                                "test_badge": {"price": 1200, "kind": "NonConsumable"},
                                                "test_pass": {"price": 2, "kind": "Subscription", "days": 7}})");
        LoadServices();
        Services().Instance<Outcomes, IPurchasesEventsEmitter>(outcomes);
        PurchasesModuleInstaller::Install(Services());
        RunTask<TaskInitNativeInApps>();
    }

    /// Taps the sheet's button, when one is named, and gives what the game heard.
    std::vector<std::string> Buy(const std::string& id, std::string_view button = {}) {
        // "purchased" comes from the callback and the other words from the emitter. An outcome of
        // only "cancel" or "error" therefore also proves that the callback did not run.
        Service<IPurchasesSystem>().PurchaseInApp(id, [this] { outcomes.heard.push_back("purchased"); });
        Frames(3);
        if (!button.empty()) Tap(button);
        return Outcome();
    }
    std::vector<std::string> Outcome() {
        // Open calls are finished before the list is taken, so a late second event is still part
        // of this outcome. The exchange leaves the list empty for the next purchase.
        EXPECT_TRUE(RunUntil([this] { return !outcomes.heard.empty(); }, 120));
        FinishCalls();
        return std::exchange(outcomes.heard, {});
    }
    int Gems() { return App<UserModel>().resources.At("gems").Value(); }

    Outcomes outcomes;
};

TEST_F(PurchasesTest, APackGoesFromTheSheetToTheServerAndToAnalyticsEvenUnderAnInputLock) {
    OpenShop();
    const int gems = Gems();
    // The sheet has to take the tap although the game's own input is locked.
    Get<FilteredInputModule>("Host").Lock();
    ForgetReports();

    EXPECT_THAT(Buy(kGems, "StoreBuy"), ElementsAre("purchased", "success"));
    EXPECT_EQ(Gems(), gems + 80);
    EXPECT_THAT(
        Names("game", "design"),
        ElementsAre("InApps:Client:Start:test_gems", "InApps:Client:Try:test_gems", "InApps:Client:Success:test_gems",
                    "InApps:Server:Started:test_gems", "InApps:Server:Success:test_gems", "Shop:InApp:test_gems"));
    // The amount is in hundredths: a price of 4.99 is reported as 499.
    EXPECT_EQ(Reports("game", "business").at(0)["amount"], 499);
    EXPECT_EQ(Reports("game", "resource").size(), 1u);
    // A purchase must leave both restart checks switched on again.
    EXPECT_FALSE(Service<RestartManager>().IsMinimizedCheckDisabled());
    EXPECT_FALSE(Service<RestartManager>().IsInactivityCheckDisabled());

    // Analytics and log are searched together, since order id, signature, receipt and session may
    // appear in neither.
    const std::string written = AnalyticsText() + Join(logLines, "\n");
    EXPECT_THAT(written, Not(HasSubstr("orderId")));
    EXPECT_THAT(written, Not(HasSubstr(Service<INativeInAppSystem>().Signature())));
    EXPECT_THAT(written, Not(HasSubstr(Service<INativeInAppSystem>().Receipt())));
    const std::string& session = Service<CoreServerSettings>().Session();
    // Every string contains the empty one, so an empty session would make the next check fail for
    // the wrong reason.
    ASSERT_FALSE(session.empty());
    EXPECT_THAT(written, Not(HasSubstr(session)));

    // A gem pack is not remembered as owned and can be bought again: two packs add 160.
    EXPECT_FALSE(Service<INativeInAppSystem>().HasPurchased(kGems));
    Buy(kGems, "StoreBuy");
    EXPECT_EQ(Gems(), gems + 160);
}

TEST_F(PurchasesTest, TheSheetKeepsTheKeyboardFromTheGameAndTheBackKeyCancelsIt) {
    OpenShop();
    int backsHeard = 0;
    const Connection listening = GetModule<EventSystem>().backPressed.Connect([&] { ++backsHeard; });
    // The key is held from before the sheet opens and is not released. The axis must read 0 while
    // the sheet is up and 1 once it has closed.
    GetModule<Input>().FeedKey(Key::D, true);
    Service<IPurchasesSystem>().PurchaseInApp(kGems, nullptr);
    Frames(3);
    EXPECT_EQ(GetModule<Input>().Axis("Horizontal"), 0);

    PressKey(Key::Escape);
    EXPECT_THAT(Outcome(), ElementsAre("cancel"));
    // The sheet uses up the back key, so the game's own listener hears nothing.
    EXPECT_EQ(backsHeard, 0);
    EXPECT_EQ(GetModule<Input>().Axis("Horizontal"), 1);
}

TEST_F(PurchasesTest, ACancelIsFinalAndAnErrorIsTriedOnceMore) {
    OpenShop();
    auto& store = GetModule<DesktopStore>();
    EXPECT_THAT(Buy(kGems, "StoreCancel"), ElementsAre("cancel"));
    // A declined payment counts as a cancel and is not tried again.
    store.nextFailures = {PurchaseFailure::PaymentDeclined};
    EXPECT_THAT(Buy(kGems), ElementsAre("cancel"));
    // Two failures are needed for an error, one for the first try and one for the retry. No button
    // is named, because neither try gets as far as a tap.
    store.nextFailures = {PurchaseFailure::Unknown, PurchaseFailure::Unknown};
    EXPECT_THAT(Buy(kGems), ElementsAre("error"));
    EXPECT_THAT(Reports("game", "business"), IsEmpty());

    // With a single failure the retry opens the sheet, and the tap completes the purchase.
    store.nextFailures = {PurchaseFailure::Unknown};
    EXPECT_THAT(Buy(kGems, "StoreBuy"), Contains("success"));
}

TEST_F(PurchasesTest, AnUnansweredGrantIsKeptAcrossRunsAndNotPaidAgain) {
    OpenShop();
    // With the server gone the store takes the payment, but the grant gets no answer. The game
    // hears a cancel, and the store keeps the purchase.
    server.Stop();
    EXPECT_THAT(Buy(kBadge, "StoreBuy"), ElementsAre("cancel"));
    TakeErrors();
    const std::string receipt = Service<INativeInAppSystem>().Receipt();

    server.Start();
    RestartAndLogIn();
    OpenShop();
    EXPECT_FALSE(Service<INativeInAppSystem>().HasPurchased(kBadge)) << "the offer must stay on sale";
    // No button is tapped: the kept purchase is granted without a new sheet. The unchanged receipt
    // shows that it is the same payment.
    EXPECT_THAT(Buy(kBadge), Contains("success"));
    EXPECT_EQ(Service<INativeInAppSystem>().Receipt(), receipt);

    RestartAndLogIn();
    OpenShop();
    EXPECT_TRUE(Service<INativeInAppSystem>().HasPurchased(kBadge));
    // Once granted, the badge is owned for good, and buying it again is an error.
    EXPECT_THAT(Buy(kBadge), ElementsAre("error"));
}

TEST_F(PurchasesTest, AGrantThatMetALostSessionIsMadeAfterTheNextLogin) {
    OpenShop();
    const int gems = Gems();
    // An unknown session makes the server refuse the grant after the store has taken the payment.
    App<CoreServerSettings>().SetSession("lost");
    EXPECT_THAT(Buy(kGems, "StoreBuy"), ElementsAre("error"));
    TakeErrors();

    RestartAndLogIn();
    OpenShop();
    // Again no tap, and the gems rise by a single pack, so the paid purchase is granted once.
    EXPECT_THAT(Buy(kGems), Contains("success"));
    EXPECT_EQ(Gems(), gems + 80);
}

TEST_F(PurchasesTest, AFailedCheckLeavesTheGrantButReportsNoRevenue) {
    OpenShop();
    const int gems = Gems();
    // The callback runs after the grant and before the server's check, so stopping the server here
    // makes only the check fail. The gems stay, while no business event is sent. This callback
    // records nothing, hence "success" alone below.
    Service<IPurchasesSystem>().PurchaseInApp(kGems, [this] { server.Stop(); });
    Frames(3);
    Tap("StoreBuy");
    EXPECT_THAT(Outcome(), ElementsAre("success"));
    EXPECT_EQ(Gems(), gems + 80);
    EXPECT_THAT(Names("game", "design"), Contains("InApps:Server:Failed:test_gems"));
    EXPECT_THAT(Reports("game", "business"), IsEmpty());
    TakeErrors();
}

TEST_F(PurchasesTest, ASubscriptionIsKnownFromItsPurchaseOnAndInTheNextRun) {
    // Asks the store on each call, so the same lambda also works after the restart.
    const auto subscription = [this] { return Service<INativeInAppSystem>().NativeSubcriptions().Get("test_pass"); };
    OpenShop();
    EXPECT_FALSE(subscription());
    EXPECT_THAT(Buy("test_pass", "StoreBuy"), Contains("success"));
    ASSERT_TRUE(subscription());

    RestartAndLogIn();
    OpenShop();
    ASSERT_TRUE(subscription());
    EXPECT_TRUE(subscription()->IsSubscribed());
    EXPECT_FALSE(subscription()->IsExpired());
    // The seven days are those given for test_pass in the store file.
    EXPECT_EQ(subscription()->GetExpireDate() - subscription()->GetPurchaseDate(), std::chrono::days(7));
}

TEST_F(PurchasesTest, AReceiptWithoutAPayloadIsAnErrorAndIsTriedAgain) {
    OpenShop();
    // The payment goes through but its receipt lacks the payload, so the first tap brings up the
    // sheet once more and the second ends in an error.
    GetModule<DesktopStore>().omitsPayload = true;
    ForgetReports();
    Service<IPurchasesSystem>().PurchaseInApp(kGems, nullptr);
    Frames(3);
    Tap("StoreBuy");
    ASSERT_TRUE(RunUntil([] { return FindVisibleObject("StoreBuy") != nullptr; }, 5)) << "no second try";
    Tap("StoreBuy");
    EXPECT_THAT(Outcome(), ElementsAre("error"));
    EXPECT_FALSE(FindVisibleObject("StoreBuy")) << "tried a third time";
    EXPECT_THAT(Names("game", "design"),
                testing::IsSupersetOf({"InApps:Client:Start:test_gems", "InApps:Client:Try:test_gems",
                                       "InApps:Client:Failed:test_gems"}));
    // One purchase with one retry gives two tries.
    EXPECT_EQ(std::ranges::count(Names("game", "design"), "InApps:Client:Try:test_gems"), 2);
    EXPECT_EQ(Service<INativeInAppSystem>().LastPurchaseResult(), PURCHASE_RESULT::ERROR);

    GetModule<DesktopStore>().omitsPayload = false;
    EXPECT_THAT(Buy(kGems, "StoreBuy"), Contains("success"));
}

TEST_F(PurchasesTest, ADamagedReceiptIsAnErrorAndIsKeptAsItCame) {
    OpenShop();
    // OnPurchaseProcessed is called directly, so receipts of any shape can be fed in without the
    // sheet.
    auto* store = dynamic_cast<NativeInAppStoreSystem*>(&Service<INativeInAppSystem>());
    ASSERT_NE(store, nullptr);
    // In turn: no JSON, a payload that is a number, an array in place of an object, and an object
    // without its closing brace. The receipt text must be kept unchanged even though the result is
    // an error.
    for (const char* receipt : {"garbage", R"({"Payload": 5})", R"(["Payload"])", R"({"Payload": "x")"}) {
        store->OnPurchaseProcessed({.id = kGems, .receipt = receipt});
        EXPECT_EQ(store->LastPurchaseResult(), PURCHASE_RESULT::ERROR) << receipt;
        EXPECT_EQ(store->Receipt(), receipt);
    }
    // A payload that is no JSON is the receipt itself, with no signature.
    store->OnPurchaseProcessed({.id = kGems, .receipt = R"({"Payload": "{not json"})"});
    EXPECT_EQ(store->LastPurchaseResult(), PURCHASE_RESULT::SUCCESS);
    EXPECT_EQ(store->Receipt(), "{not json");
    EXPECT_EQ(store->Signature(), "");
}

TEST_F(PurchasesTest, AStoreThatFailedToStartSellsNothing) {
    // Must be set before OpenShop, which initialises the store.
    GetModule<DesktopStore>().initFailure = StoreInitFailure::PurchasingUnavailable;
    OpenShop();
    EXPECT_EQ(Reports("game", "error").at(0)["severity"], "Critical");
    EXPECT_THAT(Buy(kGems), ElementsAre("error"));
    EXPECT_FALSE(Service<INativeInAppSystem>().HasPurchased(kBadge));
    EXPECT_THAT(TakeErrors(), ElementsAre("Controller or products not initialized"));
}

TEST_F(PurchasesTest, AnItemIsPaidOnTheServer) {
    OpenShop();
    // Without a pack the player cannot pay 50 gems, so the first attempt ends in an error.
    Service<IPurchasesSystem>().PurchaseInGame("test_item", nullptr);
    EXPECT_THAT(Outcome(), ElementsAre("item error"));
    TakeErrors();

    Buy(kGems, "StoreBuy");
    const int gems = Gems();
    ForgetReports();
    Service<IPurchasesSystem>().PurchaseInGame("test_item", nullptr);
    // The second request comes while the first is still open and must be ignored: one success is
    // heard and 50 gems are taken, not 100.
    Service<IPurchasesSystem>().PurchaseInGame("test_item", nullptr);
    EXPECT_THAT(Outcome(), ElementsAre("item success"));
    EXPECT_EQ(Gems(), gems - 50);
    EXPECT_EQ(Reports("game", "resource").at(0)["flow"], "Sink");
    EXPECT_THAT(Names("attribution"), ElementsAre("af_spent_credits"));
}

TEST_F(PurchasesTest, AJapaneseDeviceShowsYen) {
    OpenShop();
    const auto& products = Service<INativeInAppSystem>().NativeInApps();
    EXPECT_EQ(products.At(kGems)->Price(), "$4.99");
    // The language changes after the shop has opened, so the price text has to be made when it is
    // read.
    GetDevice().systemLanguage = "Japanese";
    EXPECT_EQ(products.At(kBadge)->Price(), "¥1,200");
}

TEST_F(PurchasesTest, TheShippedStoreSellsEveryShippedPack) {
    LoadServices();
    RunTask<TaskInitNativeInApps>();
    for (const std::string& id : App<IGameStaticModel>().InApps()) {
        const std::string sku = App<IGameStaticModel>().GetInApp(id)->sku;
        // The fixture adds the test_ packs to the catalogue, but without OpenShop the store does
        // not list them, so they are left out.
        if (!sku.starts_with("test_")) EXPECT_TRUE(Service<INativeInAppSystem>().NativeInApps().Contains(sku)) << sku;
    }
}

}  // namespace
}  // namespace Norvane::Testing
