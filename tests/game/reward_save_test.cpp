// A save holds what was earned with what earned it, however far its coins and gems have flown.
#include "framework/core/save/save_system.h"
#include "framework/core/zones/zones.h"
#include "framework/world/pickups/pickups.h"
#include "game/progression/economy/experience.h"
#include "game/progression/orders/orders.h"
#include "support/test_city.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class RewardSaveTest : public TestCityTest {
protected:
    void PrepareServer() override {
        TestCityTest::PrepareServer();
        server->EditData([](Core::Server::ServerData& data) {
            Json gameData = data.bundle.GameData();
            // The shed's pad pays 100 coins and 3 gems; the first level-up 12 coins and 2 gems.
            const auto reward = [&](std::string_view table, std::string_view id, std::string_view types,
                                    std::string_view amounts, std::string_view given) {
                Json rows = gameData[table], row = rows[id];
                row.Set(types, Json::Parse(R"(["MONEY", "GEMS"])"));
                row.Set(amounts, Json::Parse(given));
                rows.Set(id, row);
                gameData.Set(table, rows);
            };
            reward("priceAreas", "PA_SHED", "reward_types", "reward_amounts", "[100, 3]");
            reward("experienceLevels", "YARD_1", "rewards", "amounts", "[12, 2]");
            data.bundle = Core::Server::Bundle(gameData);
        });
    }

    void SetUp() override {
        Boot();
        AwaitPlay();
    }

    /// The coins the player has, in the wallet and on the stand's pile or on their way to it.
    static double Coins() {
        const auto& pile = Deposit("stand_MONEY");
        return Money() + pile.GetAmount("MONEY") + pile.GetIncomingAmount("MONEY");
    }
    static double Gems() { return Resolve<Zandor::CurrenciesUseCases>().GetCurrencyAmount("gems"); }
    void Save() {
        Resolve<Zandor::ISaveSystem>().Save(false, nullptr);
        Run(1.0 / 60);
    }
    /// As after a kill: what the running game had and did not save is gone.
    void Restart() {
        Reboot();
        AwaitPlay();
    }
};

class EveryReward;

struct RewardCase {
    const char* what;
    std::function<void(EveryReward&)> earn;
    double coins;
    double gems;
};

class EveryReward : public RewardSaveTest, public testing::WithParamInterface<RewardCase> {
public:
    void BuildTheShed() {
        GiveMoney(10);
        WalkTo(-8, 3);
        ASSERT_TRUE(
            RunUntil([] { return Resolve<Zandor::IZonesSystem>().FindZoneById("shed")->Model()->Level() == 1; }));
    }
    static void DeliverAnOrder() {
        Resolve<IOrdersRewardsService>().ClaimRewards({{"MONEY", 30}, {"GEMS", 1}},
                                                      Require(GetScenes().FindObjectWithTag("Player")).GetTransform());
    }
    void ClaimALevelUp() {
        auto& experience = Resolve<IExperienceSystem>();
        experience.AddExperience(12);
        experience.CheckIfLevelUp(0);
        ASSERT_TRUE(experience.HasRewardsToClaim());
        WalkTo(18, 0);
        // Up to the customer, and no further than the moment they give it.
        const bool claimed = RunUntil(
            [&] {
                GetModule<InputActions>().SetStick(Vec2(0, 1));
                return !experience.HasRewardsToClaim();
            },
            5);
        GetModule<InputActions>().SetStick(Vec2(0));
        ASSERT_TRUE(claimed);
    }
    void SellPlanks() {
        Deposit(kCarried).AddAmount("PLANK", 3);
        WalkTo(12, 3);
        ASSERT_TRUE(RunUntil([] { return Carried("PLANK") == 0; }, 5));
    }
};

// What flies to the player, or to the pile, is theirs from the moment it was earned: the save made while it is on
// its way, as the one of a completed pad or of a lost focus, holds it, and the game killed then still has it.
TEST_P(EveryReward, IsKeptByASaveMadeWhileItIsStillOnItsWay) {
    const RewardCase& reward = GetParam();
    const double coins = Coins(), gems = Gems();
    reward.earn(*this);
    Run(0.2);
    ASSERT_LT(Coins(), coins + reward.coins) << reward.what << " has not all landed yet";
    Save();
    Restart();
    EXPECT_EQ(Coins(), coins + reward.coins) << reward.what;
    EXPECT_EQ(Gems(), gems + reward.gems) << reward.what;
    Run(8);
    EXPECT_EQ(Coins(), coins + reward.coins) << reward.what << " is not brought again by the restarted game";
    EXPECT_EQ(Gems(), gems + reward.gems) << reward.what;
}

// Once it has landed it is counted once: by the save that held it on its way, when the game is killed before the next
// one, and by every save after that. The server holds the gems then, so the save made at landing owes none of them.
TEST_P(EveryReward, IsCountedOnceAfterItHasLanded) {
    const RewardCase& reward = GetParam();
    const double coins = Coins(), gems = Gems();
    reward.earn(*this);
    Run(0.2);
    Save();
    Run(8);
    EXPECT_EQ(Coins(), coins + reward.coins) << reward.what << " has landed whole";
    EXPECT_EQ(Gems(), gems + reward.gems) << reward.what;
    Restart();
    EXPECT_EQ(Coins(), coins + reward.coins) << reward.what << " after a kill with no save asked for since";
    EXPECT_EQ(Gems(), gems + reward.gems) << reward.what << " after a kill with no save asked for since";
    Save();
    Restart();
    EXPECT_EQ(Coins(), coins + reward.coins) << reward.what << " after a save";
    EXPECT_EQ(Gems(), gems + reward.gems) << reward.what << " after a save";
}

// A reward left lying until its time is up is lost, and the saves after that hold nothing of it.
TEST_F(RewardSaveTest, ARewardLeftLyingUntilItsPickupsAreGoneIsNotSaved) {
    const double coins = Money();
    Resolve<IOrdersRewardsService>().ClaimRewards({{"MONEY", 30}}, Object("heap").GetTransform());
    Run(Require(Zandor::PickupProductSettings::GetSettings()).LongLifeTime + 2);
    EXPECT_EQ(Money(), coins);
    Save();
    Restart();
    EXPECT_EQ(Money(), coins);
}

INSTANTIATE_TEST_SUITE_P(RewardSaveTest, EveryReward,
                         testing::Values(RewardCase{"a pad built", &EveryReward::BuildTheShed, 100, 3},
                                         RewardCase{"an order delivered",
                                                    [](EveryReward&) { EveryReward::DeliverAnOrder(); }, 30, 1},
                                         RewardCase{"a level-up claimed", &EveryReward::ClaimALevelUp, 12, 2},
                                         RewardCase{"a sale", &EveryReward::SellPlanks, 45, 0}),
                         [](const testing::TestParamInfo<RewardCase>& info) {
                             std::string name = info.param.what;
                             std::ranges::replace_if(
                                 name, [](char letter) { return !std::isalnum(static_cast<unsigned char>(letter)); },
                                 '_');
                             return name;
                         });

}  // namespace
}  // namespace Norvane::Testing
