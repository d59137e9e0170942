/*
 * Ties a deposit of the deposits system to a scene object and trades its units with characters.
 * Both deposit components hold a SceneDeposit, whose Create must run before any trade. A sensor
 * listener finds the character and hands it to its component, which walks the allowed products and
 * trades at most one unit of each per call. Ordinary products go through the system's transfer
 * queue; currency products are paid to the character directly.
 */
#include "framework/world/deposits/deposit_behaviours.h"

#include "framework/world/flying_products/flying_products.h"

namespace Norvane::Zandor {
namespace {

std::vector<std::string> LastToFirst(const std::vector<std::string>& products) {
    return {products.rbegin(), products.rend()};
}

}  // namespace

void SceneDeposit::Fields(FieldList& field) {
    field("_depositType", depositType);
    field("_allowedProducts", allowedProducts);
    field("_initialAmounts", initialAmounts);
}

void SceneDeposit::InjectDependencies(Injector& inject) {
    inject(depositsSystem, flyingProductsSystem, productsSystem, characterTransactionsUseCases);
}

// Compares the controller itself and not just its id, so another deposit made later under the same
// id does not count as this one.
bool SceneDeposit::IsRegistered() const {
    return controller && depositsSystem->Find(controller->Id()) == controller;
}

bool SceneDeposit::Create(const Component& owner) {
    const DepositControllerConfig config{{DebugDataOf(owner)},
                                         owner.GetComponent<IDepositEventsEmitter>(),
                                         owner.GetComponent<IDepositsVisualDataProvider>()};
    bool restored = false;
    const std::string id = owner.GetObject().RequireComponent<IUniqueIdProvider>().GetUniqueId();
    controller = depositsSystem->Create(id, depositType, config, &restored);
    // This must follow Create, because the controller's Initialize clears the list. Saved amounts
    // are loaded before it, which works since AddAmount tests room and not the allowed products.
    controller->SetAllowedProducts(allowedProducts);
    return restored;
}

void SceneDeposit::GiveOneUnit(const Component& owner, const std::string& product, ICharacterController& character) {
    IDepositController& deposit = Controller();
    if (!productsSystem->GetProduct(product).HasCurrencyAssociated()) {
        // Only queues the unit: both amounts stay as they are until the system's Tick starts the
        // transfer.
        depositsSystem->Transfer(deposit.Id(), character.Deposit()->Id(), product, 1);
        return;
    }
    const Vec3 slot = deposit.VisualDataProvider()->GetSlotLocalPosition(deposit.GetAmount(product));
    characterTransactionsUseCases->AddFlyingProductToCharacter(character, owner.GetTransform().Position() + slot,
                                                               product, 1);
    deposit.SubstractAmount(product, 1);
}

void GenericDepositBehaviour::Fields(FieldList& field) {
    _deposit.Fields(field);
    field("_hasMaxAmount", _hasMaxAmount);
    field("_maxAmount", _maxAmount);
}

// The limit is set last, so that it cannot cut saved or initial amounts: with 12 saved and a limit
// of 10, all 12 stay and the deposit reads as full. A restored deposit gets no initial amounts, or
// they would be added again on top of the saved ones.
void GenericDepositBehaviour::InitializeComponent() {
    if (_deposit.IsRegistered()) return;
    const bool restored = _deposit.Create(*this);
    if (!restored) _deposit.Controller().AddAmounts(_deposit.initialAmounts);
    if (_hasMaxAmount) _deposit.Controller().SetMaxAmount(_maxAmount);
}

void GenericDepositBehaviour::AddOneProduct(std::string_view product, Vec3 from) {
    if (!_deposit.Controller().CanAddAmount(product, 1)) return;
    // The id is copied because the view may end before the flight does.
    const auto land = [this, id = std::string(product)](FlyingProduct&) { ProductArrived(id); };
    _deposit.flyingProductsSystem->DoLaunch(product, from, GetTransform(), 0, Vec3(0), Guarded(this, land));
}

void GenericDepositBehaviour::OnCharacterAddToDeposit(ICharacterController& character) {
    IDepositController& deposit = _deposit.Controller();
    if (deposit.IsFull()) return;
    const auto carried = _deposit.depositsSystem->Find(character.Deposit()->Id());
    if (!carried) return;
    for (const std::string& product : LastToFirst(deposit.AllowedProducts())) {
        // A lacking product ends the walk, while a currency product is only skipped. With A, B and
        // C allowed, none a currency, and just A and C carried, C is queued, B ends the walk and A
        // is not tried.
        if (!carried->CanSubstractAmount(product, 1)) return;
        if (_deposit.productsSystem->GetProduct(product).HasCurrencyAssociated()) continue;
        _deposit.depositsSystem->Transfer(carried->Id(), deposit.Id(), product, 1);
    }
}

void GenericDepositBehaviour::OnCharacterSubstractsFromDeposit(ICharacterController& character) {
    for (const std::string& product : LastToFirst(_deposit.Controller().AllowedProducts())) {
        if (!_deposit.Controller().CanSubstractAmount(product, 1)) return;
        _deposit.GiveOneUnit(*this, product, character);
    }
}

void DepositPersistentData::Fields(FieldList& field) {
    ComponentPersistentData::Fields(field);
    field("products", products);
}

void DepositCurrencyBehaviour::InjectDependencies(Injector& inject) {
    PersistableBase::InjectDependencies(inject);
    _deposit.InjectDependencies(inject);
}

std::string DepositCurrencyBehaviour::ID() const {
    return GetObject().RequireComponent<IUniqueIdProvider>().GetUniqueId();
}

// The amounts come from one source: the system's saved entry, else this component's record, else
// the initial amounts. Load adds to what is held, so reading a record of 8 after a restore of 8
// would give 16.
void DepositCurrencyBehaviour::InitializeComponent() {
    PersistableBase::InitializeComponent();
    if (_deposit.IsRegistered()) return;
    const bool restored = _deposit.Create(*this);
    if (restored) return;
    if (const auto record = LoadRecord<DepositPersistentData>()) {
        _deposit.Controller().Load({record->products});
    } else {
        _deposit.Controller().AddAmounts(_deposit.initialAmounts);
    }
}

std::shared_ptr<ComponentPersistentData> DepositCurrencyBehaviour::Save() {
    auto record = std::make_shared<DepositPersistentData>();
    record->id = ID();
    const IDepositController& deposit = _deposit.Controller();
    // Zero amounts are written too, so a deposit that was emptied still has a record and does not
    // get its initial amounts again.
    for (const std::string& product : deposit.AllowedProducts())
        record->products.Set(product, deposit.GetAmount(product));
    return record;
}

void DepositCurrencyBehaviour::AddOneProduct(std::string_view product, Vec3 from) {
    const IDepositController& deposit = _deposit.Controller();
    if (!deposit.CanAddAmount(product, 1)) return;
    // Shown units are numbered from 0, so their count is the next slot: with 4 shown, the flight
    // heads for slot 4.
    const int slot = static_cast<int>(deposit.DepositedProducts().size());
    const auto land = [this, id = std::string(product)](FlyingProduct&) { ProductArrived(id); };
    _deposit.flyingProductsSystem->DoLaunch(product, from, deposit.VisualDataProvider()->GetSlotFlightPosition(slot), 0,
                                            Guarded(this, land));
}

void DepositCurrencyBehaviour::OnTagStayInside(ICharacterController& character) {
    for (const std::string& product : LastToFirst(_deposit.Controller().AllowedProducts())) {
        // A lacking product is passed over here and does not end the walk.
        if (_deposit.Controller().CanSubstractAmount(product, 1)) _deposit.GiveOneUnit(*this, product, character);
    }
}

void SensorListenerToGenericDeposit::Fields(FieldList& field) {
    field("_tagsAcceptedForAdd", _tagsAcceptedForAdd);
    field("_tagsAcceptedForSubstract", _tagsAcceptedForSubstract);
    field("_genericDepositBehaviour", _genericDepositBehaviour);
}

void SensorListenerToGenericDeposit::OnTagStayInside(ISensorDetectable& detectable) {
    const auto character = CharacterOf(detectable);
    if (!character) return;
    // A tag that is in both lists adds, since that list is tested first.
    if (std::ranges::count(_tagsAcceptedForAdd, character->GetTag()) > 0) {
        _genericDepositBehaviour->OnCharacterAddToDeposit(*character);
    } else if (std::ranges::count(_tagsAcceptedForSubstract, character->GetTag()) > 0) {
        _genericDepositBehaviour->OnCharacterSubstractsFromDeposit(*character);
    }
}

void SensorListenerToDepositCurrency::OnTagStayInside(ISensorDetectable& detectable) {
    if (const auto character = CharacterOf(detectable)) _depositCurrencyBehaviour->OnTagStayInside(*character);
}

}  // namespace Norvane::Zandor
