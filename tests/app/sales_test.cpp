/*
 * Tests the sales system against a scripted server and a store that answers at once. The fixture
 * offers sale "A" on a single pack. Buy runs a purchase in two server steps, Sales/Purchase and
 * then Buy/Test, and tells whether it succeeded. Tests script the replies first, and then check
 * the reports and how often the store was told to complete a purchase. That count matters most, as
 * an uncompleted purchase stays with the store.
 */
#include "app/boot/sales_system.h"
#include "platform/io/preferences.h"
#include "rules/error_codes.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_model.h"
#include "services/boot/restart_manager.h"
#include "support/logged_in.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::IsEmpty;

// Replaces the store's sheet: the callback runs inside Purchase with whatever "answer" holds at
// that moment. CompletePurchase only counts, so tests can see when a purchase is taken off the
// store.
class AnsweringStore : public NativeInAppSystem {
public:
    AnsweringStore() {
        _nativeInApps.Add("sku", std::make_shared<NativeInApp>());
        _nativeInApps.At("sku")->SetData("sku", "Pack", "", "$2.00", "$", "USD", 2);
        _receipt = "receipt";
    }
    void Purchase(const std::string&, OnPurchase callback) override { callback(answer); }
    void CompletePurchase(const std::string&) override { ++completed; }
    bool HasPurchased(const std::string&) const override { return false; }
    void DoPurchase(const std::string&) override {}

    PURCHASE_RESULT answer = PURCHASE_RESULT::SUCCESS;
    int completed = 0;
};

class Sales : public ServerClientTest {
protected:
    Sales() {
        StartClient(server.BaseUrl());
        // The pack must be in the static model before Offer, because the sale refers to it by its
        // id. Its sku ties it to the one product of the store.
        FromJson(dynamic_cast<GameStaticModel&>(App<IGameStaticModel>()), Json::Parse(R"({"inApps": {"pack": {
            "id": "pack", "sku": "sku", "resource1": "gems", "amount1": 5, "resource2": "-", "resource3": "-"}}})"));
        Offer("A");
    }
    void Prepare(Container& app) override {
        // The fixture's own objects are bound, so a test can change the store's answer or read its
        // count while the system uses it.
        app.Instance<INativeInAppSystem>(store);
        app.Instance<RestartManager>(restarts);
        app.Instance<FunnelSettings>(funnels);
        app.Single<FunnelSystem>();
        DISalesInstaller().InstallBindings(app);
    }

    void Offer(const std::string& id) {
        App<IGameDynamicModel>().SetSale(id, std::make_shared<SaleDynamicModel>(SaleDynamicModel{id, "pack"}));
        // The refresh makes the system notice the new sale and report the assignment.
        App<ISalesSystem>().RefreshWarehouses();
    }
    /// The reports about sales since the last call, as "Assigned:A".
    std::vector<std::string> TakeReports() {
        std::vector<std::string> reports;
        for (const DesignEvent& event : analytics->Sent<DesignEvent>()) {
            if (event.Categories.empty() || event.Categories[0] != "Sales") continue;
            std::string& report = reports.emplace_back();
            // Categories Sales and First with the further category Purchased and the name A give
            // "First:Purchased:A".
            for (const std::string& category : event.Categories | std::views::drop(1)) report += category + ":";
            report += event.Name;
        }
        // Errors are added after the design events, so the list does not show the order in time
        // between the two kinds.
        for (const std::string& name : analytics->Names<ErrorEvent>()) {
            if (name.starts_with("SALE_")) reports.push_back(name);
        }
        // This drops the events of other kinds too, so business and resource events have to be
        // read before.
        analytics->events.clear();
        return reports;
    }
    bool Buy(const std::string& id) {
        // Collects both callbacks in one list, so a purchase that reports twice, or not at all, is
        // noticed.
        std::vector<bool> outcomes;
        App<ISalesSystem>().Purchase(
            id, [&](CallPurchaseSale&) { outcomes.push_back(true); }, [&] { outcomes.push_back(false); });
        FinishCalls();
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.at(0);
    }

    ScriptedServer server;
    AnsweringStore store;
    RestartManager restarts;
    FunnelSettings funnels{{"First"}};
};

TEST_F(Sales, AnAssignmentIsReportedUnlessItWasTheLastOneAndARefreshCanEndAll) {
    EXPECT_THAT(TakeReports(), ElementsAre("Assigned:A"));
    Offer("B");
    EXPECT_THAT(TakeReports(), ElementsAre("Assigned:B"));
    EXPECT_EQ(App<IWarehouse<ISale>>().Find("B")->InApp()->sku, "sku");

    // The reply ends the sales, after which buying "A" fails and nothing more is reported.
    server.Reply("Sales/Refresh", {R"({"result": 1, "noSales": true})"});
    App<ISalesSystem>().Refresh(nullptr, nullptr);
    FinishCalls();
    EXPECT_THAT(App<IWarehouse<ISale>>().Models().Keys(), IsEmpty());
    EXPECT_FALSE(Buy("A"));
    EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(Sales, APurchaseIsGrantedCheckedAndReported) {
    // Funnel 0 picks "First", whose name then leads the report.
    App<UserModel>().funnel = 0;
    server.Reply("Sales/Purchase", {R"({"result": 1, "tid": "t1", "noSales": true})"});
    server.Reply("Buy/Test", {R"({"result": 1})"});
    EXPECT_TRUE(Buy("A"));
    EXPECT_THAT(server.Requests("Sales/Purchase").at(0).Field("data"), testing::HasSubstr(R"("saleId":"A")"));
    // The id from the first reply must be handed on to the check.
    EXPECT_THAT(server.Requests("Buy/Test").at(0).Field("data"), testing::HasSubstr(R"("tid":"t1")"));
    EXPECT_EQ(store.completed, 1);
    EXPECT_EQ(analytics->Sent<BusinessEvent>().at(0).Screen, "SALE");
    EXPECT_EQ(analytics->Sent<ResourceEvent>().at(0).ResourceAmount, 5);
    EXPECT_THAT(TakeReports(), ElementsAre("Assigned:A", "First:Purchased:A"));
}

TEST_F(Sales, OnlyARefusalOfThePurchaseItselfTakesItFromTheStore) {
    using namespace ErrorCodes;
    const auto refuse = [this](int code, int status = 200) {
        server.Reply("Sales/Purchase", {fmt::format(R"({{"result": 2, "errorCode": {}}})", code), status});
        EXPECT_FALSE(Buy("A"));
    };
    // These three say nothing about the purchase itself, so it must stay with the store for a
    // later attempt.
    refuse(UnexpectedException, 500);
    refuse(ServerUnderMaintenance);
    refuse(ResultSessionNotFound);
    EXPECT_EQ(store.completed, 0);
    // These two refuse the purchase for good, and each completes it, which takes the count from 0
    // to 2.
    refuse(InAppInvalidReceipt);
    refuse(SaleNotFound);
    EXPECT_EQ(store.completed, 2);
    TakeErrors();
}

TEST_F(Sales, EachFailureSaysWhyAndAnUnansweredGrantStaysWithTheStore) {
    TakeReports();
    server.Reply("Sales/Purchase", ScriptedReply::Broken(), 3);
    EXPECT_FALSE(Buy("A"));
    EXPECT_THAT(TakeReports(), ElementsAre("SALE_ERROR_SERVER_ERROR"));
    EXPECT_EQ(store.completed, 0);

    // The grant succeeds and only the check is refused: the purchase is completed, yet the buyer
    // is told it failed.
    server.Reply("Sales/Purchase", {R"({"result": 1, "tid": "t1"})"});
    server.Reply("Buy/Test", {R"({"result": 2, "errorCode": 803})"});
    EXPECT_FALSE(Buy("A"));
    EXPECT_THAT(TakeReports(), ElementsAre("SALE_ERROR_INVALID_TOKEN"));
    EXPECT_EQ(App<SalesSystem>().LastServerErrorCode(), 803);
    EXPECT_EQ(store.completed, 1);

    // The first cancel gives one report. The second, with a funnel set, gives the plain one and
    // the funnel's, which makes three.
    store.answer = PURCHASE_RESULT::CANCEL;
    EXPECT_FALSE(Buy("A"));
    App<UserModel>().funnel = 0;
    EXPECT_FALSE(Buy("A"));
    EXPECT_THAT(TakeReports(), ElementsAre("Canceled:A", "Canceled:A", "First:Canceled:A"));
    TakeErrors();
}

}  // namespace
}  // namespace Norvane::Testing
