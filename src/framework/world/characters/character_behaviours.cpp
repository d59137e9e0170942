/*
 * Ties a character's scene components to its controller: animations, the carried deposit, and the
 * sensors for farming spots and pickups. `InitializeCharacter` gathers the components, initializes
 * the controller with them and then hands it to the farming processor and the sensor adapters.
 * Changes to the deposit come back through its listener, which switches the carrying animation. A
 * pickup flies to the character first and is booked when it lands, in the deposit or, for a
 * currency, in the wallet.
 */
#include "framework/world/characters/character_behaviours.h"

#include "framework/core/currencies/currencies.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/pickups/pickups.h"
#include "platform/animation/animator.h"

namespace Norvane::Zandor {

void CharacterAnimationEventsListener::Methods(MethodList& method) {
    // Exposed under the string "Hit", so whatever calls it by name depends on that spelling.
    method("Hit", [this] { Hit(); });
}

void CharacterAnimationEventsListener::Hit() {
    // Hits are dropped while no processor is set, as for a character that does not farm.
    if (_characterFarmingProcessor) _characterFarmingProcessor->OnCharacterFarmingHit();
}

void AnimationsBehaviour::Fields(FieldList& field) {
    field("_animationEventsListener", _animationEventsListener);
    field("_animator", _animator);
}

void AnimationsBehaviour::Initialize() {
    // An animator assigned in content wins; the search is just the fallback.
    if (!_animator) _animator = GetObject().GetComponentInChildren<Animator>();
    if (_animationEventsListener) {
        _animationEventsListener->SetProcessor(GetObject().GetComponentInChildren<ICharacterFarmingProcessor>());
    }
}

void AnimationsBehaviour::SetAnimatorState(std::string_view animatorStateId) {
    _animator->Play(animatorStateId);
}

void AnimationsBehaviour::SetSpeed(float speed) {
    _animator->SetFloat("Speed", speed);
}

void AnimationsBehaviour::SetBool(std::string_view id, bool value) {
    _animator->SetBool(id, value);
}

void AnimationsBehaviour::SetTrigger(std::string_view id) {
    _animator->SetTrigger(id);
}

void CharacterDepositEventsListener::OnSubstract(IDepositController& deposit, std::string_view productId, int amount) {
    // Asks about the whole deposit, because other products may remain: giving away the last 3 logs
    // while 2 stones are left still counts as carrying.
    if (_characterController) SetCarrying(_characterController->Deposit()->HasAnyProduct());
    OnSubstractInternal(deposit, productId, amount);
}

void CharacterDepositEventsListener::OnAdd(IDepositController& deposit, std::string_view productId, int amount) {
    // A positive amount proves that something is held, so the deposit need not be asked. An amount
    // of 0 leaves the animation as it is.
    if (amount > 0 && _characterController) SetCarrying(true);
    OnAddInternal(deposit, productId, amount);
}

void CharacterDepositEventsListener::OnMaxAmountUpdated(IDepositController& deposit, int capacity) {
    OnMaxAmountUpdatedInternal(deposit, capacity);
}

void CharacterDepositEventsListener::SetCarrying(bool carrying) {
    // Both callers check `_characterController` first. A character without animations is allowed.
    if (const auto animations = _characterController->Animations()) animations->SetIsCarrying(carrying);
}

void CharacterDepositBehaviour::Fields(FieldList& field) {
    field("_depositType", _depositType);
    field("_allowedProducts", _allowedProducts);
    field("_allowAllProducts", _allowAllProducts);
    field("_hasMaxAmount", _hasMaxAmount);
    field("_maxAmount", _maxAmount);
    field("_depositListener", _depositListener);
}

void CharacterDepositBehaviour::InjectDependencies(Injector& inject) {
    inject(_depositsSystem, _productsSystem);
}

void CharacterDepositBehaviour::InitializeDeposit(ICharacterController& character) {
    // Character "7" gets the deposit "character_deposit_7", so deposit ids are as unique as the
    // character ids.
    _id = "character_deposit_" + character.Id();
    _depositController = _depositsSystem->Create(
        _id, _depositType, {{DebugDataOf(*this)}, _depositListener, GetComponent<IDepositsVisualDataProvider>()});
    ApplySettings(*_depositController);
    // Set last: on the first setup, changes raised while the deposit is created and configured
    // find no character and leave the animations alone.
    if (_depositListener) _depositListener->SetCharacter(character);
}

void CharacterDepositAdapterBase::ApplySettings(IDepositController& deposit) const {
    deposit.SetAllowAllProducts(_allowAllProducts);
    deposit.SetAllowedProducts(_allowedProducts);
    // `_maxAmount` counts only while `_hasMaxAmount` is set: with 10 stored, the deposit gets 10
    // when it is set and -1 when it is not.
    deposit.SetMaxAmount(_hasMaxAmount ? _maxAmount : -1);
}

bool CharacterDepositAdapterBase::CanSpendProduct(std::string_view product, int amount) const {
    return Deposit().CanSubstractAmount(product, amount);
}

bool CharacterDepositAdapterBase::CanAddProduct(std::string_view product, int amount) const {
    // A product with a currency goes to the wallet, so the deposit's limit and its allowed
    // products are not asked.
    if (_productsSystem->GetProduct(product).HasCurrencyAssociated()) return AcceptsCurrencies();
    return Deposit().CanAddAmount(product, amount);
}

Vec3 CharacterDepositAdapterBase::GetFirstProductGlobalPosition(std::string_view product) const {
    // The amount now held serves as the slot number: with 3 held, it asks for slot 3.
    return Deposit().VisualDataProvider()->GetSlotFlightPosition(GetProductAmount(product));
}

void CharacterDepositAdapterBase::SetMaxCapacity(int capacity) {
    // The fields are changed along with the deposit, so a later `ApplySettings` keeps the new
    // limit.
    _hasMaxAmount = true;
    _maxAmount = capacity;
    Deposit().SetMaxAmount(capacity);
}

bool CharacterDepositAdapterBase::SubstractProduct(std::string_view product, int amount) {
    return Deposit().SubstractAmount(product, amount);
}

// Announces products that are still on their way. Each amount must be taken off again with
// `SubstractIncomingProduct`, as `Receive` does at the landing.
void CharacterDepositAdapterBase::AddIncomingProducts(std::string_view product, int amount) {
    Deposit().AddIncomingProduct(product, amount);
}

void CharacterDepositAdapterBase::SubstractIncomingProduct(std::string_view product, int amount) {
    Deposit().SubstractIncomingProduct(product, amount);
}

void FarmingSpotSensorToCharacterAdapter::Initialize(ICharacterController& character,
                                                     Ref<ICharacterFarmingProcessor> processor) {
    _farmingProcessor = std::move(processor);
    // Optional: without this component, spots of every type can be farmed.
    _farmingAvailability = GetComponent<ICharacterFarmingAvailability>();
    if (_farmingAvailability) _farmingAvailability->Initialize(character);
}

void FarmingSpotSensorToCharacterAdapter::OnTagEntered(ISensorDetectable& detectable) {
    if (const auto id = FarmableSpotId(detectable)) _farmingProcessor->OnFarmingSpotAdded(*id);
}

void FarmingSpotSensorToCharacterAdapter::OnTagExited(ISensorDetectable& detectable) {
    if (const auto id = FarmableSpotId(detectable)) _farmingProcessor->OnFarmingSpotRemoved(*id);
}

// Empty when the detectable is no farming spot, when it has no controller yet, or when the
// character may not farm that type. The sensor events then pass without effect.
std::optional<std::string> FarmingSpotSensorToCharacterAdapter::FarmableSpotId(ISensorDetectable& detectable) const {
    const auto* ofSpot = dynamic_cast<IFarmingSpotSensorDetectable*>(&detectable);
    const FarmingSpotPointer spot = ofSpot ? ofSpot->GetFarmingSpotController() : nullptr;
    if (!spot || (_farmingAvailability && !_farmingAvailability->CanFarm(spot->Model().StaticModel().Type()))) {
        return std::nullopt;
    }
    return spot->Model().Id();
}

void PickupProductSensorToCharacterAdapter::InjectDependencies(Injector& inject) {
    inject(_flyingProductsSystem, _productsSystem, _currenciesSystem, _pickupProductEventsEmitter);
}

// Runs while the pickup stays inside and not just on entry, so one that was refused by a full
// deposit is taken as soon as there is room.
void PickupProductSensorToCharacterAdapter::OnTagStayInside(ISensorDetectable& detectable) {
    const IPickupProductSensorDetectable* ofPickup = AsPickupDetectable(detectable);
    const PickupPointer pickup = ofPickup ? ofPickup->GetPickupProductController() : nullptr;
    if (!pickup || !pickup->IsAvailable() || !_characterController) return;

    const std::string& product = pickup->ProductID();
    const int amount = pickup->Amount();
    ICharacterDepositAdapter& carried = *_characterController->Deposit();
    if (!carried.CanAddProduct(product, amount) || !CanPickProductInternal(product)) return;

    if (!_productsSystem->GetProduct(product).HasCurrencyAssociated()) {
        // Only products bound for the deposit are announced as incoming and reported as selected;
        // the arrival is reported for currencies too.
        carried.AddIncomingProducts(product, amount);
        _pickupProductEventsEmitter->OnPickupProductSelected(product);
    }
    // Still on its way to the wallet until it lands.
    std::shared_ptr<CurrencyOnItsWay> onItsWay = pickup->OnItsWay();
    // The pickup goes at the launch, not at the landing. `onItsWay` is therefore fetched
    // beforehand, and the callback holds its own copies of it, the product and the amount.
    pickup->Destroy();
    _flyingProductsSystem->DoLaunch(
        product, detectable.GetSceneObject().GetTransform().Position(), GetTransform(), 0, Vec3(0),
        Guarded(this, [=, this](FlyingProduct&) { Receive(product, amount, onItsWay.get()); }));
}

// Runs when the flight ends and books the same product and amount that were taken at its start.
void PickupProductSensorToCharacterAdapter::Receive(const std::string& product, int amount,
                                                    CurrencyOnItsWay* onItsWay) {
    // The character may be gone by the time the product lands; then nothing is booked or reported.
    if (!_characterController) return;
    const IProductStaticModel& model = _productsSystem->GetProduct(product);
    if (model.HasCurrencyAssociated()) {
        _currenciesSystem->AddCurrency(model.GetCurrencyAssociated(), amount, "Game", "none");
        // Ends after the wallet has been credited, so there is no moment when the amount counts as
        // neither on its way nor owned.
        if (onItsWay) onItsWay->End();
    } else {
        // Taken off before the real amount is added, so the products do not count twice: 2 held
        // and 3 incoming become 2 and 0, then 5 and 0.
        _characterController->Deposit()->SubstractIncomingProduct(product, amount);
        _characterController->Deposit()->AddProduct(product, amount);
    }
    _pickupProductEventsEmitter->OnPickupProductArrived(product, _characterController->GetTag());
}

void CharacterControllerBehaviour::Fields(FieldList& field) {
    field("_farmingSensorToCharacterAdapter", _farmingSensorToCharacterAdapter);
    field("_pickupProductSensorToCharacterAdapter", _pickupProductSensorToCharacterAdapter);
    field("_centerPoint", _centerPoint);
    field("_carryPoint", _carryPoint);
}

// Needs a character that is not null. Parts that are not found stay empty in the config, and the
// ones used below are checked first.
void CharacterControllerBehaviour::InitializeCharacter(std::shared_ptr<ICharacterController> character,
                                                       std::string_view id) {
    _characterController = character;
    CharacterControllerConfig config;
    config.DebugData = DebugDataOf(*this);
    config.navigator = GetComponent<ICharacterNavigator>();
    config.brain = GetComponent<ICharacterBrain>();
    // This component itself answers the questions about positions, through `GetPositionFor`.
    config.positions = this;
    config.animations = GetComponent<ICharacterAnimations>();
    // The deposit may sit on a child object; the other parts are looked for on this object.
    config.deposit = GetObject().GetComponentInChildren<ICharacterDepositAdapter>();
    config.farmingProcessor = GetComponent<ICharacterFarmingProcessor>();
    Require(character).Initialize(id, config);

    // These parts come after the controller's own `Initialize`, so the character they receive
    // already has its id and its config.
    if (config.farmingProcessor) config.farmingProcessor->Initialize(*character);
    if (_farmingSensorToCharacterAdapter)
        _farmingSensorToCharacterAdapter->Initialize(*character, config.farmingProcessor);
    if (_pickupProductSensorToCharacterAdapter) _pickupProductSensorToCharacterAdapter->Initialize(*character);
}

// A point that was not assigned, or a position without a point of its own, falls back to the
// object's own position.
Vec3 CharacterControllerBehaviour::GetPositionFor(ICharacterPositions position) const {
    if (position == ICharacterPositions::CENTER && _centerPoint) return _centerPoint->Position();
    if (position == ICharacterPositions::CARRY_POSITION && _carryPoint) return _carryPoint->Position();
    return GetTransform().Position();
}

std::shared_ptr<ICharacterController> CharacterControllerBehaviour::Character() const {
    // Callers get an exception instead of a null pointer when they ask before
    // `InitializeCharacter`.
    if (!_characterController) throw CharacterControllerNotFoundException("from behaviour");
    return _characterController;
}

void ProductGiverBehaviour::Fields(FieldList& field) {
    field("_productToGive", _productToGive);
    field("_quantityToGive", _quantityToGive);
    field("_givePos", _givePos);
}

void ProductGiverBehaviour::GiveProductToCharacter(ICharacterController& character) {
    const auto carried = character.Deposit();
    // Asks again before every single product, so a nearly full deposit takes what fits: with 5 to
    // give and room for 3, the character gets 3. A quantity of 0 or less gives nothing.
    for (int i = 0; i < _quantityToGive && carried->CanAddProduct(_productToGive, 1); ++i) {
        carried->AddOneProduct(_productToGive);
    }
}

void SensorToProductGiverAdapter::OnTagStayInside(ISensorDetectable& detectable) {
    // Repeats while the character stays inside, so one that has spent some products is filled up
    // again, by at most `_quantityToGive` each time. Detectables without a character are ignored.
    if (const auto character = CharacterOf(detectable)) _productGiver->GiveProductToCharacter(*character);
}

}  // namespace Norvane::Zandor
