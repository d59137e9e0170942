/*
 * Reads the state of the city out of the live scene and the game's systems into a Survey. The
 * constructor does the searching, and the methods then answer from the collected lists. Positions,
 * prices and money are those of the moment it was built, while trays keep pointers to their
 * deposits and spots a callback, so amounts and states asked through these can change as frames
 * run. Recipes are put together from the trays, and StepsTo joins spots and recipes into supply
 * chains.
 */
#include "drive/survey.h"

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/world/pickups/pickups.h"
#include "game/contracts/menu_constants.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/main_customer.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/static_tables.h"
#include "game/shell/production/conversors.h"
#include "game/shell/production/selling.h"
#include "game/ui/game/sensor_adapters.h"

namespace Norvane::Drive {

using namespace Kestro;

namespace {

template <class T>
std::vector<T*> Active() {
    return GetScenes().FindComponents<T>();
}

template <class T>
std::optional<Vec3> PlaceOfFirst() {
    const T* found = GetScenes().FindComponent<T>();
    return found ? std::optional(found->GetTransform().Position()) : std::nullopt;
}

/// What content wrote into one of a component's fields.
template <class T>
const T& Authored(Component& component, std::string_view field) {
    // The field is found by name and type at run time, so the string and T that a caller gives
    // have to follow any change of the component; the compiler does not check them.
    return Require(FieldList::Of(component).Find<T>(field));
}

template <class Sensor>
std::vector<Survey::Tray> FindTrays() {
    std::vector<Survey::Tray> trays;
    for (Sensor* sensor : Active<Sensor>()) {
        const DepositPointer deposit =
            Authored<Ref<KestroDepositBehaviour>>(*sensor, "_genericDepositBehaviour")->Deposit();
        if (!deposit) continue;
        const bool takes = deposit->AcceptsTagForAdd(CharacterConstants::kTypePlayer);
        // A deposit that the player may both fill and empty counts only as one that takes, so the
        // two flags are never both true. Both are false for one that is closed to the player.
        trays.push_back({sensor->GetTransform().Position(), deposit, takes,
                         !takes && deposit->AcceptsTagForSubstract(CharacterConstants::kTypePlayer)});
    }
    return trays;
}

std::vector<Survey::Area> FindAreas() {
    std::vector<Survey::Area> areas;
    for (const auto* behaviour : Active<Zandor::PriceAreaBehaviour>()) {
        const auto* sensor = behaviour->GetObject().GetComponentInChildren<Zandor::SensorToZonePriceAreaAdapter>();
        const auto model = behaviour->PriceArea() ? behaviour->PriceArea()->Model() : nullptr;
        if (!sensor || !model || model->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED) continue;
        // The place is that of the sensor below the area, not of the area's own object, as the
        // player has to reach the sensor.
        Survey::Area area{model->Id(), sensor->GetTransform().Position()};
        for (const std::string& product : model->GetProductsToFulfill()) {
            // Rounded up, so that a remainder of 0.4 is still owed as 1 and not as 0.
            area.owed.Set(product, SaturatingCast(std::ceil(model->GetRemainigAmount(product))));
        }
        if (!area.owed.empty()) areas.push_back(std::move(area));
    }
    return areas;
}

std::vector<Survey::Recipe> FindRecipes(const GameView& game, const std::vector<Survey::Tray>& trays) {
    std::vector<Survey::Recipe> recipes;
    for (const ConversorBehaviour* machine : Active<ConversorBehaviour>()) {
        const auto trayFor = [&](const std::vector<std::string>& ids, const std::string& product) {
            return std::ranges::find_if(trays, [&](const Survey::Tray& tray) {
                return std::ranges::count(ids, tray.deposit->Id()) && tray.deposit->AllowsProduct(product);
            });
        };
        for (const std::string& id : machine->GetFormulas()) {
            const FormulaPointer formula = game.Get<IFormulasSystem>().GetFormula(id);
            // The first product of a formula alone decides its exit tray, so a formula needs at
            // least one.
            const auto exit = trayFor(machine->GetExitDeposits(), formula->ExitProducts().begin()->first);
            if (exit == trays.end()) continue;  // not built yet
            Survey::Recipe recipe{formula, {}, *exit};
            for (const auto& [product, amount] : formula->EntryProducts()) {
                const auto entry = trayFor(machine->GetEntryDeposits(), product);
                if (entry != trays.end()) recipe.entries.push_back(*entry);
            }
            // With two inputs and a tray for only one of them, 1 differs from 2 and the recipe is
            // dropped. Those that are kept have one entry for each input, in the formula's order.
            if (recipe.entries.size() == formula->EntryProducts().size()) recipes.push_back(std::move(recipe));
        }
    }
    return recipes;
}

std::vector<Survey::Spot> FindSpots(const ICharacterStats& stats) {
    std::vector<Survey::Spot> spots;
    for (const FarmingSpotGroupBehaviour* group : Active<FarmingSpotGroupBehaviour>()) {
        const auto spot = group->GetFarmingSpotController();
        if (!spot) continue;
        const Zandor::IFarmingSpotStaticModel& kind = spot->Model().StaticModel();
        const auto isActive = [spot] { return spot->State() == Zandor::eFarmingSpotState::ACTIVE; };
        // A spot that cannot regenerate is dropped once it is inactive, while one that can stays
        // in the list in any state. Whoever wants to farm it now has to ask isActive first.
        if (!stats.HasPurchasedTool(kind.ToolType()) || (kind.CannotRegenerate() && !isActive())) continue;
        spots.push_back({group->GetTransform().Position(), {kind.ProductId(), kind.FinalProductId()}, isActive});
    }
    return spots;
}

// Collects what the upgrade pads offer. Find sets _pad before it calls the Add methods, which read
// it for the place, and moves the list out at the end, so an instance serves for one search.
class UpgradeFinder {
public:
    UpgradeFinder(const GameView& game, const IKestroCharacterController& player) : _game(game), _player(player) {}

    std::vector<Survey::Upgrade> Find() {
        for (SensorToUpgradesMenuAdapter* pad : Active<SensorToUpgradesMenuAdapter>()) {
            _pad = pad->GetTransform().Position();
            const std::string& type = Authored<std::string>(*pad, "_upgradeType");
            if (type == MenuConstants::UPGRADES_TYPE_FARMING_TOOLS) {
                for (const std::string& tool : _player.StaticModel()->ToolsAccepted()) AddTool(tool);
            } else if (type == MenuConstants::UPGRADES_TYPE_CHARACTER_STATS) {
                for (const auto& [id, kind] : _player.Stats()->GetStatsWithType()) {
                    if (kind == CharacterConstants::kStatTypeBonus) AddBonus(id);
                }
            } else if (type == MenuConstants::UPGRADES_TYPE_CONVERTER) {
                AddMachine(Authored<Ref<Zandor::ZoneBehaviour>>(*pad, "_associatedZone")->Controller()->Model()->Id());
            }
        }
        return std::move(_upgrades);
    }

private:
    void AddTool(const std::string& id) {
        const auto tool = _game.Get<IFarmingToolsSystem>().Find(id);
        if (!tool || !tool->CanLevelUp() || !_game.Get<FarmingToolsQueriesUseCases>().AllRequirementFulfilled(id))
            return;
        const IFarmingToolModel& model = tool->Model();
        if (model.GetLevelUpCurrencyCost() != "money") return;
        _upgrades.push_back({id, _pad, model.GetLevelUpCost(), model.Level() <= 0});
    }
    void AddBonus(const std::string& id) {
        // AddMachine passes on whatever id it gets for each kind of bonus, so an empty one has to
        // end here quietly.
        const auto bonus = id.empty() ? nullptr : _game.Get<Zandor::IBonusesSystem>().FindBonus(id);
        if (!bonus || !bonus->CanLevelUp()) return;
        // The cast is to a reference, so a model of another type throws std::bad_cast instead of
        // being skipped.
        const auto& model = dynamic_cast<const IKestroBonusModel&>(*bonus->Model());
        if (model.GetLevelUpResource() == "money") _upgrades.push_back({id, _pad, model.GetLevelUpPrice(), false});
    }
    void AddMachine(const std::string& zoneId) {
        for (const eConversorBonus kind : EnumValues<eConversorBonus>()) {
            AddBonus(_game.Get<ConversorBonusesUseCases>().GetZoneBonusId(zoneId, kind));
        }
    }

    const GameView& _game;
    const IKestroCharacterController& _player;
    Vec3 _pad{0};
    std::vector<Survey::Upgrade> _upgrades;
};

}  // namespace

// Needs a game with a player in it: value() throws when there is no position. Members are
// initialised in the order of their declaration, so trays has to stay declared before recipes,
// which is built from it.
Survey::Survey(const GameView& game)
    : player(game.PlayerPosition().value()),
      money(game.Currency("money")),
      capacity(game.CarryCapacity()),
      carried(game.Carried()),
      areas(FindAreas()),
      trays(FindTrays<SensorListenerToKestroGenericDeposit>()),
      moneyPiles(FindTrays<SensorListenerToKestroMoneyDeposit>()),
      recipes(FindRecipes(game, trays)),
      market(PlaceOfFirst<RecyclingSensorEventsEmitter>()),
      customer(PlaceOfFirst<CustomerSensorEventsEmitter>()),
      travelPoint(PlaceOfFirst<TravelSensorEventsEmitter>()) {
    for (const auto& [id, product] : game.Get<KestroGameStaticModel>().products) {
        prices.Set(id, product->price);
        if (!product->currency_associated.empty()) currencies.insert(id);
    }
    const auto controller = game.Get<Zandor::ICharactersSystem>().Find(CharacterConstants::kIdPlayer);
    const IKestroCharacterController& character = AsKestroCharacter(*controller);
    spots = FindSpots(*character.Stats());
    upgrades = UpgradeFinder(game, character).Find();
    for (const auto* visual : Active<Zandor::PickupProductBehaviourPooleable>()) {
        const auto pickup = visual->GetPickupProductController();
        if (pickup && pickup->IsAvailable())
            pickups.push_back({visual->GetTransform().Position(), pickup->ProductID()});
    }
}

// A capacity of 10 with loads of 4 and 3 leaves 3. Nothing stops the result at zero if more is
// carried than fits, so a test for a full load has to be "less than one".
int Survey::Room() const {
    int room = capacity;
    for (const auto& [product, amount] : carried) room -= amount;
    return room;
}

const Survey::Recipe* Survey::RecipeFor(const std::string& product) const {
    const Recipe* best = nullptr;
    for (const Recipe& recipe : recipes) {
        if (!recipe.formula->ExitProducts().Contains(product)) continue;
        // Only a larger amount replaces the choice, so the first of equals wins and a machine with
        // nothing ready can still be returned. The pointer leads into recipes and must not outlive
        // the survey.
        if (!best || recipe.exit.deposit->GetAmount(product) > best->exit.deposit->GetAmount(product)) best = &recipe;
    }
    return best;
}

// Works back from the product: a spot that yields it gives 0, and a machine gives one more than
// its farthest input. With wood from a spot, planks from wood and chairs from planks, chairs come
// to 2.
std::optional<int> Survey::StepsTo(const std::string& product, int depth) const {
    constexpr int kLongestChain = 5;
    if (std::ranges::any_of(spots, [&](const Spot& spot) { return std::ranges::count(spot.yields, product) > 0; })) {
        return 0;
    }
    // At depth 5 only spots still count, which also ends the recursion when two products are made
    // from each other.
    const Recipe* recipe = depth < kLongestChain ? RecipeFor(product) : nullptr;
    if (!recipe) return std::nullopt;
    int steps = 0;
    for (const auto& [input, amount] : recipe->formula->EntryProducts()) {
        const std::optional<int> toInput = StepsTo(input, depth + 1);
        // One input out of reach rules out the product, as no recipe but the one from RecipeFor is
        // tried.
        if (!toInput) return std::nullopt;
        steps = std::max(steps, *toInput + 1);
    }
    return steps;
}

}  // namespace Norvane::Drive
