/*
 * Drives areas that a character pays off by standing on them, and the zones, bonuses, characters
 * and further areas that a paid area sets going. Tests build a scene from JSON text, stand the
 * player on an area by calling OnCharacterInside directly or run an object's consequences by hand,
 * then read models, statistics and the events and flights noted by CoreSurroundings. Payment leads
 * to the visual's hide, the hide to completion and completion to the consequences, so tests with
 * an Animator must let time run before they look for a result. Several save and restart to show
 * that progress carries over.
 */
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/core/zones/zone_behaviours.h"
#include "platform/canvas/label.h"
#include "support/framework_core_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using testing::ElementsAre;
using testing::HasSubstr;

// Items made by Area and Zone each end in a comma, so they can be joined with + in any order; the
// scene list accepts the comma left at its end.
class CorePriceAreasTest : public FrameworkCoreTest {
protected:
    /// An area that costs money, as an item of a scene's list.
    static std::string Area(std::string_view name, double money, std::string_view components = {},
                            std::string_view children = {}) {
        // Doubled braces come out as single ones, so components takes only the inside of its
        // object and children only the inside of its list. The arguments follow the placeholders,
        // where money comes last, not the order of the parameters.
        return fmt::format(R"({{"template": "core_area", "name": "{}", "components": {{{}}}, "children": [{}],
            "with": {{"price": [{{"ProductID": "MONEY", "TotalRequiredAmount": {}}}]}}}},)",
                           name, components, children, money);
    }
    static std::string Zone(std::string_view name) {
        return fmt::format(R"({{"template": "core_zone", "name": "{}"}},)", name);
    }
    // The hide takes time here: OnCompletedHide is called 0.5 into the Hide state, and until then
    // a fully paid area stays uncompleted. A plain Area has no such wait and completes on the
    // notice that pays the last of its price.
    static std::string AnimatedArea(double money) {
        return Area(
            "Shop", money,
            R"("PriceAreaBehaviour": {"_visualObject": "Sign"}, "ConsequenceLevelUpZone": {"_zoneIds": ["mill"]})",
            R"({"name": "Sign", "children": [{"name": "Price", "rect": {}, "components": {"Label": {}}}],
                        "components": {"PriceAreaVisualToAnimator": {"_priceLabel": "Price"}, "Animator": {"graph": {
                            "parameters": {"show": "trigger", "hide": "trigger"},
                            "states": {"Idle": {"transitions": [{"to": "Hide", "when": "hide"}]},
                                       "Hide": {"events": [{"at": 0.5, "call": "OnCompletedHide"}]}}}}}})");
    }

    // Looks for the player under a fixed id before creating one, so repeated calls in a test meet
    // the same character.
    ICharacterController& Player() {
        auto& characters = The<ICharactersSystem>();
        return characters.Find("player") ? *characters.Find("player") : *characters.Create("PLAYER", "player");
    }
    // Each notice pays one step at most. OnCharacterEnter is not called, so the step size carries
    // on from the notices before.
    void Stay(std::string_view area, int notices = 1) {
        while (notices-- > 0) Get<PriceAreaBehaviour>(area).OnCharacterInside(Player());
    }
    // Looked up anew on each call, so it can be used on both sides of a restart. The area must be
    // registered, as the result of Find is used unchecked.
    std::shared_ptr<IPriceAreaModel> Model(std::string_view area) {
        return The<IPriceAreaSystem>().Find(area)->Model();
    }
    int Level(std::string_view zone) { return The<IZonesSystem>().FindZoneById(zone)->Model()->Level(); }
};

// Three transfers of 1 come before the first increase, then each adds 2: 1, 1, 1, 3, 5, 7 makes 18
// of the 21.5. The remaining 3.5 goes as 1, 1, 1 and 0.5, where the last step would have been 3
// but is cut to what is owed.
TEST_F(CorePriceAreasTest, StepsGrowWhileStayingAndNeverExceedWhatIsOwed) {
    Start(Area("Shop", 21.5, R"("PriceAreaBehaviour": {"_overrideProductAccelerationConfigs": [{"Id": "MONEY",
        "Config": {"ShouldAccelerate": true, "TransferIncrease": 2, "TransferTimesToIncrease": 3}}]})"));
    Stay("Shop", 6);
    // Entering again starts the steps over at 1. Without this call the next step would be 9, cut
    // to the 3.5 still owed.
    Get<PriceAreaBehaviour>("Shop").OnCharacterEnter(Player());
    // Four of these nine notices pay the rest; the other five must take nothing, or the lists
    // below would be longer.
    Stay("Shop", 9);
    EXPECT_THAT(The<CoreSurroundings>().menuEvents,
                ElementsAre("money -1", "money -1", "money -1", "money -3", "money -5", "money -7", "money -1",
                            "money -1", "money -1", "money -0.5"));
    EXPECT_EQ(The<CoreSurroundings>().flights.size(), 10u);
    EXPECT_EQ(The<Core::IStatisticsSystem>().GetInt("Shop"), 1);
    EXPECT_FALSE(Object("Shop").IsActiveSelf());
}

TEST_F(CorePriceAreasTest, WhatCannotBePaidLetsTheNextProductBeTried) {
    Start(R"({"template": "core_area", "name": "Shop",
        "components": {"PriceAreaBehaviour": {"_defaultAccelerationConfig": {"TransferInitialAmount": 5}}},
        "with": {"price": [{"ProductID": "MONEY", "TotalRequiredAmount": 10},
            {"ProductID": "WOOD", "TotalRequiredAmount": 2}, {"ProductID": "STONE", "TotalRequiredAmount": 4}]}})");
    // Leaves 5.5 of the 100 that a new game has: enough for one step of 5 toward the 10 owed, not
    // for a second.
    The<CurrenciesUseCases>().SpendCurrency("money", 94.5, "", "");
    // Wood and stone are paid from what the player carries, not from a currency. A cast to a
    // reference throws if the deposit is of another type.
    auto& stack = dynamic_cast<CountedStack&>(*Player().Deposit());
    stack.held.Set("STONE", 9);
    Stay("Shop", 4);
    // Money pays one step of 5. The 0.5 left is not taken as part of a step, wood is passed over
    // because none is held, and stone pays its 4 at once, the step of 5 being cut to what is owed.
    // Further notices find nothing to pay.
    EXPECT_THAT(The<CoreSurroundings>().flights, ElementsAre("MONEY", "STONE"));
    EXPECT_EQ(Amount("money"), 0.5);
    EXPECT_EQ(stack.held.Get("STONE"), 5);

    SaveAndRestart();
    // Stone is paid in full and so is off the list. Money stays on it with 5 of 10 paid, and wood
    // with nothing paid.
    EXPECT_THAT(Model("Shop")->GetProductsToFulfill(), ElementsAre("MONEY", "WOOD"));
    EXPECT_FALSE(Model("Shop")->AreRequirementsFulfilled());
    EXPECT_EQ(Model("Shop")->GetPaidAmount("MONEY"), 5);
}

TEST_F(CorePriceAreasTest, CompletesOnlyAfterTheHideEvenAcrossARestart) {
    Start(Zone("mill") + AnimatedArea(7));
    EXPECT_EQ(Get<Label>("Price").Text(), "007");
    Stay("Shop", 9);
    // Stops short of the hide's event at 0.5. All 7 are paid by now, so 93 is left, but the
    // level-up waits for completion.
    Run(0.2);
    EXPECT_EQ(Amount("money"), 93);
    EXPECT_EQ(Level("mill"), 0);

    SaveAndRestart();
    // Nobody stands on the area after the restart. An area loaded with nothing left to pay has to
    // finish on its own, or closing the game during the hide would leave it stuck.
    Run(1);
    EXPECT_EQ(Model("Shop")->CurrentStatus(), EPriceAreaStatus::COMPLETED);
    EXPECT_EQ(Level("mill"), 1);
}

// One notice pays the whole price, and the object goes before its hide gets to the event. That
// must not count as a finished hide: the model outlives the object, but its status stays and no
// reward is given.
TEST_F(CorePriceAreasTest, AnAreaDestroyedInMidHideStaysUncompleted) {
    Start(Zone("mill") + AnimatedArea(1));
    Stay("Shop");
    Destroy(Object("Shop"));
    // Runs well past 0.5, so that a completion that was merely late would show.
    Run(1);
    EXPECT_EQ(Model("Shop")->CurrentStatus(), EPriceAreaStatus::UNCOMPLETED);
    EXPECT_EQ(The<IPriceAreaSystem>().Find("Shop")->Visual(), nullptr);
    EXPECT_EQ(Level("mill"), 0);
}

TEST_F(CorePriceAreasTest, AHideEndsWhenItsVisualGoes) {
    Start(AnimatedArea(1));
    IPriceAreaVisual* visual = The<IPriceAreaSystem>().Find("Shop")->Visual();
    ASSERT_NE(visual, nullptr);
    bool ended = false;
    // The routine writes to a local of the test by reference, which is fine because the test stays
    // in scope until both checks are done.
    StartDetached(RoutineFrom([&]() -> Routine {
        co_await visual->OnHide();
        ended = true;
    }));
    Run(0.1);
    EXPECT_FALSE(ended);
    // Only 0.2 passes in all, less than the 0.5 at which the event would end the hide, so the
    // destruction alone can have released the routine.
    Destroy(Object("Shop"));
    Run(0.1);
    EXPECT_TRUE(ended);
}

TEST_F(CorePriceAreasTest, RewardsAreGivenOnceAndUnlockTheNextAreasForGood) {
    // "ByZone" is initialised before the zone that it names has a controller.
    Start(Area("ByZone", 5, R"("RequirementZoneStatusAndLevelByBehaviour": {"Zone": "mill", "MinZoneLevel": 1})") +
          Zone("mill") +
          Area("Shop", 1, R"("ConsequenceSetZoneStatus": {"_targets": [{"ZoneId": "mill", "NewStatus": "BUILT"}]},
              "ConsequenceCreateOrLevelUpBonus": {"_bonusId": "boots"},
              "ConsequenceHireEmployee": {"_employeeType": "WORKER", "_employeeSpawnPoint": "Door"})",
               R"({"name": "Door", "at": [1, 0, 2]})") +
          Area("ByArea", 5, R"("RequirementCompletedPriceArea": {"_priceAreaIds": ["Shop", "Unknown"]})") +
          Area("ByLevel", 5, R"("RequirementStatistic": {"_conditions": [
              {"StatisticName": "MILL_LVL", "StatisticComp": "GEQ", "CompValue": "1"}]})"));
    // Each of these waits for something else: the zone's status and level, the completion of Shop,
    // and the statistic MILL_LVL.
    const std::array gated{"ByZone", "ByArea", "ByLevel"};
    for (const char* area : gated) EXPECT_FALSE(Object(area).IsActiveSelf()) << area;
    // One notice pays the price of 1. BUILT then takes the mill from level 0 to 1, which meets the
    // conditions of both ByZone and ByLevel.
    Stay("Shop");

    // The same checks run on the live game and on the loaded one. A reward given again on loading
    // would show as a second worker or a higher bonus.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        if (restarted) SaveAndRestart();
        // ByArea opens although its list also names Unknown, so an id that no area has does not
        // keep it shut.
        for (const char* area : gated) EXPECT_TRUE(Object(area).IsActiveSelf()) << area;
        EXPECT_FALSE(Object("Shop").IsActiveSelf());
        EXPECT_EQ(Level("mill"), 1);
        EXPECT_EQ(The<BonusesUseCases>().GetSumValueOfType("SPEED"), 2);
        const CharacterList workers = The<ICharactersSystem>().GetCharactersByType("WORKER");
        // Asserted rather than expected, because the first element is read next.
        ASSERT_EQ(workers.size(), 1u);
        EXPECT_EQ(workers[0]->GetPosition(ICharacterPositions::CENTER), Vec3(1, 0, 2));
    }
}

TEST_F(CorePriceAreasTest, ZonesStopAtTheirMaximumAndAListStopsAtAMissingZone) {
    Start(Zone("a") + Zone("c") +
          R"({"name": "Reward", "components": {"ConsequenceLevelUpZone": {"_zoneIds": ["a", "b", "c"]}}})");
    // Zone a rises to level 1, then b is not found and the list ends there, so c stays at 0
    // although it exists.
    ConsequenceRunner().RunAllConsequencesOn(Object("Reward").GetTransform());
    EXPECT_THAT(TakeErrors(), ElementsAre("Unable to find zone b from ConsequenceLevelUpZone in Reward"));
    EXPECT_EQ(Level("c"), 0);

    // From level 1 the first call reaches the maximum of 2. The second asks for 3, which is
    // refused with an error and leaves level and statistic alone.
    for (int i = 0; i < 2; ++i) The<IZonesSystem>().FindZoneById("a")->LevelUp();
    EXPECT_THAT(TakeErrors(), ElementsAre("#Zones# Tried to set level 3 to zone a but max level is 2"));
    EXPECT_EQ(The<Core::IStatisticsSystem>().GetInt("A_LVL"), 2);
}

TEST_F(CorePriceAreasTest, AnIdRegistersAgainOnlyAfterItsSystemWasDisposed) {
    Start(Zone("mill") + Area("Shop", 1));
    // Both ids were registered when the scene started, so initialising the same component again
    // already counts as a duplicate.
    EXPECT_THROW(Get<ZoneBehaviour>("mill").InitializeComponent(), ZoneIDDuplicatedException);
    EXPECT_THROW(Get<PriceAreaBehaviour>("Shop").InitializeComponent(), PriceAreaDuplicatedIDException);
    EXPECT_THAT(TakeErrors(), ElementsAre("DebugData info: Transform path /mill", HasSubstr("/Shop")));

    // Dispose makes the systems forget their ids. Both have to be initialised again before the
    // components, which register with them.
    The<IZonesSystem>().Dispose();
    The<IPriceAreaSystem>().Dispose();
    The<IZonesSystem>().Initialize();
    The<IPriceAreaSystem>().Initialize();
    The<IComponentsSystem>().InitializeAllCurrentScenesComponents();
    Stay("Shop");
    EXPECT_EQ(Model("Shop")->CurrentStatus(), EPriceAreaStatus::COMPLETED);
}

TEST_F(CorePriceAreasTest, AnAnimatedZoneRebuildsPathsWhenItsLookHasSettled) {
    Start(
        R"({"template": "core_zone", "name": "mill", "components": {"ZoneVisualToAnimatorController": {"animator": "Body"}},
        "children": [{"name": "Body", "components": {"ZoneAnimatorEventsAdapter": {}, "Animator": {"graph": {
            "parameters": {"lvl_1": "trigger"}, "any": [{"to": "rise", "when": "lvl_1"}],
            "states": {"hidden": {}, "unbuilt": {}, "lvl_1_idle": {},
                "rise": {"next": "lvl_1_idle", "events": [{"at": 1, "call": "AnimationFinished"}]}}}}}}]})");
    EXPECT_EQ(Get<Animator>("Body").CurrentState().name, "unbuilt");
    The<IZonesSystem>().FindZonesByType("FARM").at(0)->SetStatus(eZoneStatus::BUILT);
    // At 0.5 the event at 1 in the rise state is still to come, so the one rebuild belongs to the
    // status change. By 1.5 it has come and brought the second.
    Run(0.5);
    EXPECT_EQ(The<CoreSurroundings>().rebuilds, 1);
    Run(1);
    EXPECT_EQ(The<CoreSurroundings>().rebuilds, 2);

    SaveAndRestart();
    // A loaded zone is in its idle state at once, without going through the rise again.
    EXPECT_EQ(Get<Animator>("Body").CurrentState().name, "lvl_1_idle");
}

TEST_F(CorePriceAreasTest, ConsequencesByReferenceBuildRevealAndPlace) {
    Start(R"({"template": "core_zone", "name": "mill", "with": {"status": "HIDDEN"},
            "components": {"ZoneVisualActivateObjects":
                {"unbuilt": "Plot", "built": "House", "visualPerLevel": [null, "Small", "Large"]}},
            "children": [{"name": "Plot"}, {"name": "Small"}, {"name": "Large"},
                {"name": "House", "at": [3, 0, 0], "components": {"ConsequenceMoveCharacter":
                    {"_characterType": "PLAYER", "_target": "."}}}]},
        {"name": "Reward", "at": [0, 0, 9], "components": {"ConsequenceCreateCharacter": {"_characterType": "PLAYER"},
            "ConsequenceSetZoneStatusBehaviour": {"_targets": [{"ZoneBehaviour": "mill", "NewStatus": "BUILT"}]},
            "ConsequenceLevelUpZoneByRef": {"_zones": ["mill"]}}},)" +
          Area("Next", 1, R"("RequirementCompletedPriceAreaBehaviour": {"_priceAreaBehaviours": ["First"]})") +
          Area("First", 1));
    // Next is written before First, to which it refers, so the reference has to resolve to an
    // object later in the list.
    EXPECT_FALSE(Object("Plot").IsActiveSelf() || Object("House").IsActiveSelf() || Object("Next").IsActiveSelf());

    // BUILT gives level 1 and the level-up by reference gives 2. visualPerLevel is indexed by
    // level, so entry 2, Large, is shown in place of Small, while House is shown for the built
    // zone as such.
    ConsequenceRunner().RunAllConsequencesOn(Object("Reward").GetTransform());
    EXPECT_TRUE(Object("House").IsActiveSelf() && Object("Large").IsActiveSelf());
    EXPECT_FALSE(Object("Plot").IsActiveSelf() || Object("Small").IsActiveSelf());
    const auto created = The<ICharactersSystem>().GetCharactersByType("PLAYER").at(0);
    // This is the place of House, not the [0, 0, 9] of Reward, so the move held by House ran after
    // the character was created.
    EXPECT_EQ(created->GetPosition(ICharacterPositions::CENTER), Vec3(3, 0, 0));

    Stay("First");
    EXPECT_TRUE(Object("Next").IsActiveSelf());
}

TEST_F(CorePriceAreasTest, OnlyShowingByReferenceRevealsAnAreaWhoseBonusHasGrown) {
    Start(Area("Gate", 5, R"("RequirementBonusValue": {"_bonusRequirements": [
              {"BonusId": "boots", "BonusValue": 3}, {"BonusId": "unknown", "BonusValue": 9}]})") +
          R"({"name": "ById", "components": {"ConsequenceShowPriceArea": {"_priceAreaIds": ["Gate", "Nowhere"]}}},
             {"name": "ByRef", "components": {"ConsequenceShowPriceAreaByRef": {"_priceAreaBehaviours": ["Gate"]}}})");
    The<BonusesUseCases>().CreateBonus("boots", "boots", 1);
    SaveAndRestart();
    const auto isShownBy = [](std::string_view consequence) {
        ConsequenceRunner().RunAllConsequencesOn(Object(consequence).GetTransform());
        return Object("Gate").IsActiveSelf();
    };
    // Showing by reference still respects the requirements: boots at level 1 is worth less than
    // the 3 asked for.
    EXPECT_FALSE(isShownBy("ByRef"));

    The<IBonusesSystem>().FindBonus("boots")->LevelUp();
    // The requirement is met from here on, but neither this check nor showing by id reveals the
    // area.
    Get<RequirementsBehaviour>("Gate").CheckAllRequirements(false);
    EXPECT_FALSE(isShownBy("ById"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Unable to find price area Nowhere"));
    // The bonus called unknown, asked to be worth 9, does not stand in the way.
    EXPECT_TRUE(isShownBy("ByRef"));
}

TEST_F(CorePriceAreasTest, AuthoredPricesFallBackToAConspicuousOne) {
    // Put in place before the repository is made, which finds its authored prices there.
    GetContent().Put("settings/PriceAreaSettings.jsonc", R"({"PriceAreas": [
        {"ID": "Shop", "_requirements": [{"ProductID": "WOOD", "TotalRequiredAmount": 3}]}]})");
    PriceAreaRepositorySettings repository;
    EXPECT_EQ(repository.GetStaticModel("Shop")->Requirements().at(0).ProductID, "WOOD");
    // An id without an entry still gets a model, with a price that stands out in play, and an
    // error that names the id.
    EXPECT_EQ(repository.GetStaticModel("Hut")->Requirements().at(0).TotalRequiredAmount, 1337);
    EXPECT_THAT(TakeErrors(), ElementsAre("#PriceArea# Price Area with ID Hut was not found in Repository Settings"));
}

}  // namespace
}  // namespace Norvane::Testing
