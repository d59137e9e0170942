/*
 * Puts a deposit into the scene: KestroDepositBehaviour creates its controller, sets its products,
 * tags and capacity, then moves units in and out. Units arrive by flight, counted as incoming
 * until they land, or through trades that the sensor listener starts for a character at the
 * deposit. Capacity comes from a field or, with stats on the object, from the zone's bonus, whose
 * level changes come back through OnBonusesUpdated. Changes in the controller return as events
 * that redraw the products widget or, on a carried stack, drive the popups. The zone needs its
 * controller before the stats are initialised.
 */
#include "game/shell/production/deposit_behaviours.h"

#include "framework/core/shared/utils.h"
#include "framework/world/characters/characters.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/products/products.h"
#include "game/contracts/drawn_now.h"
#include "game/contracts/number_utils.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/world_signs.h"
#include "game/contracts/world_widgets.h"
#include "game/progression/economy/bonuses.h"
#include "game/shell/characters/characters.h"
#include "game/shell/game/audio_constants.h"
#include "game/shell/production/zones.h"
#include "kernel/audio/audio_services.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/frame_scratch.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Kestro {

using Zandor::ICharacterController;
using Zandor::IDepositController;
using Zandor::ISensorDetectable;

void KestroDepositBehaviour::Fields(FieldList& field) {
    field("_depositType", _depositType);
    field("_allowedProducts", _allowedProducts);
    field("_initialAmounts", _initialAmounts);
    field("_hasMaxAmount", _hasMaxAmount);
    field("_maxAmount", _maxAmount);
    field("_tagsAcceptedForAdd", _tagsAcceptedForAdd);
    field("_tagsAcceptedForSubstract", _tagsAcceptedForSubstract);
}

void KestroDepositBehaviour::InjectDependencies(Injector& inject) {
    inject(_depositsSystem, _flyingProductsSystem, _productsSystem, _characterTransactions);
}

void KestroDepositBehaviour::InitializeComponent() {
    const std::string id = GetObject().RequireComponent<Zandor::IUniqueIdProvider>().GetUniqueId();
    Zandor::DepositControllerConfig config;
    config.DebugData = Zandor::DebugDataOf(*this);
    config.listener = GetComponent<Zandor::IDepositEventsEmitter>();
    config.visualDataProvider = GetObject().RequireComponent<Zandor::IDepositsVisualDataProvider>();
    bool restored = false;
    // The cast gives null when _depositType names a controller that is not an
    // IKestroDepositController; the Require below is the first to meet that null.
    _deposit = std::dynamic_pointer_cast<IKestroDepositController>(
        _depositsSystem->Create(id, _depositType, config, &restored));

    Require(_deposit).SetTagsAcceptedOnSensor(_tagsAcceptedForAdd, _tagsAcceptedForSubstract);
    _deposit->SetAllowedProducts(_allowedProducts);
    // Has to come after Create: KestroDepositController::Load ends with this switch off, so a
    // restored deposit that takes everything gets its permission back here.
    _deposit->SetAllowAllProducts(_allowedProducts.empty());
    if (!restored) _deposit->AddAmounts(_initialAmounts);
    if (_hasMaxAmount) _deposit->SetMaxAmount(_maxAmount);

    _productsWidget = GetObject().GetComponentInChildren<IDepositProductsWidget>(Inactive::Include);
    if (_productsWidget) {
        _productsWidget->Initialize();
        _productsWidget->SetData(id);
    }
    // Stats come after the controller exists, since a bonus update leads straight to
    // RefreshCapacity, which requires _deposit.
    _stats = GetComponent<IDepositStats>();
    if (_stats) _stats->Initialize(*this);
    // A zone on the same object shares the unique id, so the deposit's own id is also the zone's.
    if (GetComponent<KestroZoneBehaviour>()) _deposit->SetZoneAssociated(id);
    // Sets the first capacity without waiting for a bonus level to change.
    RefreshCapacity();
}

// With stats, the bonus value replaces whatever _maxAmount was set before; without them only the
// widget is redrawn.
void KestroDepositBehaviour::RefreshCapacity() {
    if (_stats) Require(_deposit).SetMaxAmount(_stats->CapacityBonus());
    RefreshDepositProductsWidget();
}

void KestroDepositBehaviour::RefreshDepositProductsWidget() {
    if (_productsWidget) _productsWidget->Refresh();
}

// The test is for a single unit, while the whole amount flies. On landing, AddAmount takes the
// amount whole or not at all: if 5 units are refused then, none of the 5 is added.
void KestroDepositBehaviour::AddProduct(std::string_view product, int amount, Vec3 from) {
    if (!Require(_deposit).CanAddAmount(product, 1)) return;
    // The callback outlives this call, so it keeps its own copy of the product name instead of the
    // view.
    FlyIn(product, amount, from, [this, id = std::string(product), amount] { ProductArrived(id, amount); });
}

// Nothing is tested at launch, and the landing uses ForceAddAmount, which asks neither for room
// nor whether the product is allowed.
void KestroDepositBehaviour::AddProceeds(std::string_view product, int amount, Vec3 from) {
    FlyIn(product, amount, from, [this, id = std::string(product), amount] {
        _deposit->SubstractIncomingProduct(id, amount);
        _deposit->ForceAddAmount(id, amount);
    });
}

// Books the amount as incoming before the launch. Every onArrived passed in must take the same
// amount off again, or the deposit goes on expecting units that have already landed.
void KestroDepositBehaviour::FlyIn(std::string_view product, int amount, Vec3 from, Action onArrived) {
    Require(_deposit).AddIncomingProduct(product, amount);
    _flyingProductsSystem->DoLaunch(product, from, GetTransform(), 0, Vec3(0),
                                    Guarded(this, [onArrived](Zandor::FlyingProduct&) { onArrived(); }));
}

void KestroDepositBehaviour::ProductArrived(std::string_view product, int amount) {
    // Taken off the incoming count first, so that listeners told of the add never see the same
    // units as both incoming and present.
    Require(_deposit).SubstractIncomingProduct(product, amount);
    _deposit->AddAmount(product, amount);
}

bool KestroDepositBehaviour::IsCurrency(std::string_view product) const {
    return _productsSystem->GetProduct(product).HasCurrencyAssociated();
}

// Moves at most one unit of each product per call. With A, B and C allowed and only A and C
// carried, C moves, B is lacking and ends the loop, and A stays for now. An empty _allowedProducts
// moves nothing here, although it lets every product in elsewhere.
void KestroDepositBehaviour::OnCharacterAddToDeposit(ICharacterController& character) {
    if (Require(_deposit).IsFull()) return;
    const auto carried = character.Deposit();
    for (const std::string& product : _allowedProducts | std::views::reverse) {
        if (!carried->CanSpendProduct(product, 1)) return;
        // Currency is passed over, not handed in, but it must still be carried for the loop to get
        // beyond it.
        if (!IsCurrency(product)) _depositsSystem->Transfer(carried->Id(), _deposit->Id(), product, 1);
    }
}

void KestroDepositBehaviour::OnCharacterSubstractsFromDeposit(ICharacterController& character) {
    for (const std::string& product : _allowedProducts | std::views::reverse) {
        if (!Require(_deposit).CanSubstractAmount(product, 1)) return;
        if (IsCurrency(product)) {
            // Read before the unit is taken: with 12 units the flight starts at slot 12, whereas
            // after SubstractAmount the count would give 11.
            const Vec3 top = _deposit->VisualDataProvider()->GetSlotFlightPosition(_deposit->GetAmount(product));
            _characterTransactions->AddFlyingProductToCharacter(character, top, product, 1);
            _deposit->SubstractAmount(product, 1);
        } else {
            // Goods go from deposit to deposit; only currency takes the flight above.
            _depositsSystem->Transfer(_deposit->Id(), character.Deposit()->Id(), product, 1);
        }
    }
}

// The behaviour holds the widget only once that has its data, which is after the saved units were added.
void KestroDepositEventsEmitter::RefreshWidget() {
    // Looked up at the first event and then kept; while none is found, the search is repeated at
    // the next event.
    if (!_behaviour) _behaviour = GetComponent<KestroDepositBehaviour>();
    if (_behaviour) _behaviour->RefreshDepositProductsWidget();
}

void ZoneBonusesObserver::Fields(FieldList& field) {
    field("_zoneBehaviour", _zoneBehaviour);
}

void ZoneBonusesObserver::InjectDependencies(Injector& inject) {
    inject(_bonusesUseCases);
}

void ZoneBonusesObserver::ObserveBonuses() {
    _bonusesUseCases->CreateInitialBonuses(ZoneId(), *this);
}

const std::string& ZoneBonusesObserver::ZoneId() const {
    return Require(_zoneBehaviour->Controller()).Model()->Id();
}

// RefreshCapacity hands this to SetMaxAmount as it is, so it is the whole capacity and not an
// extra on top of _maxAmount.
int DepositStats::CapacityBonus() const {
    return SaturatingCast(_bonusesUseCases->GetConversorTotalBonusValue(ZoneId(), eConversorBonus::ENTRY_CAPACITY));
}

void DepositStats::Initialize(IDepositStatsEventsListener& listener) {
    // Stored before the bonuses are created, so that a level reported during their creation
    // already finds its listener.
    _listener = listener;
    ObserveBonuses();
}

void DepositStats::OnBonusLevelUpdated(Zandor::IBonusController&) {
    if (_listener) _listener->OnBonusesUpdated();
}

void DataGrid::Fields(FieldList& field) {
    field("gridSize", gridSize);
    field("space", space);
    field("offset", offset);
}

void DynamicDepositVisualDataGridStack::Fields(FieldList& field) {
    field("_dataGrids", _dataGrids);
    field("_limits", _limits);
}

void DynamicDepositVisualDataGridStack::Methods(MethodList& method) {
    method("DrawGizmos", [this] { DrawGizmos(); });
}

// Stops bad content at load time, since CurrentGrid needs a grid to pick and a grid with 0 in a
// direction has no slots.
void DynamicDepositVisualDataGridStack::WhenLoaded() {
    const auto isEmpty = [](const DataGrid& grid) { return grid.gridSize.x < 1 || grid.gridSize.y < 1; };
    if (_dataGrids.empty() || std::ranges::any_of(_dataGrids, isEmpty)) {
        throw ContentError("\"_dataGrids\" needs at least one grid, each at least 1 in both directions");
    }
}

// Each limit is exclusive and the first match wins, so _limits should ascend. With limits 10 and
// 50, a capacity of 9 takes grid 0, 10 to 49 take grid 1, and 50 or more asks for grid 2.
DataGrid DynamicDepositVisualDataGridStack::CurrentGrid() const {
    const auto limit = std::ranges::find_if(_limits, [this](int candidate) { return _capacity < candidate; });
    return Zandor::ArrayHelper::SafeGet(_dataGrids, static_cast<int>(limit - _limits.begin()));
}

// The grid is chosen anew at each call, so a new capacity moves the slots at once; units already
// placed move only when the controller rebuilds its stack.
Vec3 DynamicDepositVisualDataGridStack::GetSlotLocalPosition(int slot) const {
    const DataGrid grid = CurrentGrid();
    return Zandor::GridSlotPosition(grid.gridSize, grid.space, grid.offset, slot);
}

void DynamicDepositVisualDataGridStack::DrawGizmos() const {
    const DataGrid grid = CurrentGrid();
    Zandor::DrawGridGizmos(*this, grid.gridSize, grid.space);
}

void SensorListenerToKestroGenericDeposit::Fields(FieldList& field) {
    field("_genericDepositBehaviour", _genericDepositBehaviour);
    field("_mustCharacterBeIdle", _mustCharacterBeIdle);
}

void SensorListenerToKestroGenericDeposit::OnTagStayInside(ISensorDetectable& detectable) {
    const auto character = Zandor::CharacterOf(detectable);
    // Something detected that is not a character is ignored, and with _mustCharacterBeIdle a
    // character just walking through does not trade.
    if (!character || (_mustCharacterBeIdle && character->Navigator()->IsMoving())) return;
    const IKestroDepositController& deposit = Require(_genericDepositBehaviour->Deposit());
    if (deposit.AcceptsTagForAdd(character->GetTag())) {
        _genericDepositBehaviour->OnCharacterAddToDeposit(*character);
    } else if (deposit.AcceptsTagForSubstract(character->GetTag())) {
        _genericDepositBehaviour->OnCharacterSubstractsFromDeposit(*character);
    }
}

void SensorToDepositProductsVisibilityAdapter::Fields(FieldList& field) {
    field("_depositInputWidgets", _depositInputWidgets);
}

void SensorToDepositProductsVisibilityAdapter::OnTagEntered(ISensorDetectable&) {
    for (const auto& widget : _depositInputWidgets) widget->ShowProducts();
}

void SensorToDepositProductsVisibilityAdapter::OnTagExited(ISensorDetectable&) {
    for (const auto& widget : _depositInputWidgets) widget->HideProducts();
}

// Follows position and rotation only; the object keeps its own scale.
void CopyTransform::Update() {
    GetTransform().SetPosition(_transformToCopy->Position());
    GetTransform().SetRotation(_transformToCopy->Rotation());
}

void KestroCharacterDepositEventsListener::Fields(FieldList& field) {
    field("_maxAnimator", _maxAnimator);
    field("_amountAnimator", _amountAnimator);
    field("_amountLabel", _amountLabel);
    field("_timeAmountAccumulated", _timeAmountAccumulated);
    field("_playHaptics", _playHaptics);
}

void KestroCharacterDepositEventsListener::InjectDependencies(Injector& inject) {
    inject(_soundService);
}

void KestroCharacterDepositEventsListener::InitializeComponent() {
    _visualDataProvider = GetComponent<Zandor::IDepositsVisualDataProvider>();
    // Both popups are switched on here, so the scene may leave them inactive.
    _maxAnimator->GetObject().SetActive(true);
    _amountAnimator->GetObject().SetActive(true);
}

void KestroCharacterDepositEventsListener::OnAddInternal(IDepositController& deposit, std::string_view, int amount) {
    if (_playHaptics) UI::HapticsSystem::MediumFeedback();
    // The deposit has already counted the new units, so both popups are placed above the grown
    // stack.
    if (deposit.IsFull()) ShowMax(NextSlot(deposit));
    ShowAmount(NextSlot(deposit), amount);
}

void KestroCharacterDepositEventsListener::OnSubstractInternal(IDepositController& deposit, std::string_view, int) {
    // A stack pushed past its capacity can still be full after losing a unit, and then the popup
    // stays.
    if (!deposit.IsFull()) HideMax();
    if (_characterController && _characterController->GetTag() == CharacterConstants::kTypePlayer) {
        _soundService->PlaySound(AudioConstants::kProduct);
    }
}

void KestroCharacterDepositEventsListener::OnMaxAmountUpdatedInternal(IDepositController& deposit, int) {
    deposit.IsFull() ? ShowMax(NextSlot(deposit)) : HideMax();
}

Vec3 KestroCharacterDepositEventsListener::NextSlot(const IDepositController& deposit) const {
    // One past the total: over 4 units it asks for slot 5.
    return _visualDataProvider->GetSlotLocalPosition(deposit.GetTotalAmount() + 1);
}

void KestroCharacterDepositEventsListener::ShowMax(Vec3 position) {
    _maxAnimator->GetTransform().SetLocalPosition(position);
    _maxAnimator->Play("Show");
    _wasMax = true;
}

void KestroCharacterDepositEventsListener::HideMax() {
    // The flag lets "Hide" play once after a "Show" and not at all without one.
    if (std::exchange(_wasMax, false)) _maxAnimator->Play("Hide");
}

void KestroCharacterDepositEventsListener::ShowAmount(Vec3 position, int amount) {
    _amountAnimator->SetBool("Show", true);
    _amountAnimator->GetTransform().SetLocalPosition(position);
    // Each add restarts the wait and enlarges the sum. At the default 0.4, single units at 0, 0.3
    // and 0.6 seconds read as 1, 2 and 3, and the popup goes about 0.4 seconds after the last.
    _accumulationTimer = _timeAmountAccumulated;
    _accumulatedAmount += amount;
    _amountLabel->SetText(NumberUtils::ToReadableValueDelta(_accumulatedAmount));
}

void KestroCharacterDepositEventsListener::Update() {
    // No timer means no amount popup is up.
    if (!_accumulationTimer) return;
    if (*_accumulationTimer > 0) {
        *_accumulationTimer -= GetClock().DeltaTime();
        // The frame that brings the timer to 0 or below still ends here; the next one clears the
        // sum and hides the popup.
        return;
    }
    _accumulationTimer.reset();
    _accumulatedAmount = 0;
    _amountAnimator->SetBool("Show", false);
}

}  // namespace Norvane::Kestro
