#pragma once

#include "rules/selfcheck/fixture_suite.h"

namespace Norvane::Core::BuildingsCheck {

inline constexpr const char* kTavern = "TAVERN";

/// Every case starts at clock 0, with the main building finished at level 0 and no tavern.
class UnitTests : public FixtureSuite {
public:
    std::vector<Case> Cases() override;
    void setup() override;

    // Ids, creation, levels and timing
    void testCreateBuildingInvalidId();
    void testCreateBuildingUsedId();
    void testCreateBuildingWithNoTime();
    void testCreateBuildingWithTime();
    void testBuildingUpgradeLevel();
    void testCreateVarious();
    void testUpgradeBuilding();
    void testUpgradeBuildingStillBuilding();
    void testCreation();
    void testCheckFinished();
    void testCheckUnfinished();
    void testUpgrade();

    // Production
    void testBoostedProduction();
    void testRegularProduction();
    void testTotalProduction();
    void testProduction();
    void testCombinedProduction();
    void testCombinedProductionFail();
    void testCombinedProductionWhenFull();
    void testProductionPrecision();

    // Instant operations, cancelling and experience
    void testInstantBuilding();
    void testCancelBuilding();
    void testInstantlyCreationOnlyPremium();
    void testInstantlyCreationWithRegularResources();
    void testInstantlyCreationWithNoResources();
    void testInstantlyUpgradeWithOnlyPremium();
    void testInstantlyUpgradeWithRegularResources();
    void testInstantlyUpgradeWithNoResources();
    void testMixedUpgradeWithNoResources();
    void testCancelUpgrade();
    void testXpReward();

    // Workers and free operations
    void testWorkerRequiredForCreate();
    void testWorkerRequiredForCreateFail();
    void testWorkerRequiredForCreateInstant();
    void testWorkerNotRequiredForCreateInstant();
    void testWorkerRequiredForBuild();
    void testWorkerRequiredForBuildInstant();
    void testWorkerRequiredForFinishInstant();
    void testFreeCreate();
    void testFreeCreateInstantly();
    void testFreeBuild();
    void testFreeBuildInstantly();
    void testCreateInstantlyWhileCreating();
    void testBuildInstantlyWhileBuilding();
    void testFreeFinishInstantly();

    // Levels that take no time, and production during a construction
    void testCreationWithNoTime();
    void testBuildWithNoTime();
    void testBuildWithMixedTime();
    void testSimpleBuild();
    void testProduceWhileCreating();

    // Damaged records, capacity, the last level, clearing and removal
    void testProductionWithCorruptedBuilding();
    void testCapacity();
    void testMaxUpgradeWithBuild();
    void testMaxUpgradeWithFinish();
    void testClear();
    void testRemoveResources();

private:
    using Building = std::shared_ptr<BuildingDynamicModel>;
    struct Cost {
        std::string resource;
        int amount = 0;
    };
    // What these two leave out is neither set nor compared.
    struct Stock {
        std::optional<int> wood, gold, gems, builder, lives;
    };
    struct State {
        std::optional<int> level, building, stored;
    };

    /// Writes a level of the tavern; without a second cost, the fixture's stays.
    void SetLevel(int level, int seconds, const Cost& first, const std::optional<Cost>& second = std::nullopt);
    /// How many taverns may stand, for each level of the main building from 0 on.
    void SetLimits(std::initializer_list<int> limits);
    void SetProduction(const std::string& templateId, int level, const std::string& resource, int rate, int storage);
    void Hold(const Stock& stock);
    /// Exactly what the first construction costs.
    void HoldCostsOf(const std::string& templateId);
    void assertHeld(const Stock& expected, Position position = Position::current());
    void assertState(const Building& building, const State& expected, Position position = Position::current());
    /// For the steps that compare the construction flag before the level.
    void assertFlagAndLevel(const Building& building, int flag, int level, Position position = Position::current());

    /// A free tavern level that takes 60 seconds and makes or stores gold.
    void SetGoldLevel(int level, int rate, int storage);
    /// Creates an unboosted producer, and pays to have it standing at clock 0.
    Building StartProducer(const std::string& templateId, const std::string& resource, int rate, int storage);
    Building StartEnergyProducer(int lives);
    /// What a step of combined production compares between producing and collecting, besides the amount.
    struct Produced {
        std::optional<int> errorCode, stored;
    };
    /// Produces, collects, and expects that amount of both and an empty building. Gives what was collected.
    int assertCombinedYield(const Building& building, int amount, const Produced& produced = {},
                            Position position = Position::current());
    /// That many tavern levels, each at a premium price of 10.
    void PreparePricedLevels(int count, int wood, int gold, int premium);
    /// Takes a priced tavern through its first construction, paid in wood and gold.
    Building FinishPricedTavern(int woodLeft, int goldLeft);
    /// A tavern that needs a builder. It has a second level when that is given a duration.
    void PrepareWorkerTavern(int limit, std::optional<int> upgradeSeconds, const Stock& stock);
    /// Takes that tavern through its first construction, paid in wood.
    void FinishWorkerTavern(std::optional<int> gems);
    Building StartThreeLevelTavern();
};

struct DoTests {
    /// Reports on standard output; true when every case succeeded. Throws when the fixture is unusable.
    static bool main();
};

}  // namespace Norvane::Core::BuildingsCheck
