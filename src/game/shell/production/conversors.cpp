/*
 * Runs a production machine, which takes products from its entry deposits, works on them for a
 * time and puts the result into an exit deposit. A run passes through TryStartConversor,
 * StartConversion, OnJobStarted, OnJobFinished and FinishConversion, and the formula in hand marks
 * the machine as busy until the last of them clears it. A new run is tried when entries gain
 * stock, exits lose it, bonuses change or a run ends. Initialize has to come before
 * InitializeComponent, which reads the zone. The small classes at the end carry bonus and deposit
 * changes to the machine, and its full state to an alert.
 */
#include "game/shell/production/conversors.h"

#include "framework/world/alerts/alerts.h"
#include "framework/world/flying_products/flying_products.h"
#include "game/progression/economy/bonuses.h"
#include "game/shell/game/timed_job_view.h"
#include "platform/animation/animator.h"
#include "services/statistics/statistics.h"

namespace Norvane::Kestro {
namespace {

using Zandor::IDepositController;

constexpr std::string_view kTimedJobVisual = "CONVERSOR";

std::vector<std::string> IdsOf(const DepositList& deposits) {
    std::vector<std::string> ids;
    for (const DepositPointer& deposit : deposits) ids.push_back(deposit->Id());
    return ids;
}

// Gives null when nothing matches. The order of the list decides between several matches, which
// matters for the exits, as they are re-sorted.
template <class Test>
DepositPointer FirstOf(const DepositList& deposits, const Test& test) {
    const auto found = std::ranges::find_if(deposits, [&](const DepositPointer& deposit) { return test(*deposit); });
    return found == deposits.end() ? nullptr : *found;
}

// Compares addresses, not ids, so only the very same controller counts.
bool Includes(const DepositList& deposits, const IDepositController& wanted) {
    return FirstOf(deposits, [&](const IDepositController& deposit) { return &deposit == &wanted; }) != nullptr;
}

// True for an empty list as well, as all_of is.
bool AreAllFull(const DepositList& deposits) {
    return std::ranges::all_of(deposits, [](const DepositPointer& deposit) { return deposit->IsFull(); });
}

}  // namespace

void ConversorBehaviour::Fields(FieldList& field) {
    field("_animator", _animator);
    field("_entryDeposit", _entryDeposit);
    field("_exitDeposits", _exitDeposits);
    field("_timedJobPosition", _timedJobPosition);
    field("_entryFinishPosition", _entryFinishPosition);
    field("_exitStartPosition", _exitStartPosition);
    field("_formulas", _formulas);
}

void ConversorBehaviour::InjectDependencies(Injector& inject) {
    inject(_timedJobsSystem, _formulasSystem, _depositsSystem, _flyingProductsSystem, _statisticsSystem);
}

void ConversorBehaviour::Initialize(IKestroZoneController& zone) {
    _zone = zone;
    // Cleared so that a second call does not list each formula twice.
    _formulaModels.clear();
    for (const std::string& id : _formulas) {
        // An id that yields no formula is skipped, and the machine works with the rest.
        if (FormulaPointer formula = _formulasSystem->GetFormula(id)) _formulaModels.push_back(std::move(formula));
    }
    _entries = AdoptDeposits(_entryDeposit);
    _exits = AdoptDeposits(_exitDeposits);
    // The entries have to be adopted by now, because FindFeedersOf searches them.
    for (const DepositPointer& exit : _exits) _entriesByExit.Set(exit->Id(), FindFeedersOf(*exit));
    // Set last: until then the deposit and job callbacks return at once, so none of them can start
    // a run on half-filled lists.
    _initialized = true;
}

DepositList ConversorBehaviour::AdoptDeposits(const std::vector<Ref<SceneObject>>& objects) const {
    DepositList deposits;
    for (const Ref<SceneObject>& object : objects) {
        deposits.push_back(DepositOf(*_depositsSystem, *object));
        deposits.back()->SetZoneAssociated(_zone->Model()->Id());
    }
    return deposits;
}

// A machine's deposit is known by the first product that it allows.
std::vector<std::string> ConversorBehaviour::FindFeedersOf(const IKestroDepositController& exit) const {
    std::vector<std::string> feeders;
    // An exit that allows no product makes at(0) throw. A needed product for which this machine
    // has no entry is left out of the result.
    for (const std::string& product : _formulasSystem->GetEntryProductsNeeded(exit.AllowedProducts().at(0))) {
        const DepositPointer entry = FirstOf(_entries, [&](const IDepositController& deposit) {
            // The test for emptiness has to come first, since front on an empty list is undefined.
            return !deposit.AllowedProducts().empty() && deposit.AllowedProducts().front() == product;
        });
        if (entry) feeders.push_back(entry->Id());
    }
    return feeders;
}

// The stats component is optional. Without it the deposits keep the capacity they have, and
// formulas take their plain process time.
void ConversorBehaviour::InitializeComponent() {
    _eventsEmitter = GetComponent<IConversorEventsEmitter>();
    _stats = GetComponent<IConversorStats>();
    if (_stats) _stats->Initialize(*this);
    RefreshCapacities();
    SetFormulaStatistics();
}

// A running job has this machine as its listener, and its timer stands in the world on its own, so
// both are ended along with the machine.
void ConversorBehaviour::WhenDestroyed() {
    if (!_timedJob) return;
    _timedJob->Cancel(false);
    _timedJob->DespawnFromWorld();
}

void ConversorBehaviour::RefreshCapacities() {
    if (_stats) {
        for (const DepositPointer& entry : _entries) entry->SetMaxAmount(_stats->EntryCapacityBonus());
        for (const DepositPointer& exit : _exits) exit->SetMaxAmount(_stats->ExitCapacityBonus());
    }
    // Inactive children are included, so that a deposit hidden now does not come back with an
    // outdated widget.
    for (auto* deposit : GetObject().GetComponentsInChildren<KestroDepositBehaviour>(Inactive::Include)) {
        deposit->RefreshDepositProductsWidget();
    }
    // Before Initialize the lists are empty, and an empty list counts as full, so a report made
    // now would announce full deposits that do not exist.
    if (!_initialized) return;
    ReportInputs();
    ReportOutputs();
}

void ConversorBehaviour::OnBonusesUpdated() {
    RefreshCapacities();
    // A larger exit capacity can make room for a formula that was held back, and no deposit event
    // would announce that.
    if (_initialized) TryStartConversor();
}

std::vector<std::string> ConversorBehaviour::GetEntryDeposits() const {
    return IdsOf(_entries);
}

std::vector<std::string> ConversorBehaviour::GetExitDeposits() const {
    return IdsOf(_exits);
}

std::vector<std::string> ConversorBehaviour::GetEntryDepositsForExitDeposit(std::string_view exitDepositId) const {
    return _entriesByExit.Get(exitDepositId);
}

void ConversorBehaviour::SetFormulaStatistics() {
    if (_zone->Model()->Level() <= 0) return;
    // The value is set to 1 and not added to, so repeating the call changes nothing.
    for (const std::string& formula : _formulas) _statisticsSystem->SetInt(formula, 1);
}

// CanStartFormula, BeginFormula and the launch all find the entry through this method, so the
// stock that is checked is also the stock that is taken.
DepositPointer ConversorBehaviour::EntryDepositFor(std::string_view product) const {
    return FirstOf(_entries, [&](const IDepositController& entry) { return entry.AllowsProduct(product); });
}

// One exit has to allow all products of the formula; they are not split between deposits.
DepositPointer ConversorBehaviour::ExitDepositFor(const IFormulaStaticModel& formula) const {
    const std::vector<std::string> products = formula.ExitProducts().Keys();
    return FirstOf(_exits, [&](const IDepositController& exit) { return exit.AllowsProducts(products); });
}

bool ConversorBehaviour::CanStartFormula(const IFormulaStaticModel& formula) const {
    for (const auto& [product, amount] : formula.EntryProducts()) {
        const DepositPointer entry = EntryDepositFor(product);
        if (!entry || !entry->CanSubstractAmount(product, amount)) return false;
    }
    const DepositPointer exit = ExitDepositFor(formula);
    if (!exit) return false;
    const std::vector<int> amounts = formula.ExitProducts().Values();
    // Counts what already lies there plus everything that one run makes. With a maximum of 10 and
    // 8 lying there, a formula that makes 2 may start and one that makes 3 may not.
    return exit->MaxAmount() >= std::accumulate(amounts.begin(), amounts.end(), std::ssize(exit->DepositedProducts()));
}

// Works for the emptiest exit deposit first, and within that by the formulas' priority.
FormulaPointer ConversorBehaviour::GetFormulaToProcess() {
    // A copy, because formulas that merely lack stock or room at the moment must stay in the
    // member for later tries.
    FormulaList startable = _formulaModels;
    std::erase_if(startable, [this](const FormulaPointer& formula) { return !CanStartFormula(*formula); });
    // Sorts the member itself, which BeginFormula relies on: ExitDepositFor takes the first exit
    // that fits, and after this sort that is the emptiest. GetExitDeposits therefore follows the
    // latest sort, not the order in the scene.
    SortEmptiestFirst(_exits);
    for (const DepositPointer& exit : _exits) {
        for (const FormulaPointer& formula : startable) {
            if (exit->AllowsProducts(formula->ExitProducts().Keys())) return formula;
        }
    }
    return nullptr;
}

// Commits the machine to a run: the products leave the entries here, before any flight or job. The
// formula is set before they are taken, so a deposit event raised meanwhile finds the machine busy
// and cannot begin a second run.
bool ConversorBehaviour::BeginFormula() {
    if (_processingFormula) return false;
    _processingFormula = GetFormulaToProcess();
    if (!_processingFormula) return false;
    _selectedExit = ExitDepositFor(*_processingFormula);
    for (const auto& [product, amount] : _processingFormula->EntryProducts()) {
        EntryDepositFor(product)->SubstractAmount(product, amount);
    }
    return true;
}

float ConversorBehaviour::ProcessDuration() const {
    // The bonus multiplies the time, so a smaller value is faster: a process time of 20 with a
    // bonus of 0.5 takes 10 seconds.
    return static_cast<float>(_processingFormula->ProcessTime()) * (_stats ? _stats->ProgressSpeedBonus() : 1);
}

void ConversorBehaviour::TryStartConversor() {
    if (!BeginFormula()) return;
    for (const auto& [product, amount] : _processingFormula->EntryProducts()) {
        _flyingProductsSystem->DoLaunch(product, EntryDepositFor(product)->StackTransform().Position(),
                                        _entryFinishPosition, 0, Vec3(0),
                                        Guarded(this, [this](Zandor::FlyingProduct&) { StartConversion(); }));
    }
}

void ConversorBehaviour::StartConversion() {
    if (_timedJob || !_processingFormula) return;  // only the first of the entry products starts it
    _timedJob =
        StartVisibleJob(*_timedJobsSystem, ProcessDuration(), this, _timedJobPosition->Position(), kTimedJobVisual);
    // Reported here because taking products from a deposit reports only the outputs.
    ReportInputs();
}

// Works with the job it is given: _timedJob is assigned only after StartVisibleJob returns, and
// the job is started inside that call.
void ConversorBehaviour::OnJobStarted(Zandor::TimedJobController& job) {
    if (!_initialized) return;
    _animator->Play(_formulas.size() > 1 ? "FARMING_" + _processingFormula->Id() : "FARMING");
    // The inverse of the duration stretches a clip of one second over the whole job: 4 seconds
    // give a speed of 0.25. A duration of zero would divide by zero, so it plays at normal speed.
    _animator->SetFloat("speed", job.model.duration > 0 ? 1 / job.model.duration : 1);
}

void ConversorBehaviour::OnJobFinished(Zandor::TimedJobController& job) {
    if (!_initialized) return;
    job.DespawnFromWorld();
    _animator->Play("Idle");
    // The run ends when the product lands, not when the timer does, so the machine stays busy
    // during the flight. FinishConversion has to come first, since a new run is refused while a
    // formula is held.
    const auto deliver = [this](Zandor::FlyingProduct&) {
        FinishConversion();
        TryStartConversor();
    };
    // It lands where it will lie, on the next free slot of the pallet, and is counted there as it lands: flown to the
    // pallet's middle, it would lie drawn over the others, uncounted, and then jump to its place.
    const Zandor::IDepositsVisualDataProvider* stack = _selectedExit->VisualDataProvider().Get();
    Transform& pallet = _selectedExit->StackTransform();
    // Slots count from 0, so the number of products lying there is the index of the next free one:
    // with 4 on the pallet, it is slot 4.
    const int next = static_cast<int>(_selectedExit->DepositedProducts().size());
    // The launch takes an offset from the pallet, so the pallet's position is subtracted from the
    // slot's world position. Without a visual provider the product flies to the pallet's own
    // position.
    const Vec3 slot = stack ? pallet.TransformPoint(stack->GetSlotLocalPosition(next)) - pallet.Position() : Vec3(0);
    // Only the first product of the formula is seen flying; FinishConversion adds the full amounts
    // of all of them.
    _flyingProductsSystem->DoLaunch(_processingFormula->ExitProducts().Keys().at(0), _exitStartPosition->Position(),
                                    pallet, 0, slot, Guarded(this, deliver));
}

void ConversorBehaviour::FinishConversion() {
    std::vector<Zandor::TransactionProduct> made;
    for (const auto& [product, amount] : _processingFormula->ExitProducts()) made.push_back({product, amount});
    _selectedExit->AddAmounts(made);
    _timedJob = nullptr;
    _processingFormula = nullptr;
    _selectedExit = nullptr;
    // Adding to a deposit reports only the inputs, so the outputs are reported here, once the
    // machine is free again.
    ReportOutputs();
}

void ConversorBehaviour::SimulateOffline(int seconds) {
    // The time is tested first, because BeginFormula already takes products. A run begun within
    // the absence is completed whole: 25 seconds with runs of 10 leave 15, 5 and then -5, which
    // makes three runs. A machine that is already busy skips the loop.
    for (double left = seconds; left > 0 && BeginFormula();) {
        // The duration is read before FinishConversion, which clears the formula it depends on.
        left -= ProcessDuration();
        FinishConversion();
    }
    // Goes on in real time with whatever stock and room are left.
    TryStartConversor();
}

void ConversorBehaviour::OnProductsAddedToDeposit(IDepositController& deposit, int) {
    if (!_initialized) return;
    // Only new stock in an entry can make a formula possible; products put into an exit take up
    // room.
    if (Includes(_entries, deposit)) TryStartConversor();
    ReportInputs();
}

void ConversorBehaviour::OnProductsSubstractedFromDeposit(IDepositController& deposit, int) {
    if (!_initialized) return;
    // Room freed in an exit may release a formula that was waiting for it.
    if (Includes(_exits, deposit)) TryStartConversor();
    ReportOutputs();
}

void ConversorBehaviour::ReportInputs() {
    if (!_eventsEmitter) return;
    _eventsEmitter->OnInputsChanged();
    const bool full = AreAllFull(_entries);
    // The exchange stores the new state and returns the old one, so the full-state event is sent
    // only on a change, while the general one above goes out each time.
    if (std::exchange(_inputsWereFull, full) != full) _eventsEmitter->OnInputsFullStateChange(full);
}

void ConversorBehaviour::ReportOutputs() {
    if (!_eventsEmitter) return;
    _eventsEmitter->OnOutputsChanged();
    const bool full = AreAllFull(_exits);
    if (std::exchange(_outputsWereFull, full) != full) _eventsEmitter->OnOutputsFullStateChange(full);
}

int ConversorStats::EntryCapacityBonus() const {
    return SaturatingCast(_bonusesUseCases->GetConversorTotalBonusValue(ZoneId(), eConversorBonus::ENTRY_CAPACITY));
}

int ConversorStats::ExitCapacityBonus() const {
    return SaturatingCast(_bonusesUseCases->GetConversorTotalBonusValue(ZoneId(), eConversorBonus::EXIT_CAPACITY));
}

float ConversorStats::ProgressSpeedBonus() const {
    return _bonusesUseCases->GetConversorTotalBonusValue(ZoneId(), eConversorBonus::PROGRESS_SPEED);
}

void ConversorStats::Initialize(IConversorStatsEventsListener& listener) {
    // The listener is kept before the bonuses are observed, so that an update arriving at once has
    // somewhere to go.
    _listener = listener;
    ObserveBonuses();
}

void ConversorStats::OnBonusLevelUpdated(Zandor::IBonusController&) {
    if (_listener) _listener->OnBonusesUpdated();
}

void ConversorDepositEventsEmitter::OnAdd(IDepositController& deposit, std::string_view, int amount) {
    // The machine is told before the widget is refreshed: it may start at once and take from this
    // deposit, and the widget then shows what is left.
    _conversor->OnProductsAddedToDeposit(deposit, amount);
    RefreshWidget();
}

void ConversorDepositEventsEmitter::OnSubstract(IDepositController& deposit, std::string_view, int amount) {
    _conversor->OnProductsSubstractedFromDeposit(deposit, amount);
    RefreshWidget();
}

void ConversorEventsEmitter::Fields(FieldList& field) {
    field("_depositFullAlertView", _depositFullAlertView);
}

void ConversorEventsEmitter::OnOutputsFullStateChange(bool areOutputsFull) {
    areOutputsFull ? _depositFullAlertView->Show() : _depositFullAlertView->Hide();
}

void ConversorsShortcuts::Fields(FieldList& field) {
    field("zoneId", zoneId);
    field("bonus", bonus);
}

void ConversorsShortcuts::Methods(MethodList& method) {
    method("PurchaseBonusLevelUp", [this] { PurchaseBonusLevelUp(); });
}

void ConversorsShortcuts::InjectDependencies(Injector& inject) {
    inject(_zonesSystem, _bonusesUseCases);
}

void ConversorsShortcuts::PurchaseBonusLevelUp() {
    _bonusesUseCases->LevelUpBonus(zoneId, bonus);
}

std::vector<std::string> ConversorsShortcuts::GetZonesIds() const {
    std::vector<std::string> ids;
    // Gives an empty list as long as nothing has been injected.
    if (!_zonesSystem) return ids;
    for (const auto& zone : _zonesSystem->Zones()) {
        // A zone whose static model is not the game's own yields null here and is passed over, as
        // is one without an entry capacity bonus.
        const auto row = std::dynamic_pointer_cast<IKestroZoneStaticModel>(zone->Model()->StaticModel());
        if (row && !row->EntryCapacityBonus().empty()) ids.push_back(zone->Model()->Id());
    }
    return ids;
}

void RegisterConversorsTypes(TypeRegistry& types) {
    types.Add<ConversorBehaviour, ConversorStats, ConversorDepositEventsEmitter, ConversorEventsEmitter,
              ConversorsShortcuts>();
}

}  // namespace Norvane::Kestro
