#include "support/drive_process.h"

namespace Norvane::Testing {
namespace {

constexpr int kTenMinutes = 600;

/// A finished house in the city of the parameter, with everyone hired.
class IdleTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        _game.Do("ready");
        for (int city = 0; city < GetParam(); ++city) _game.Do("autoplay city");
        _game.Do("autoplay house");
        _game.Do("wait 10");
        const Json state = _game.Do("state");
        ASSERT_EQ(state["city"], GetParam());
        for (const auto& [id, machine] : state["machines"].Members()) {
            const auto isStaffed = [](const Json& entry) { return entry["staffed"] == true; };
            if (std::ranges::all_of(machine["entries"].Items(), isStaffed)) _staffed.push_back(id);
        }
        ASSERT_FALSE(_staffed.empty()) << "no machine has workers for all its entries";
    }

    Json Exits(const std::string& machine) { return _game.Do("state")["machines"][machine]["exits"]; }

    /// Whether every staffed machine's exits are full, and, `withEntries`, its entries too: a machine is stocked once
    /// its workers have filled what it works from as well as what it has made.
    bool AreFull(bool withEntries = false) {
        const Json machines = _game.Do("state")["machines"];
        const auto isFull = [](const Json& deposit) { return deposit["amount"] == deposit["capacity"]; };
        return std::ranges::all_of(_staffed, [&](const std::string& id) {
            const Json& machine = machines[id];
            return std::ranges::all_of(machine["exits"].Items(), isFull) &&
                   (!withEntries || std::ranges::all_of(machine["entries"].Items(), isFull));
        });
    }

    /// Within ten minutes.
    void WaitAndExpectFull(bool withEntries = false) {
        constexpr int kStep = 30;
        for (int waited = 0; waited < kTenMinutes && !AreFull(withEntries); waited += kStep)
            _game.Do(fmt::format("wait {}", kStep));
        EXPECT_TRUE(AreFull(withEntries)) << _game.Do("state")["machines"].Dump();
    }

    void Visit(const std::string& place) {
        _game.Do("walk " + place);
        _game.Do("wait 4");
    }

    /// Sells what the player carries, and takes as much as fits from that exit.
    void TakeALoad(const std::string& machine, const Json& exit) {
        // The stand stops buying while its pile of money is full.
        constexpr int kMostPiles = 4;
        for (int piles = 0; piles < kMostPiles && !_game.Do("state")["carried"].Members().empty(); ++piles) {
            Visit("SellingRing");
            Visit(fmt::format("STAND_{}/Built/Money", GetParam()));
        }
        Visit(fmt::format("{}/Built/{}", machine, exit["product"].AsString()));
        EXPECT_GT(_game.Do("state")["carried"][exit["product"].AsString()].AsNumber(), 0) << machine;
    }

    const TempFolder _folder;
    DriveProcess _game{_folder.Path(), {"--seed", "1", "--now", "1800000000"}};
    std::vector<std::string> _staffed;
};

// The two halves of a stay, each a case of its own, as each takes a few minutes under the sanitizers.
TEST_P(IdleTest, WorkersKeepTheMachinesRunning) {
    // More is carried off than the pallets and storages held, so the last rounds show that nobody has got stuck.
    constexpr int kRounds = 6;
    _game.Do(fmt::format("wait {}", kTenMinutes));
    EXPECT_TRUE(AreFull()) << _game.Do("state")["machines"].Dump();
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        for (const std::string& machine : _staffed) {
            for (const Json exits = Exits(machine); const Json& exit : exits.Items()) TakeALoad(machine, exit);
        }
        _game.Do("walk Spawn");
        WaitAndExpectFull();
    }
    EXPECT_EQ(_game.Do("state")["errors"], 0);
}

TEST_P(IdleTest, StockedMachinesWorkWhileThePlayerIsAway) {
    // Stocked: a machine whose exits have just filled may have used up what it works from, and its workers bring more
    // only over the next minute or two.
    constexpr bool kStocked = true;
    WaitAndExpectFull(kStocked);
    // Loading takes a moment, in which a machine might make a unit or two by itself.
    constexpr int kMoreThanLoadingGives = 4;
    for (const std::string& machine : _staffed) {
        TakeALoad(machine, Exits(machine).Items().front());
        const double before = Exits(machine).Items().front()["amount"].AsNumber();
        _game.Do("background 3600");
        _game.Do("wait 1");
        _game.Do("ready");
        EXPECT_GE(Exits(machine).Items().front()["amount"].AsNumber(), before + kMoreThanLoadingGives) << machine;
        // The workers come back with the save.
        WaitAndExpectFull(kStocked);
    }
    EXPECT_EQ(_game.Do("state")["errors"], 0);
}

INSTANTIATE_TEST_SUITE_P(Cities, IdleTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace Norvane::Testing
