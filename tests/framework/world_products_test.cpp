/*
 * Follows products on their way through the world: as flights, as pickups on the ground, as units
 * in deposits and as the yield of farming spots. Most tests lay out a scene in JSON, act on a
 * system or controller by id, let time pass and read the amounts and positions back. Units on
 * their way already count for the deposit that expects them, so the moment at which an amount is
 * read matters. The last tests call the visuals of a farming spot directly and run no frames in
 * between.
 */
#include "framework/world/deposits/deposit_behaviours.h"
#include "platform/animation/animator.h"
#include "support/world_test.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using testing::ElementsAre;
using testing::HasSubstr;

class ProductsTest : public WorldTest {
protected:
    static IDepositsSystem& Deposits() { return The<IDepositsSystem>(); }
    static IDepositController& Deposit(std::string_view id) { return Require(Deposits().Find(id)); }

    // A list of objects without brackets, so that a test can append more after a comma. The pile
    // starts with 3 wood and the tray holds 2 units, and they stand 10 apart, which keeps a
    // visitor of one away from the other.
    static constexpr std::string_view kTwoDeposits = R"(
        {"template": "test_world/deposit", "name": "Pile", "at": [5, 0, 0],
         "with": {"allows": ["WOOD", "STONE"], "starts": [{"productId": "WOOD", "amount": 3}]}},
        {"template": "test_world/deposit", "name": "Tray", "at": [-5, 0, 0], "with": {"max": 2}})";
};

TEST_F(ProductsTest, AFlightWaitsArcsAndFollowsItsTarget) {
    PlayObjects(R"({"name": "Target", "at": [4, 0, 0]})");
    std::optional<Vec3> landed;
    // The flight waits half a second and lands beside its target, moved by the offset (0, 0, 1).
    The<IFlyingProductsSystem>().DoLaunch("WOOD", Vec3(0), Object("Target").GetTransform(), 0.5f, {0, 0, 1},
                                          [&](FlyingProduct& flight) { landed = flight.GetTransform().Position(); });
    // Inactive objects are included because the unit stays hidden during its wait.
    const auto& flight = *GetScenes().FindComponent<FlyingProduct>(Inactive::Include);
    Run(0.4);
    EXPECT_FALSE(flight.IsActiveAndEnabled());
    Run(0.3);
    // At 0.7 seconds the unit is 0.2 into its flight and halfway between (0, 0, 0) and (4, 0, 1),
    // hence x = 2 and z = 0.5. The height of 1 comes from the arc alone, since both ends lie at 0.
    EXPECT_THAT(flight.GetTransform().Position(), IsNear(Vec3(2, 1, 0.5f)));
    Object("Target").GetTransform().SetPosition({6, 0, 0});
    Run(0.25);
    // The target moved in mid-flight, so the end point is taken from where it is now and not from
    // where it was at the launch.
    EXPECT_THAT(landed.value(), IsNear(Vec3(6, 0, 1)));
    // The landed unit is back under its pool, ready for the next launch.
    EXPECT_EQ(Object("Pool_Product_WOOD").GetTransform().Children().size(), 1u);
    EXPECT_THROW(The<IFlyingProductsSystem>().DoLaunch("GLASS", Vec3(0), Vec3(1), 0, nullptr), ProductNotFound);
}

TEST_F(ProductsTest, ALandingThatThrowsIsReportedOnceAndHoldsNothingUp) {
    PlayObjects();
    // Stone can fly but has no pickup pool, so this launch fails only on landing. The wood
    // launched after it must land all the same.
    The<PickupProductUseCases>().LaunchPickUp("STONE", Loop().GetTransform(), 1);
    The<PickupProductUseCases>().LaunchPickUp("WOOD", Loop().GetTransform(), 1);
    Run(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Trying to find a pool with product id STONE")));
    EXPECT_EQ(GetScenes().FindComponents<IPickupProductSensorDetectable>().size(), 1u);
    Run(10);
    EXPECT_TRUE(GetScenes().FindComponents<IPickupProductSensorDetectable>().empty()) << "it has expired";
}

TEST_F(ProductsTest, OnlyThePickupsThatFitAreTakenButMoneyAlways) {
    PlayObjects();
    const auto player = Spawn("PLAYER");
    const auto fits = The<IPickupProductSystem>().CreateWithAmount("WOOD", 4, {1, 0, 0}, {});
    const auto tooMuch = The<IPickupProductSystem>().CreateWithAmount("WOOD", 2, {1, 0, 0}, {});
    The<IPickupProductSystem>().CreateWithAmount("MONEY", 25, {1, 0, 0}, {});
    Run(1);
    // Together the two piles are too much for the player, and which one it meets first is not
    // fixed. The test therefore asks only that exactly one is gone and works out the stack from
    // that: 2 if the pile of 4 is left, otherwise 4.
    ASSERT_NE(fits->IsAvailable(), tooMuch->IsAvailable());
    EXPECT_EQ(player->Deposit()->GetProductAmount("WOOD"), fits->IsAvailable() ? 2 : 4);
    // Money takes no room in the stack and goes to the balance, 100 + 25.
    EXPECT_EQ(Money(), 125);
}

TEST_F(ProductsTest, ASensorTakesAVisitorForAPickupOrACharacterOnlyWhenItIsOne) {
    PlayObjects();
    const auto player = Spawn("PLAYER");
    // Placed 20 units away, so that the player does not pick it up before it has been looked at.
    const auto pickup = The<IPickupProductSystem>().CreateWithAmount("WOOD", 1, {20, 0, 0}, {});
    auto& ofPlayer = *GetScenes().FindComponent<ICharacterSensorDetectable>();
    auto& ofPickup = *GetScenes().FindComponent<IPickupProductSensorDetectable>();
    EXPECT_EQ(CharacterOf(ofPlayer), player);
    EXPECT_EQ(CharacterOf(ofPickup), nullptr);
    EXPECT_EQ(Require(AsPickupDetectable(ofPickup)).GetPickupProductController(), pickup);
    EXPECT_EQ(AsPickupDetectable(ofPlayer), nullptr);
}

TEST_F(ProductsTest, TransfersStartOneATickAndCountAgainstTheCapacityInFlight) {
    PlayObjects(kTwoDeposits);
    EXPECT_FALSE(Deposits().Transfer("Pile", "Tray", "WOOD", -1));
    // The pile has 3 wood, so it is the tray's limit of 2 that refuses this one.
    EXPECT_FALSE(Deposits().Transfer("Pile", "Tray", "WOOD", 3));
    EXPECT_FALSE(Deposits().Transfer("Pile", "Nowhere", "WOOD", 1));
    // The three requests are accepted one by one because none has started yet. One starts in each
    // tick, and the third finds the tray full and is dropped, which leaves 1 wood in the pile.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Deposits().Transfer("Pile", "Tray", "WOOD", 1));
    Frames();
    EXPECT_EQ(Deposit("Tray").GetIncomingAmount("WOOD"), 1);
    // The list of products cannot change while a unit is on its way, as that unit might no longer
    // be welcome on arrival.
    EXPECT_FALSE(Deposit("Tray").SetAllowedProducts({"WOOD"})) << "locked";
    Frames(2);
    // Full with nothing landed yet: the two units in flight already fill the two places.
    EXPECT_TRUE(Deposit("Tray").IsFull());
    EXPECT_EQ(Deposit("Tray").GetAmount("WOOD"), 0);
    Run(1);
    EXPECT_EQ(Deposit("Pile").GetAmount("WOOD"), 1);
    EXPECT_EQ(Deposit("Tray").GetTotalAmount(), 2);
    // The second unit lies on top of the first, half a unit higher.
    EXPECT_THAT(Deposit("Tray").DepositedProducts().at(1).transform->Position(), IsNear(Vec3(-5, 0.5f, 0)));
    EXPECT_TRUE(Deposit("Tray").SetAllowedProducts({"WOOD"}));

    EXPECT_THROW(Deposits().Create("Tray", EDepositType::MULTIPLE_PRODUCT, {}), DepositAlreadyExistsException);
    EXPECT_THROW(Deposits().Create("New", "NO_MODE", {}), DepositControllerNotInstalledException);
    // The refused duplicate also logs where the existing deposit is found in the scene.
    EXPECT_THAT(TakeErrors(), ElementsAre("DebugData info: Transform path /Tray"));
}

// A deposit that nothing shows, such as one made in code, has no stack for the units to fly from or to.
TEST_F(ProductsTest, ADepositWithoutAStackTakesAndGivesAtOnce) {
    PlayObjects(kTwoDeposits);
    IDepositController& bare = *Deposits().Create("Bare", EDepositType::MULTIPLE_PRODUCT, {});
    bare.SetAllowAllProducts(true);
    ASSERT_TRUE(Deposits().Transfer("Pile", "Bare", "WOOD", 2));
    Frames();
    // One frame after the first request the wood has to be in the bare deposit already, otherwise
    // it would have nothing to pass on.
    ASSERT_TRUE(Deposits().Transfer("Bare", "Tray", "WOOD", 1));
    Frames();
    Run(1);
    EXPECT_EQ(Deposit("Pile").GetAmount("WOOD"), 1);
    EXPECT_EQ(bare.GetAmount("WOOD"), 1);
    EXPECT_EQ(bare.GetIncomingAmount("WOOD"), 0);
    EXPECT_EQ(Deposit("Tray").GetAmount("WOOD"), 1);
    EXPECT_TRUE(bare.SetAllowedProducts({"WOOD"})) << "nothing is left locked";
}

TEST_F(ProductsTest, AStackIsNotLaidAgainAndAVariableOneTakesOneUnlistedUnit) {
    PlayObjects(R"({"template": "test_world/deposit", "name": "Bin", "with": {"kind": "VARIABLE_ON_EMPTY"},
        "components": {"DepositVisualDataGridStack": {"_gridSize": [2, 3], "_space": [4, 1, 2]}}})");
    // A layer has 2 by 3 cells, 4 apart along x and 2 apart along z, and is filled along x first.
    // Slot 6 is therefore the first cell of the second layer, one higher.
    IDepositController& bin = Deposit("Bin");
    EXPECT_TRUE(bin.AllowsProduct("STONE"));
    bin.AddAmounts({{"STONE", 1}, {"WOOD", 1}, {"STONE", 1}, {"WOOD", 1}});
    EXPECT_FALSE(bin.AllowsProduct("STONE"));
    // The units lie in the order stone, wood, stone, wood. Taking a stone removes the one in slot
    // 2, and the wood behind it moves up in the list but stays where it lies, in slot 3 at (3, 0,
    // 3). The new stone is the fourth unit again and gets slot 3 as well, so two units share a
    // position.
    bin.SubstractAmount("STONE", 1);
    bin.AddAmount("STONE", 1);
    EXPECT_EQ(bin.DepositedProducts().at(2).transform->Position(), Vec3(3, 0, 3));
    EXPECT_EQ(bin.DepositedProducts().at(3).transform->Position(), Vec3(3, 0, 3));
    EXPECT_EQ(bin.VisualDataProvider()->GetSlotLocalPosition(6), Vec3(-1, 1, 1));
}

TEST_F(ProductsTest, ADespawnedCharacterTakesItsDepositButNotThePoolsUnits) {
    PlayObjects(kTwoDeposits);
    const auto porter = Spawn("PORTER");
    porter->Deposit()->AddProduct("WOOD", 2);
    // Held on to while the unit is still in the stack. Once removed it belongs to its pool again,
    // and the handle is true at the end only if the unit outlived the character.
    const auto hidden = Deposit("character_deposit_PORTER").DepositedProducts().back().transform;
    porter->Deposit()->RemoveOneProduct("WOOD");
    // Three frames later this unit is in flight to a deposit that is about to vanish. The next
    // porter has the same id, and its new deposit must not receive the unit.
    Deposits().Transfer("Pile", porter->Deposit()->Id(), "WOOD", 1);
    Frames(3);

    The<ICharactersSystem>().Despawn("PORTER");
    const auto again = Spawn("PORTER");
    Run(1);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(again->Deposit()->HasAnyProduct());
}

TEST_F(ProductsTest, AGenericDepositTradesByTagAndStopsAtTheFirstProductLacking) {
    PlayObjects(kTwoDeposits);
    The<IPickupProductSystem>().Create("WOOD", {5, 0, 0}, {});
    // The porter stands at the pile, which gives to it, and the player at the tray, which takes
    // from it.
    const auto porter = Spawn("PORTER", {5, 0, 0}), player = Spawn("PLAYER", {-5, 0, 0});
    player->Deposit()->AddProduct("WOOD", 3);
    Run(1);
    // The tray stops at its limit of 2, so the player keeps 1 of its 3 wood.
    EXPECT_EQ(Deposit("Tray").GetAmount("WOOD"), 2);
    EXPECT_EQ(player->Deposit()->GetProductAmount("WOOD"), 1);
    EXPECT_FALSE(porter->Deposit()->HasAnyProduct()) << "there is no stone";

    // One stone is enough for a single round, which also hands over one wood. The next round lacks
    // stone again and gives nothing, although the pile still has wood.
    Deposit("Pile").AddAmount("STONE", 1);
    Run(1);
    EXPECT_EQ(porter->Deposit()->GetProductAmount("STONE"), 1);
    EXPECT_EQ(porter->Deposit()->GetProductAmount("WOOD"), 1);
}

TEST_F(ProductsTest, SavedAmountsAreRestoredOnceAndMoneyUnitsBecomeCurrency) {
    const std::string objects = std::string(kTwoDeposits) + R"(, {"name": "Cash", "components": {
        "FixedUniqueIdProvider": {"_uniqueId": "Cash"}, "DepositVisualDataGridStack": {},
        "DepositCurrencyBehaviour": {"_allowedProducts": ["MONEY", "STONE"],
                                     "_initialAmounts": [{"productId": "MONEY", "amount": 4}]},
        "SphereCollider": {"trigger": true}, "SensorBehaviour": {"_acceptsAnyTag": true, "_stayTimeInterval": 0.1},
        "SensorListenerToDepositCurrency": {"_depositCurrencyBehaviour": "."}}})";
    PlayObjects(objects);
    Deposit("Pile").SubstractAmount("WOOD", 1);
    SaveAndRestart();
    PlayObjects(objects);
    // Playing the loop once more must not add the saved or the initial amounts a second time: the
    // pile would then hold more than 2 and the cash more than 4.
    Loop().Play();
    EXPECT_EQ(Deposit("Pile").GetAmount("WOOD"), 2);
    EXPECT_EQ(Deposit("Cash").GetAmount("MONEY"), 4);

    Spawn("PORTER");
    // The sensor notices the porter every 0.1 seconds, so 1.5 seconds are ample to turn the 4
    // units into money.
    Run(1.5);
    EXPECT_EQ(Deposit("Cash").GetAmount("MONEY"), 0);
    EXPECT_EQ(Money(), 104);
}

TEST_F(ProductsTest, ASpotBreaksByItsDamageRulesAndGrowsBack) {
    PlayObjects(R"({"template": "test_world/tree", "name": "Tree"})");
    IFarmingSpotController& tree = *The<IFarmingSpotsSystem>().Find("Tree");
    const struct {
        float damage;
        bool carryOver;
        int breakPoints;
        float health;
    } cases[] = {{0, true, 3, 10}, {4, false, 3, 6}, {25, false, 2, 10}, {25, true, 1, 5}, {99, true, 0, 10}};
    for (const auto& hit : cases) {
        tree.Activate();
        tree.ApplyDamage(hit.damage, hit.carryOver, 2);
        EXPECT_EQ(tree.Model().BreakPoints(), hit.breakPoints) << hit.damage;
        EXPECT_EQ(tree.Model().Health(), hit.health) << hit.damage;
        EXPECT_TRUE(Object(fmt::format("Left{}", hit.breakPoints)).IsActiveSelf());
    }
    Run(1);
    EXPECT_EQ(GetScenes().FindComponents<IPickupProductSensorDetectable>().size(), 12u);
    // Moves the timed jobs on by 58 seconds without running frames. With the second before it that
    // makes 59, still too early, and the 1.2 seconds after it reach the moment of growing back.
    The<ITimedJobsSystem>().Tick(58);
    EXPECT_FALSE(tree.CanApplyDamage(1));
    Run(1.2);
    EXPECT_TRUE(tree.CanApplyDamage(1));
    EXPECT_TRUE(Object("Left3").IsActiveSelf());

    // The copy carries the same id, so the system reports it when the loop plays again and goes
    // on.
    Instantiate(Object("Tree"), nullptr, &GetScenes().Active().GetContainer());
    Loop().Play();
    EXPECT_THAT(TakeErrors(), ElementsAre("#FARMING SPOTS# Farming spot with id Tree alreadt exists"));
}

TEST_F(ProductsTest, ASpotsRecordHoldsEachSpotAndASpotMadeAfterALoadTakesItsEntry) {
    PlayObjects(R"({"template": "test_world/tree", "name": "Tree"})");
    auto& spots = The<IFarmingSpotsSystem>();
    spots.Find("Tree")->ApplyDamage(4, false, 1);
    auto& persistence = The<IFarmingSpotPersistenceService>();
    const auto record =
        std::dynamic_pointer_cast<FarmingSpotsSystemPersistentData>(persistence.GeneratePersistentData());
    // The cast gives null for a record of another type, and the test then ends here before it
    // reads from it.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, "FarmingSpots");
    EXPECT_EQ(record->entities.Keys(), std::vector<std::string>{"Tree"});
    EXPECT_EQ(record->entities.At("Tree").breakingPoints, 3);
    EXPECT_EQ(record->entities.At("Tree").healthPoints, 6);

    // No spot of this name exists yet. Its entry has to wait in the service after the load until a
    // spot with that id is created, which then starts out felled and inactive.
    record->entities.Set("Stump", {.id = "Stump", .breakingPoints = 0, .healthPoints = 0, .timeElapsed = -1});
    persistence.LoadPersistentData(record, nullptr);
    EXPECT_EQ(spots.Find("Tree")->Model().Health(), 6) << "a spot already there keeps its state";
    const auto stump = spots.Create("Stump", "TREE", {});
    ASSERT_TRUE(stump);
    EXPECT_EQ(stump->State(), eFarmingSpotState::INACTIVE);
    EXPECT_EQ(stump->Model().BreakPoints(), 0);
}

TEST_F(ProductsTest, ASpotsAnimatorFallsBackFromTriggerToStateToDefault) {
    PlayObjects(R"({"name": "Rock", "children": [{"name": "A"}, {"name": "B"}], "components": {
        "FarmingSpotVisualAnimator": {"_pieces": ["A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A"],
                                      "_animator": "."},
        "Animator": {"graph": {"parameters": {"Hit": "trigger", "ToNextPiece": "trigger", "Revive": "trigger"},
                               "states": {"Idle": {}, "Piece_12": {}, "ToPiece_11": {}, "Revive": {}}}}}})");
    auto& view = Get<IFarmingSpotVisual>("Rock");
    auto& animator = Get<Animator>("Rock");
    view.RefreshState(12, 10, 12, true);
    EXPECT_EQ(animator.CurrentState().name, "Piece_12");
    view.RefreshState(12, 5, 12, false);
    EXPECT_TRUE(animator.GetBool("Hit"));
    // This step has a state of its own, ToPiece_11, which is played directly, so the general
    // trigger stays unset.
    view.RefreshState(11, 10, 12, false);
    EXPECT_FALSE(animator.GetBool("ToNextPiece"));
    // There is no state for piece 10, so the step falls back to the trigger ToNextPiece.
    view.RefreshState(10, 10, 12, false);
    EXPECT_TRUE(animator.GetBool("ToNextPiece"));
    view.RefreshState(12, 10, 12, false);
    EXPECT_TRUE(animator.GetBool("Revive"));
    // Revive exists both as a trigger and as a state. The trigger wins, and since no frame has run
    // the animator is still in the state played before.
    EXPECT_EQ(animator.CurrentState().name, "ToPiece_11");
}

TEST_F(ProductsTest, EachPieceOfASpotPlaysItsOwnAnimator) {
    PlayObjects(
        R"({"name": "Rock", "components": {"FarmingSpotVisualAnimatorPerPiece": {"_pieces": ["P0", "P1", "P2"]}},
        "children": [
          {"name": "P0", "components": {"Animator": {"graph": {"states": {"Idle": {}}}}}},
          {"name": "P1", "components": {"Animator": {"graph": {"parameters": {"Hit": "trigger"},
                                                              "states": {"Idle": {}}}}}},
          {"name": "P2", "components": {"Animator": {"graph": {"states": {"Idle": {}, "Hit": {}, "Revive": {}}}}}}]})");
    auto& view = Get<IFarmingSpotVisual>("Rock");
    auto& whole = Get<Animator>("P2");
    // Joins the names of the active pieces, so a match with one name also proves that the others
    // are hidden.
    const auto shown = [] {
        std::string names;
        for (const char* piece : {"P0", "P1", "P2"}) names += Object(piece).IsActiveSelf() ? piece : "";
        return names;
    };
    view.RefreshState(2, 10, 2, true);
    EXPECT_EQ(shown(), "P2");
    EXPECT_EQ(whole.CurrentState().name, "Idle");
    view.RefreshState(2, 5, 2, false);
    EXPECT_EQ(whole.CurrentState().name, "Hit") << "the state, since it has no such trigger";
    view.RefreshState(1, 10, 2, false);
    // Losing a break point swaps the whole piece, and from here on the hits go to the animator of
    // P1, which does have the trigger.
    EXPECT_EQ(shown(), "P1");
    view.RefreshState(1, 5, 2, false);
    EXPECT_TRUE(Get<Animator>("P1").GetBool("Hit"));
    view.RefreshState(2, 10, 2, false);
    EXPECT_EQ(shown(), "P2");
    // P2 has no trigger for this either, so coming back to the full spot plays its state Revive,
    // where the first refresh with its last argument true went to Idle.
    EXPECT_EQ(whole.CurrentState().name, "Revive");
}

}  // namespace
}  // namespace Norvane::Testing
