/*
 * Decides whether a worker can load, unload or collect, and walks it to the place where that
 * happens. A state picks its target on entering and gives up when there is none; otherwise it
 * hands WorkAt the target and a predicate that tells how long to stay. WorkAt starts a routine
 * that walks there, polls the predicate and finishes the state. Conditions and states share the
 * deposit queries and the spot filter, so a change to either affects both the decision and the
 * choice of target.
 */
#include "game/shell/characters/worker_actions.h"

#include "framework/core/shared/utils.h"
#include "game/shell/production/zones.h"

namespace Norvane::Kestro {
namespace {

// The pause between two checks of a worker that has arrived, so a state may end up to about half a
// second after its work does.
constexpr double kSecondsBetweenChecks = 0.5;

bool IsStanding(const Zandor::IFarmingSpotController& spot) {
    return spot.State() == Zandor::eFarmingSpotState::ACTIVE;
}

Vec3 PositionOf(const Zandor::IFarmingSpotController& spot) {
    return spot.Visual()->GetTransform().Position();
}

/// The active spots of that product for which the worker has a tool.
std::vector<Zandor::FarmingSpotPointer> WorkableSpots(const Zandor::IFarmingSpotsSystem& spots,
                                                      const IKestroCharacterController& worker,
                                                      std::string_view product) {
    const std::vector<std::string> tools = worker.Stats()->GetToolsType();
    return spots.Find([&](Zandor::IFarmingSpotController& spot) {
        const Zandor::IFarmingSpotStaticModel& kind = spot.Model().StaticModel();
        return IsStanding(spot) && kind.ProductId() == product && std::ranges::count(tools, kind.ToolType()) > 0;
    });
}

}  // namespace

void WorkerCondition::InjectDependencies(Injector& inject) {
    Zandor::CharacterStateActionsBaseConditional::InjectDependencies(inject);
    inject(_depositQueries);
}

// One stocked product that the stack accepts is enough. Whether a machine needs it is not asked
// here; LoadFromDepositState looks into that with FindNeededProduct and may still give up.
bool CanLoadInput::Condition() {
    const auto stack = Worker().Deposit();
    if (stack->IsFull()) return false;
    for (const DepositPointer& deposit : _depositQueries->GetLoadingDeposits(Worker())) {
        for (const auto& [product, amount] : deposit->Amounts()) {
            // A product can be listed with an amount of 0, so being listed does not mean being in
            // stock.
            if (amount != 0 && stack->AllowsProduct(product)) return true;
        }
    }
    return false;
}

bool CanDeposit::Condition() {
    // Takes the same list that DepositState chooses from, so both agree on which deposits are
    // valid.
    return Worker().Deposit()->HasAnyProduct() && !_depositQueries->GetListOfUnloadingValidDeposits(Worker()).empty();
}

void CanCollect::InjectDependencies(Injector& inject) {
    WorkerCondition::InjectDependencies(inject);
    inject(_farmingSpotsSystem);
}

bool CanCollect::Condition() {
    if (Worker().Deposit()->IsFull()) return false;
    // Uses the same products and filter as CollectState::ChooseSpot, but stops at the first
    // product that has a spot.
    return std::ranges::any_of(_depositQueries->GetDeliverableProducts(Worker()), [this](const std::string& product) {
        return !WorkableSpots(*_farmingSpotsSystem, Worker(), product).empty();
    });
}

void WorkerState::Fields(FieldList& field) {
    Zandor::CharacterStateActionsBaseAction::Fields(field);
    field("NotPossibleEvent", _notPossibleEvent);
    field("DistanceFromTarget", _distanceFromTarget);
}

void WorkerState::InjectDependencies(Injector& inject) {
    Zandor::CharacterStateActionsBaseAction::InjectDependencies(inject);
    inject(_depositQueries, _movementUseCases);
}

void WorkerState::WorkAt(Vec3 target, WorkGoesOn goesOn) {
    const Vec3 center = Center();
    target.y = center.y;  // a stack may stand on a pallet, but the worker stays on the ground
    const Vec3 position = Zandor::ZandorMathUtils::GetPositionWithOffset(center, target, _distanceFromTarget);
    // The command is stored before the routine starts, because WalkAndStay reads it from the
    // member. The heights are equal by now, so the worker looks level: from (0, 1, 0) to a target
    // at (3, 2, 4) the direction is (3, 0, 4).
    _movementCommand = _movementUseCases->MoveToPosition(_charactersSystem->Find(characterId), position,
                                                         LookRotation(target - center), false);
    StartRoutine(WalkAndStay(position, std::move(goesOn)));
}

// Takes its arguments by value: the coroutine outlives the call to WorkAt, and references to that
// call's locals would dangle.
Routine WorkerState::WalkAndStay(Vec3 targetPosition, WorkGoesOn goesOn) {
    // The local copy keeps this command alive during the wait, even if the member is given another
    // one.
    const auto walk = _movementCommand;
    co_await walk->Execute();
    while (goesOn(targetPosition)) co_await Seconds(kSecondsBetweenChecks);
    // Comes right after the walk when the predicate is already false on arrival.
    Finish();
}

void DepositState::OnEnterInternal() {
    const DepositPointer deposit =
        _depositQueries->GetClosestDeposit(_depositQueries->GetListOfUnloadingValidDeposits(Worker()), Center());
    if (!deposit) return GiveUp();
    // The deposit is captured by value, since the routine asks the predicate long after this
    // method has returned.
    WorkAt(deposit->StackTransform().Position(),
           [this, deposit](Vec3 at) { return _depositQueries->CanUnloadInDepositSpot(*deposit, Worker(), at); });
}

void LoadFromDepositState::InjectDependencies(Injector& inject) {
    WorkerState::InjectDependencies(inject);
    inject(_zonesSystem);
}

void LoadFromDepositState::OnEnterInternal() {
    // The product is settled first, by what the machines lack, and only then the deposit to fetch
    // it from.
    const DepositPointer deposit = _depositQueries->GetLoadingValidDeposit(Worker(), FindNeededProduct());
    if (!deposit) return GiveUp();
    WorkAt(deposit->StackTransform().Position(),
           [this, deposit](Vec3 at) { return _depositQueries->CanLoadFromDeposit(*deposit, Worker(), at); });
}

// Gathers the exits of the machines that this worker supplies. One fillable entry is enough: if
// the worker may fill A and B, a machine with entries A and C counts, and one with only C does
// not.
DepositList LoadFromDepositState::ExitDepositsServed() const {
    const std::vector<std::string> unloading = Worker().DepositsAllowed()->UnloadingDeposits();
    const auto isFilled = [&](const std::string& id) { return std::ranges::count(unloading, id) > 0; };
    DepositList exits;
    // The list is held here for the whole loop, because GameZone hands out plain pointers into its
    // zones.
    const Zandor::ZoneList zones = _zonesSystem->Zones();
    for (std::size_t place = 0; place < zones.size(); ++place) {
        const IKestroZoneController* gameZone = GameZone(place, zones[place]);
        const IZoneConversor* machine = gameZone ? gameZone->Conversor() : nullptr;
        if (!machine || std::ranges::none_of(machine->GetEntryDeposits(), isFilled)) continue;
        std::ranges::copy(_depositQueries->Find(machine->GetExitDeposits()), std::back_inserter(exits));
    }
    return exits;
}

const IKestroZoneController* LoadFromDepositState::GameZone(
    std::size_t place, const std::shared_ptr<Zandor::IZoneController>& zone) const {
    // Resizing may move the entries, so it comes before the reference below is taken. A new entry
    // has no owner and therefore differs from a real zone, which makes the first look do the cast.
    if (place >= _gameZones.size()) _gameZones.resize(place + 1);
    auto& [known, gameZone] = _gameZones[place];
    // The same owner is the same zone, alive since the list holds it: a zone made later never shares it.
    if (known.owner_before(zone) || zone.owner_before(known)) {
        known = zone;
        gameZone = dynamic_cast<const IKestroZoneController*>(zone.get());
    }
    return gameZone;
}

// Goes through the exits from the emptiest, and for each through its machine's entries from the
// emptiest. If the first entry takes P and no source has P, the next entry, taking Q, is tried
// before the second exit is looked at.
std::string LoadFromDepositState::FindNeededProduct() const {
    const DepositList sources = _depositQueries->GetLoadingDeposits(Worker());
    DepositList exits = ExitDepositsServed();
    SortEmptiestFirst(exits);
    for (const DepositPointer& exit : exits) {
        const IZoneConversor& machine =
            Require(ConversorOf(Require(_zonesSystem->FindZoneById(exit->ZoneAssociated()))));
        DepositList entries = _depositQueries->Find(machine.GetEntryDepositsForExitDeposit(exit->Id()));
        SortEmptiestFirst(entries);
        for (const DepositPointer& entry : entries) {
            if (entry->IsFull()) continue;
            // Only the first allowed product speaks for an entry, so an entry must allow at least
            // one.
            const std::string& product = entry->AllowedProducts().at(0);
            const auto offers = [&](const DepositPointer& source) {
                return source->GetTotalAmount() > 0 && source->AllowsProduct(product);
            };
            if (std::ranges::any_of(sources, offers)) return product;
        }
    }
    return {};
}

void CollectState::InjectDependencies(Injector& inject) {
    WorkerState::InjectDependencies(inject);
    inject(_farmingSpotsSystem);
}

void CollectState::OnEnterInternal() {
    _selectedSpot = ChooseSpot();
    if (!_selectedSpot) return GiveUp();
    // The stay ends when the worker is no longer at the place, the spot stops being active or the
    // stack is full.
    WorkAt(PositionOf(*_selectedSpot), [this](Vec3 at) {
        return _depositQueries->IsAt(Worker(), at) && IsStanding(*_selectedSpot) && !Worker().Deposit()->IsFull();
    });
}

// The routine checks the spot only after the walk, so a spot that is used up on the way is noticed
// here.
void CollectState::OnUpdate() {
    if (!_selectedSpot || IsStanding(*_selectedSpot)) return;
    // The command exists whenever a spot is selected, as OnEnterInternal calls WorkAt right after
    // choosing one.
    _movementCommand->ForceDispose();
    Finish();
}

Zandor::FarmingSpotPointer CollectState::ChooseSpot() const {
    const Vec3 center = Center();
    // The order of the products comes before distance: a spot of the first product 20 away is
    // chosen over one of the second product 1 away.
    for (const std::string& product : _depositQueries->GetDeliverableProducts(Worker())) {
        const auto spots = WorkableSpots(*_farmingSpotsSystem, Worker(), product);
        if (spots.empty()) continue;
        // Backwards, so that the later of two equally near wins.
        return std::ranges::min(spots | std::views::reverse, {},
                                [&](const auto& spot) { return glm::distance(PositionOf(*spot), center); });
    }
    return nullptr;
}

}  // namespace Norvane::Kestro
