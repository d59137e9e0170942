/*
 * Turns a character's stay in a zone into payments to a price area. The sensor adapter passes on
 * entry, which resets the step sizes, and each stay call, which attempts a transfer in currency or
 * in carried products. A transfer that goes through ends in `Pay`, which credits the controller,
 * launches the flying product and raises the step for the next one. `InitializeComponent` has to
 * come first, because it creates the controller and the step models that payments use. Completion
 * comes back from the controller through `OnPriceAreaComplete`.
 */
#include "framework/core/price_areas/price_area_behaviour.h"

#include "framework/core/currencies/currencies.h"
#include "framework/world/characters/character_parts.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/products/products.h"

namespace Norvane::Zandor {

void ProductAccelerationConfig::Fields(FieldList& field) {
    field("TransferInitialAmount", TransferInitialAmount);
    field("ShouldAccelerate", ShouldAccelerate);
    field("TransferIncrease", TransferIncrease);
    field("TransferTimesToIncrease", TransferTimesToIncrease);
}

void OverrideProductAccelerationConfig::Fields(FieldList& field) {
    field("Id", Id);
    field("Config", Config);
}

// Called after a payment, so a raised step counts from the next one. With an initial amount of 1,
// an increase of 2 and 3 times to increase, the payments are 1, 1, 1, 3, 5: the third brings the
// counter to 3 and the step to 3. The sum is made in double, so that a long stay reaches the
// cast's limit instead of overflowing an int.
void ProductAccelerationModel::AddProductTransferTime() {
    if (!_config.ShouldAccelerate || ++_productTransferTimes < _config.TransferTimesToIncrease) return;
    _productTransferAmount = SaturatingCast(static_cast<double>(_productTransferAmount) + _config.TransferIncrease);
}

void ProductAccelerationModel::Reset() {
    _productTransferAmount = _config.TransferInitialAmount;
    _productTransferTimes = 0;
}

void PriceAreaBehaviour::Fields(FieldList& field) {
    field("_defaultAccelerationConfig", _defaultAccelerationConfig);
    field("_overrideProductAccelerationConfigs", _overrideProductAccelerationConfigs);
    field("_visualObject", _visualObject);
    field("_requirementsBehaviour", _requirementsBehaviour);
}

void PriceAreaBehaviour::InjectDependencies(Injector& inject) {
    inject(_priceAreaSystem, _currenciesSystem, _flyingProductsSystem, _consequenceRunner, _productsSystem,
           _statisticsSystem, _container);
}

void PriceAreaBehaviour::InitializeComponent() {
    if (!_requirementsBehaviour) _requirementsBehaviour = GetComponent<RequirementsBehaviour>();

    // The whole config must be ready before `Create`, which loads saved state and may call the
    // listener at once.
    PriceAreaControllerConfig config;
    config.DebugData = DebugDataOf(*this);
    config.ID = GetObject().RequireComponent<IUniqueIdProvider>().GetUniqueId();
    config.PriceAreaVisual = _visualObject ? _visualObject->GetComponent<IPriceAreaVisual>() : nullptr;
    config.Listener = this;
    // A repository on the area's own object takes precedence over the one bound in the container,
    // so a single area can carry its own price.
    config.Repository = GetComponent<IPriceAreaRepository>();
    if (!config.Repository) config.Repository = _container->Resolve<IPriceAreaRepository>();
    _priceArea = _priceAreaSystem->Create(config);

    StartDetached(RefreshVisibilityNextFrame());

    // Built only for products still owed after loading. A product paid off earlier needs no model,
    // as nothing more is transferred for it.
    _productAccelerationModels.Clear();
    const auto& overrides = _overrideProductAccelerationConfigs;
    for (const std::string& product : _priceArea->Model()->GetProductsToFulfill()) {
        // The first override with the product's id wins; later ones with the same id have no
        // effect.
        const auto found = std::ranges::find(overrides, product, &OverrideProductAccelerationConfig::Id);
        _productAccelerationModels.Add(
            product, ProductAccelerationModel(found == overrides.end() ? _defaultAccelerationConfig : found->Config));
    }
}

// By the next frame, everything in the city that a requirement may name has been registered.
Routine PriceAreaBehaviour::RefreshVisibilityNextFrame() {
    co_await NextFrame();
    // The requirements are checked first, because `RefreshVisibility` reads their result.
    if (_requirementsBehaviour) _requirementsBehaviour->CheckAllRequirements(false);
    RefreshVisibility();
}

void PriceAreaBehaviour::RefreshVisibility() {
    if (!_priceArea) return;  // asked while the city is still being initialised; the first refresh is yet to come
    const bool isUnlocked = !_requirementsBehaviour || _requirementsBehaviour->AllRequirementsAreSatisfied();
    // Any status other than `UNCOMPLETED` deactivates the object, even when the requirements are
    // met. Without a requirements component the area counts as unlocked.
    if (isUnlocked && _priceArea->Model()->CurrentStatus() == EPriceAreaStatus::UNCOMPLETED) {
        EnablePriceArea();
    } else {
        DisablePriceArea();
    }
}

void PriceAreaBehaviour::OnCharacterEnter(ICharacterController&) {
    // The steps belong to the area and not to a character, so anyone who enters also starts them
    // over for those already inside.
    for (auto& [product, acceleration] : _productAccelerationModels) acceleration.Reset();
}

void PriceAreaBehaviour::OnCharacterInside(ICharacterController& character) {
    // While the visual is still hiding, the area is fully paid but not yet `COMPLETED`. The call
    // then goes through, finds no product owed and takes nothing.
    if (Require(_priceArea).Model()->CurrentStatus() != EPriceAreaStatus::COMPLETED) TryToFulfillInOrder(character);
}

void PriceAreaBehaviour::OnPriceAreaComplete() {
    // Not the controller's id: an area that was saved fully paid can complete before `Create` has returned.
    _statisticsSystem->SetInt(GetObject().RequireComponent<IUniqueIdProvider>().GetUniqueId(), 1);
    _consequenceRunner->RunAllConsequencesOn(GetTransform());
    DisablePriceArea();
}

void PriceAreaBehaviour::EnablePriceArea() {
    // Checked here too, because this method is public and can be called without
    // `RefreshVisibility`.
    if (Require(_priceArea).Model()->CurrentStatus() == EPriceAreaStatus::COMPLETED) return;
    // The object is active before `Show` passes the model to the visual. Each refresh of an open
    // area comes through here, so the visual can get `OnShow` more than once.
    GetObject().SetActive(true);
    _priceArea->Show();
}

void PriceAreaBehaviour::TryToFulfillInOrder(ICharacterController& character) {
    // The list is a copy, so a payment that settles a product cannot disturb the loop.
    for (const std::string& productId : _priceArea->Model()->GetProductsToFulfill()) {
        const IProductStaticModel& product = _productsSystem->GetProduct(productId);
        const bool tried = product.HasCurrencyAssociated()
                               ? TryTransferCurrency(character, productId, product.GetCurrencyAssociated())
                               : TryTransferProduct(character, productId);
        // Stops at the first product that was tried, even if its transfer was refused. A product
        // the character has none of returns false and lets the next one have its turn.
        if (tried) return;
    }
}

bool PriceAreaBehaviour::TryTransferCurrency(ICharacterController& character, const std::string& product,
                                             std::string_view currency) {
    const auto controller = _currenciesSystem->GetCurrencyController(currency);
    if (!controller || controller->GetAmount() < 1) return false;
    const double step = GetProductAmountToTransfer(product);
    // The smallest of step, balance and debt. With a step of 10, a balance of 7.5 and 4 owed, it
    // pays 4, so the player is not charged more than the area credits.
    const double pay = std::min({step, controller->GetAmount(), _priceArea->Model()->GetRemainigAmount(product)});
    // The area is credited only after the currency was really spent.
    if (controller->SpendCurrencyAmount(pay, "Build", "PriceArea", "")) {
        Pay(product, pay, character.GetPosition(ICharacterPositions::CENTER));
        Log::Info("#PRICE_AREA# Spending and adding {}", pay);
    }
    return true;
}

bool PriceAreaBehaviour::TryTransferProduct(ICharacterController& character, const std::string& product) {
    const Ref<ICharacterDepositAdapter> deposit = character.Deposit();
    const int held = deposit ? deposit->GetProductAmount(product) : 0;
    if (held <= 0) return false;
    // Products move in whole units, so at least one is asked for even if only 0.5 is still owed.
    // The controller then credits just the 0.5.
    const int owed = std::max(1, SaturatingCast(_priceArea->Model()->GetRemainigAmount(product)));
    const int pay = std::min({GetProductAmountToTransfer(product), held, owed});
    if (deposit->SubstractProduct(product, pay)) Pay(product, pay, deposit->GetFirstProductGlobalPosition(product));
    return true;
}

void PriceAreaBehaviour::Pay(const std::string& product, double amount, Vec3 from) {
    // If this settles the last product and the area has no visual, the area can complete inside
    // this call. The lines below must not assume that it is still open.
    _priceArea->Add(product, amount);
    _flyingProductsSystem->DoLaunch(product, from, GetTransform(), 0, Vec3(0), nullptr);
    if (auto* acceleration = _productAccelerationModels.Find(product)) acceleration->AddProductTransferTime();
}

int PriceAreaBehaviour::GetProductAmountToTransfer(std::string_view product) const {
    const auto* model = _productAccelerationModels.Find(product);
    // At least 1, so that a configured amount of 0 or less cannot stall the payments.
    return std::max(1, model ? model->GetProductTransferAmount() : _defaultAccelerationConfig.TransferInitialAmount);
}

void SensorToZonePriceAreaAdapter::Fields(FieldList& field) {
    field("_priceAreaBehaviour", _priceAreaBehaviour);
    field("_mustCharacterBeIdle", _mustCharacterBeIdle);
}

void SensorToZonePriceAreaAdapter::WhenLoaded() {
    if (!_priceAreaBehaviour) _priceAreaBehaviour = GetObject().GetComponentInParents<PriceAreaBehaviour>();
}

void SensorToZonePriceAreaAdapter::OnTagEntered(ISensorDetectable& detectable) {
    // Entry resets the steps even for a moving character; the idle condition applies only to
    // paying.
    if (const auto character = CharacterOf(detectable)) _priceAreaBehaviour->OnCharacterEnter(*character);
}

void SensorToZonePriceAreaAdapter::OnTagStayInside(ISensorDetectable& detectable) {
    const auto character = CharacterOf(detectable);
    // The navigator is asked only when the idle option is on.
    if (!character || (_mustCharacterBeIdle && character->Navigator()->IsMoving())) return;
    _priceAreaBehaviour->OnCharacterInside(*character);
}

void RequirementsToPriceAreaBehaviour::WhenLoaded() {
    if (!_priceAreaBehaviour) _priceAreaBehaviour = GetObject().GetComponentInParents<PriceAreaBehaviour>();
}

}  // namespace Norvane::Zandor
