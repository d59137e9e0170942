/*
 * Runs the chest and gacha spin systems against a scripted server and records, in order, which
 * callbacks and bus events arrive. The tests log in with one chest type and 5 gems, script the
 * replies, then make the calls. A chest call that the client refuses answers at once with its own
 * code; a call that is sent answers only once FinishCalls has run, which Sent does itself. Checks
 * placed before that point therefore still see the old state.
 */
#include "legacy/chests/chest_system.h"
#include "legacy/legacy_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;

// Members without the outer braces, so that a test can append more members after a comma.
constexpr std::string_view kPrizes = R"("prizes":[{"type":"resources","json":"gold","value":40}])";

class ChestsTest : public LegacyTest {
protected:
    /// Opening at once costs 2 gems from 1 second on, and 9 from 100.
    void Start(bool withTimePrice = true) {
        // Starts with a comma because it is appended directly after the gems entry.
        const std::string time =
            R"(,"time":{"id":"time","premium_conversion_range":[1,100],"premium_conversion_value":[2,9]})";
        LogIn(R"("chests":{"WOOD":{"id":"WOOD","time_to_open":200}},"resources":{"gems":{"id":"gems","premium":true})" +
                  (withTimePrice ? time : "") + "}",
              R"("resources":{"gems":5})");
    }
    // No seconds gives a closed chest, 0 one whose time is up, and more than 0 one that is still
    // opening.
    std::shared_ptr<ChestModel> Add(const std::string& id, const std::string& index, std::optional<int> secondsLeft) {
        const auto record = std::make_shared<ChestDynamicModel>(
            ChestDynamicModel{id, "WOOD", "", secondsLeft.has_value(), FromUnixSeconds(Now()),
                              FromUnixSeconds(Now() + secondsLeft.value_or(0))});
        // An index equal to the id puts the chest among the free ones; any other index is a
        // player's slot.
        index == id ? State().SetFreeChest(id, record) : State().SetPlayerChest(index, record);
        const auto chest = App<ChestFactory>().Create();
        // The chest is built on the same record that the game state holds, so a reply merged into
        // the state shows in the chest as well. Logging in fills no chests into the warehouse,
        // hence the registration here.
        chest->Init(record, App<IGameStaticModel>().GetChest("WOOD"));
        Warehouse<ChestModel>().Register(id, chest);
        return chest;
    }
    ChestSystem& Chests() { return App<ChestSystem>(); }

    Texts trace;
    const OnChestSuccess won = [this](const auto& prizes) { trace.push_back("won " + prizes.at(0).json); };
    const OnChestError failed = [this](int code) { trace.push_back(std::to_string(code)); };
};

TEST_F(ChestsTest, RequestsAreCheckedBeforeAnythingIsSent) {
    Start();
    Add("closed", "0", std::nullopt);
    Add("almost", "1", 1);
    Add("ready", "2", 0);
    Add("dear", "3", 100);
    // Counted after the login, whose own requests must not matter.
    const auto before = server.Requests().size();
    Chests().StartOpen("none", nullptr, failed);
    Chests().StartOpen("almost", nullptr, failed);
    Chests().OpenInstantly("almost", "1", won, failed);
    Chests().FinishOpen("closed", "0", won, failed);
    Chests().FinishOpen("almost", "1", won, failed);
    Chests().FinishOpenInstantly("ready", "2", won, failed);
    Chests().FinishOpenInstantly("dear", "3", won, failed);
    // With no error callback the refusal has nobody to tell, so eight calls leave only seven
    // entries in the trace.
    Chests().FinishOpenFree("none", won, nullptr);
    // In call order: unknown chest 1813, wrong opening state 1816 three times, time not yet up or
    // already up 1850 twice, and 1801 for a price of 9 gems against the 5 held.
    EXPECT_THAT(trace, ElementsAre("1813", "1816", "1816", "1816", "1850", "1850", "1801"));
    FinishCalls();
    EXPECT_THAT(server.Requests(), SizeIs(before));
}

TEST_F(ChestsTest, OnlyAChestThatTheServerOpenedIsDropped) {
    Start();
    Add("ready", "0", 0);
    Add("gift", "gift", 0);
    Add("soon", "1", 50);
    const auto closed = Add("closed", "2", std::nullopt);
    Accept("/ChestsService/FinishOpen", kPrizes);
    Accept("/FreeChestsService/FinishOpen", kPrizes);
    // The error callback gets the reply's result, which is 2, and not this errorCode.
    Refuse("/FinishOpenInstantly", 1801);
    Accept("/StartOpen", R"("dynamicData":{"playerChests":{"2":{"id":"closed","isOpening":true}}})");
    const int time = Now();
    Chests().FinishOpen("ready", "0", won, failed);
    Chests().FinishOpenFree("gift", won, failed);
    Chests().FinishOpenInstantly("soon", "1", won, failed);
    Chests().StartOpen("closed", [this] { trace.push_back("started"); }, failed);
    // The replies have not been handled yet, so even the two chests about to be won are still
    // registered.
    EXPECT_THAT(Warehouse<ChestModel>().Models(), SizeIs(4));

    EXPECT_EQ(Sent("/ChestsService/FinishOpen"), fmt::format("id=ready time={}", time));
    EXPECT_THAT(trace, ElementsAre("won gold", "won gold", "2", "started"));
    EXPECT_THAT(Warehouse<ChestModel>().Models().Keys(), ElementsAre("soon", "closed"));
    EXPECT_THAT(State().PlayerChests(), ElementsAre("1", "2"));
    EXPECT_THAT(State().FreeChests(), IsEmpty());
    // The model sees the flag that the reply merged into the shared record.
    EXPECT_TRUE(closed->Data()->isOpening);
}

TEST_F(ChestsTest, AClosedChestOpensAtOnceAndTheBusHearsOfItsPrizesFirst) {
    Start();
    Add("closed", "4", std::nullopt);
    App<IMessageBus>().Subscribe<EventGachaCallSuccessful>(
        [this](const auto& event) { trace.push_back("heard " + event.prizes.at(0).json); });
    Accept("/ChestsService/OpenInstantly", std::string(kPrizes) + R"(,"player":{"resources":{"gems":1}})");
    const int time = Now();
    Chests().OpenInstantly("closed", "4", won, failed);
    // Sending takes no gems. The balance stays 5 until the reply sets it to 1.
    EXPECT_EQ(Amount("gems"), 5);
    EXPECT_EQ(Sent("/ChestsService/OpenInstantly"), fmt::format("id=closed time={}", time));
    EXPECT_THAT(trace, ElementsAre("heard gold", "won gold"));
    EXPECT_EQ(Amount("gems"), 1);
    EXPECT_THAT(State().PlayerChests(), IsEmpty());
    EXPECT_FALSE(Warehouse<ChestModel>().Find("closed"));
}

TEST_F(ChestsTest, PricesFollowTheProfileWithoutAnyBuildingOperation) {
    Start();
    ChestSystem::TimeSpan left;
    // A closed chest counts its whole opening time: 200 seconds lie beyond the last step at 100,
    // so the price is 9.
    EXPECT_EQ(Chests().GetOpenInstantlyPriceQuantity(*Add("closed", "0", std::nullopt), left), 9);
    EXPECT_EQ(left, std::chrono::seconds(200));
    EXPECT_EQ(Chests().GetOpenInstantlyPriceResource(), "gems");
    const auto dear = Add("dear", "1", 150);
    // 150 seconds also cost 9 gems. The 5 held are too few, and 5 + 4 = 9 is just enough.
    EXPECT_FALSE(Chests().ValidateResources(*dear->Data()));
    App<UserController>().AddResourceAmount("gems", 4);
    EXPECT_TRUE(Chests().ValidateResources(*dear->Data()));
}

TEST_F(ChestsTest, TimeWithoutAPriceCannotBeBought) {
    Start(false);
    Add("soon", "0", 50);
    // Without the time entry no price can be worked out, which gives the same code as too few gems
    // and also logs an error.
    Chests().FinishOpenInstantly("soon", "0", won, failed);
    EXPECT_THAT(trace, ElementsAre("1801"));
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(ChestsTest, ASpinMustBeActiveCurrentAndAffordable) {
    Start();
    const auto launch = [this](bool active, int from, int until, int price) {
        const auto spin = std::make_shared<GachaSpinStaticModel>();
        spin->active = active;
        spin->start_date = FromUnixSeconds(Now() + from);
        spin->end_date = FromUnixSeconds(Now() + until);
        spin->resource = "gems";
        spin->amount = price;
        App<IGameStaticModel>().SetGachaSpin("wheel", spin);
        App<GachaSpinSystem>().LaunchSpin("wheel", won, failed);
    };
    // No spin is registered under this id yet, which gives 703 and a logged error.
    App<GachaSpinSystem>().LaunchSpin("wheel", won, failed);
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    Accept("/Spin/Launch", std::string(kPrizes) + R"(,"player":{"resources":{"gems":0}})");
    Refuse("/Spin/Launch", 704);
    launch(false, 0, 9, 5);
    launch(true, 1, 9, 5);
    // An end equal to the current time is already over, while a start equal to it, as in the
    // launches below, has begun.
    launch(true, -9, 0, 5);
    launch(true, 0, 9, 6);
    launch(true, 0, 9, 5);
    // Passes the client's check because the first launch is still unanswered and the 5 gems are
    // still there. It is the second reply, the refusal, that stops it.
    launch(true, 0, 9, 5);
    EXPECT_EQ(Sent("/Spin/Launch"), "spin=wheel");
    EXPECT_THAT(trace, ElementsAre("703", "705", "706", "706", "704", "won gold", "2"));
    EXPECT_EQ(Amount("gems"), 0);
}

}  // namespace
}  // namespace Norvane::Testing
