// A machine whose capacity an upgrade raises goes on to the new capacity, and says that it is full only there: every
// machine of the four cities, for its output and its input, and again after a restart.
#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/zones/zones.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/economy/bonuses.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/zones.h"
#include "server_client/engine/web_call_engine.h"
#include "support/game_test.h"

namespace Norvane::Testing {
namespace {

using Kestro::eConversorBonus;
using Kestro::IKestroDepositController;

constexpr std::string_view kCarried = "character_deposit_MAIN_CHARACTER";

class MachineUpgradeTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
        ASSERT_NO_FATAL_FAILURE(AwaitCity(0));
        if (City() > 0) {
            StartDetached(Resolve<Kestro::CitiesUseCases>().GoToCity(City()));
            ASSERT_NO_FATAL_FAILURE(AwaitCity(City()));
        }
        for (const auto& zone : Resolve<Zandor::IZonesSystem>().Zones()) {
            if (Kestro::ConversorOf(*zone)) machines.push_back(zone->Model()->Id());
        }
        ASSERT_FALSE(machines.empty());
        ASSERT_NO_FATAL_FAILURE(BuildTheMachines());
        Resolve<Zandor::CurrenciesUseCases>().AddCurrency("money", 1e6, "Test", "none");
        FinishCalls();
    }

    static int City() { return GetParam(); }

    /// Pays the open price areas, over and over, until every machine stands.
    void BuildTheMachines() {
        auto& areas = Resolve<Zandor::IPriceAreaSystem>();
        const auto allStand = [this] {
            return std::ranges::all_of(machines, [](const std::string& id) { return Zone(id).Model()->Level() > 0; });
        };
        for (int pass = 0; pass < 40 && !allStand(); ++pass) {
            for (const auto& area : areas.Find([](Zandor::IPriceAreaController& area) {
                     return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED;
                 })) {
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e7);
            }
            Run(4);
        }
        ASSERT_TRUE(allStand());
        Run(5);
    }
    void FinishCalls() {
        EXPECT_TRUE(RunUntil([] { return !Resolve<Core::IWebCallEngine>().HasPendingCalls(); }, 60));
    }

    static Zandor::IZoneController& Zone(std::string_view id) {
        return Require(Resolve<Zandor::IZonesSystem>().FindZoneById(id));
    }
    static Kestro::IZoneConversor& Machine(std::string_view id) { return Require(Kestro::ConversorOf(Zone(id))); }
    static IKestroDepositController& Deposit(std::string_view id) {
        return Require(Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), id));
    }
    static std::vector<IKestroDepositController*> Side(std::string_view machine, eConversorBonus side) {
        std::vector<IKestroDepositController*> deposits;
        const auto ids = side == eConversorBonus::EXIT_CAPACITY ? Machine(machine).GetExitDeposits()
                                                                : Machine(machine).GetEntryDeposits();
        for (const std::string& id : ids) deposits.push_back(&Deposit(id));
        return deposits;
    }
    static std::string ProductOf(const IKestroDepositController& deposit) { return deposit.AllowedProducts().at(0); }
    static int Capacity(std::string_view machine, eConversorBonus side) {
        return Side(machine, side).at(0)->MaxAmount();
    }
    /// Whether every deposit of that side holds that many, and none more.
    static bool Holds(std::string_view machine, eConversorBonus side, int amount) {
        return std::ranges::all_of(Side(machine, side), [&](IKestroDepositController* deposit) {
            return deposit->GetTotalAmount() == amount;
        });
    }
    /// The mark over the machine's output that says it is full.
    static bool SaysFull(std::string_view machine) {
        return Require(Object(machine).GetComponentInChildren<Kestro::DepositFullAlertView>(Inactive::Include))
            .IsShown();
    }
    /// What each deposit of the machine holds, and whether it says it is full.
    static std::string Told(std::string_view machine) {
        std::string told = fmt::format("{}{}:", machine, SaysFull(machine) ? " says FULL" : "");
        for (const eConversorBonus side : {eConversorBonus::ENTRY_CAPACITY, eConversorBonus::EXIT_CAPACITY}) {
            for (IKestroDepositController* deposit : Side(machine, side)) {
                told += fmt::format(" {} {}/{}", deposit->Id(), deposit->GetTotalAmount(), deposit->MaxAmount());
            }
        }
        return told;
    }

    /// Tops every input up to its capacity, as the restockers keep it.
    void Feed() const {
        for (const std::string& machine : machines) {
            for (IKestroDepositController* entry : Side(machine, eConversorBonus::ENTRY_CAPACITY)) {
                const int room = entry->MaxAmount() - entry->GetTotalAmount();
                if (room > 0) entry->ForceAddAmount(ProductOf(*entry), room);
            }
        }
    }
    /// Runs, keeping the machines fed, until every machine's output is full at its capacity and the machine says so.
    void RunUntilEveryOutputIsFull(double seconds) {
        const auto allFull = [this] {
            Feed();
            return std::ranges::all_of(machines, [](const std::string& machine) {
                return Holds(machine, eConversorBonus::EXIT_CAPACITY,
                             Capacity(machine, eConversorBonus::EXIT_CAPACITY));
            });
        };
        EXPECT_TRUE(RunUntil(allFull, seconds));
        Run(2);
        for (const std::string& machine : machines) {
            const int capacity = Capacity(machine, eConversorBonus::EXIT_CAPACITY);
            EXPECT_TRUE(Holds(machine, eConversorBonus::EXIT_CAPACITY, capacity) && SaysFull(machine))
                << "full at " << capacity << ": " << Told(machine);
        }
    }

    /// Buys a level of that bonus of every machine, as the upgrades menu does, and waits until each has it.
    void Upgrade(eConversorBonus bonus) {
        auto& names = Resolve<Kestro::ConversorBonusesUseCases>();
        std::vector<std::pair<std::string, int>> levels;
        for (const std::string& machine : machines) {
            const std::string id = names.GetZoneBonusId(machine, bonus);
            levels.emplace_back(id, Require(Resolve<Zandor::IBonusesSystem>().FindBonus(id)).Model()->GetLevel() + 1);
            ASSERT_TRUE(Resolve<Kestro::KesttroBonusesUseCases>().CanPurchaseLevelUp(id)) << id;
            Resolve<Kestro::KesttroBonusesUseCases>().PurchaseLevelUp(id);
        }
        EXPECT_TRUE(RunUntil(
            [&] {
                return std::ranges::all_of(levels, [](const auto& level) {
                    return Resolve<Zandor::IBonusesSystem>().FindBonus(level.first)->Model()->GetLevel() ==
                           level.second;
                });
            },
            30));
    }

    /// Upgrades every output that holds its capacity, and sees each machine go on to the new capacity.
    void UpgradeTheFullOutputs() {
        std::map<std::string, int> before;
        for (const std::string& machine : machines) before[machine] = Capacity(machine, eConversorBonus::EXIT_CAPACITY);
        Upgrade(eConversorBonus::EXIT_CAPACITY);
        Frames(2);
        for (const std::string& machine : machines) {
            EXPECT_GT(Capacity(machine, eConversorBonus::EXIT_CAPACITY), before[machine]) << Told(machine);
            EXPECT_FALSE(SaysFull(machine)) << "with room again: " << Told(machine);
        }
        // Each goes on by itself, with nothing taken from its output.
        EXPECT_TRUE(RunUntil(
            [&] {
                Feed();
                return std::ranges::all_of(machines, [&](const std::string& machine) {
                    return std::ranges::all_of(Side(machine, eConversorBonus::EXIT_CAPACITY),
                                               [&](auto* exit) { return exit->GetTotalAmount() > before[machine]; });
                });
            },
            30));
        for (const std::string& machine : machines) {
            if (Holds(machine, eConversorBonus::EXIT_CAPACITY, Capacity(machine, eConversorBonus::EXIT_CAPACITY)))
                continue;
            EXPECT_FALSE(SaysFull(machine)) << "on its way: " << Told(machine);
        }
        RunUntilEveryOutputIsFull(120);
    }

    std::vector<std::string> machines;
};

TEST_P(MachineUpgradeTest, AMachineGoesOnToTheCapacityThatAnUpgradeGivesIt) {
    // Stopped at the first capacity, with everything it needs to go on.
    for (const std::string& machine : machines) {
        for (IKestroDepositController* exit : Side(machine, eConversorBonus::EXIT_CAPACITY)) {
            exit->ForceAddAmount(ProductOf(*exit), exit->MaxAmount() - 1 - exit->GetTotalAmount());
        }
    }
    RunUntilEveryOutputIsFull(30);
    Run(10);
    for (const std::string& machine : machines) {
        EXPECT_TRUE(Holds(machine, eConversorBonus::EXIT_CAPACITY, Capacity(machine, eConversorBonus::EXIT_CAPACITY)))
            << "stopped full: " << Told(machine);
    }

    UpgradeTheFullOutputs();

    // An input that holds its capacity takes more once that is upgraded, up to the new capacity and no further.
    Feed();
    std::map<std::string, int> before;
    for (const std::string& machine : machines) before[machine] = Capacity(machine, eConversorBonus::ENTRY_CAPACITY);
    Upgrade(eConversorBonus::ENTRY_CAPACITY);
    auto& deposits = Resolve<Zandor::IDepositsSystem>();
    IKestroDepositController& carried = Deposit(kCarried);
    // One unit at a time from the player's stack, as the player hands them over, until none is taken. The outputs are
    // kept full, so that nothing is used meanwhile, though porters carry from one machine to the next.
    const auto handed = [&] {
        bool allFull = true;
        for (const std::string& machine : machines) {
            for (IKestroDepositController* exit : Side(machine, eConversorBonus::EXIT_CAPACITY)) {
                const int room = exit->MaxAmount() - exit->GetTotalAmount();
                if (room > 0) exit->ForceAddAmount(ProductOf(*exit), room);
            }
            for (IKestroDepositController* entry : Side(machine, eConversorBonus::ENTRY_CAPACITY)) {
                if (entry->IsFull()) continue;
                allFull = false;
                if (entry->GetIncomingAmount(ProductOf(*entry)) > 0) continue;
                if (carried.GetAmount(ProductOf(*entry)) == 0) carried.ForceAddAmount(ProductOf(*entry), 1);
                deposits.Transfer(std::string(kCarried), entry->Id(), ProductOf(*entry), 1);
            }
        }
        return allFull;
    };
    EXPECT_TRUE(RunUntil(handed, 60));
    for (const std::string& machine : machines) {
        const int capacity = Capacity(machine, eConversorBonus::ENTRY_CAPACITY);
        EXPECT_GT(capacity, before[machine]) << Told(machine);
        EXPECT_TRUE(Holds(machine, eConversorBonus::ENTRY_CAPACITY, capacity)) << "filled: " << Told(machine);
    }

    // After a restart each says that it is full at the capacity that it was given, and goes on from there when it is
    // upgraded again.
    QuitAndBoot();
    ASSERT_NO_FATAL_FAILURE(AwaitCity(City()));
    for (const std::string& machine : machines) {
        EXPECT_TRUE(Holds(machine, eConversorBonus::EXIT_CAPACITY, Capacity(machine, eConversorBonus::EXIT_CAPACITY)) &&
                    SaysFull(machine))
            << "after the restart: " << Told(machine);
    }
    Resolve<Zandor::CurrenciesUseCases>().AddCurrency("money", 1e6, "Test", "none");
    FinishCalls();
    UpgradeTheFullOutputs();
}

INSTANTIATE_TEST_SUITE_P(Cities, MachineUpgradeTest, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& info) { return fmt::format("city{}", info.param); });

}  // namespace
}  // namespace Norvane::Testing
