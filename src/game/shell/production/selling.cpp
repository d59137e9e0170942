/*
 * Runs a sale in three steps, each driven by a sensor or deposit event. While a character stays at
 * the stand, single units go from the carried stack to the selling deposit. When units land in a
 * deposit, its emitter takes them out again, adds their price to the money pile and tells the
 * listeners. The last sensor empties the pile into the player's currency. The steps share no state
 * but the deposits, so the entry and exit deposits set in the fields are what links them.
 */
#include "game/shell/production/selling.h"

#include "framework/core/components/listeners_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/world/products/products.h"
#include "game/progression/economy/currencies.h"
#include "game/shell/game/audio_constants.h"
#include "kernel/audio/audio_services.h"
#include "platform/particles/particle_system.h"

namespace Norvane::Kestro {

using Zandor::ISensorDetectable;

void RecyclingSensorEventsEmitter::Fields(FieldList& field) {
    field("_entryDeposit", _entryDeposit);
    field("_exitDeposit", _exitDeposit);
    field("_mustCharacterBeIdle", _mustCharacterBeIdle);
}

void RecyclingSensorEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_productsSystem, _depositsSystem);
}

void RecyclingSensorEventsEmitter::InitializeComponent() {
    _sellingDeposit = DepositOf(*_depositsSystem, *_entryDeposit);
    _moneyDeposit = DepositOf(*_depositsSystem, *_exitDeposit);
}

void RecyclingSensorEventsEmitter::OnTagEntered(ISensorDetectable& detectable) {
    // `OnTagStayInside` sells from the stack found here, so an entry has to come first. Something
    // that is not a character leaves the earlier stack in place.
    if (const auto character = Zandor::CharacterOf(detectable)) {
        _carriedStack = FindKestroDeposit(*_depositsSystem, character->Deposit()->Id());
    }
}

void RecyclingSensorEventsEmitter::OnTagStayInside(ISensorDetectable& detectable) {
    if (Require(_moneyDeposit).IsFull()) return;
    const auto character = Zandor::CharacterOf(detectable);
    if (!character || (_mustCharacterBeIdle && character->Navigator()->IsMoving())) return;

    const double unitsInFlight = _sellingDeposit->GetTotalAmount();
    // Walks from the last unit to the first and passes over those whose price does not fit. With
    // the selling deposit empty and room for 6, a top unit at 10 stays and one at 5 below it goes.
    // The loop ends with the transfer, so a call moves one unit at most and the list is not walked
    // on after a unit has left it.
    for (const Zandor::DepositedProduct& unit : Require(_carriedStack).DepositedProducts() | std::views::reverse) {
        const int price = SaturatingCast(_productsSystem->GetProductSellPrice(unit.id));
        if (!_moneyDeposit->CanAddAmount(kMoneyProduct, SaturatingCast(unitsInFlight + price))) continue;
        _depositsSystem->Transfer(_carriedStack->Id(), _sellingDeposit->Id(), unit.id, 1);
        return;
    }
}

void RecyclingDepositEventsEmitter::Fields(FieldList& field) {
    field("_exitDeposit", _exitDeposit);
    field("_moneyOriginPoint", _moneyOriginPoint);
}

void RecyclingDepositEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_productsSystem, _listenersSystem, _soundService);
}

void RecyclingDepositEventsEmitter::OnAdd(Zandor::IDepositController& deposit, std::string_view productId, int amount) {
    const double price = _productsSystem->GetProductSellPrice(productId);
    deposit.SubstractAmount(productId, amount);
    // The price is multiplied before it becomes whole: two units at 2.5 that land together make 5,
    // with no fraction lost.
    _exitDeposit->AddProceeds(kMoneyProduct, SaturatingCast(price * amount), _moneyOriginPoint->Position());
    _soundService->PlaySound(AudioConstants::kProduct);
    _listenersSystem->PropagateListener<IRecyclingEventsListener>(
        [&](IRecyclingEventsListener& listener) { listener.OnAmountAdded(productId, amount); });
}

void SensorListenerToKestroMoneyDeposit::RangedParticle::Fields(FieldList& field) {
    field("MinRange", MinRange);
    field("MaxRange", MaxRange);
    field("Particle", Particle);
}

void SensorListenerToKestroMoneyDeposit::Fields(FieldList& field) {
    field("_genericDepositBehaviour", _genericDepositBehaviour);
    field("_particles", _particles);
}

void SensorListenerToKestroMoneyDeposit::InjectDependencies(Injector& inject) {
    inject(_currenciesSystem);
}

void SensorListenerToKestroMoneyDeposit::WhenLoaded() {
    // `ParticleFor` falls back on the last effect, so an empty list has to be stopped before the
    // first collection.
    if (_particles.empty()) throw ContentError("\"_particles\" needs at least one effect");
}

void SensorListenerToKestroMoneyDeposit::OnTagStayInside(ISensorDetectable&) {
    IKestroDepositController& pile = Require(_genericDepositBehaviour->Deposit());
    const int amount = pile.GetAmount(kMoneyProduct);
    // The sensor goes on reporting while the player stands there; an empty pile must neither
    // credit nothing nor start an effect.
    if (amount <= 0) return;
    Require(_currenciesSystem->GetCurrencyController(CurrencyConstants::kMoney))
        .AddCurrencyAmount(amount, "Collect", "", "");
    pile.SubstractAmount(kMoneyProduct, amount);
    Instantiate(ParticleFor(amount), &pile.StackTransform());
}

const ParticleSystem& SensorListenerToKestroMoneyDeposit::ParticleFor(int amount) const {
    // The first range that holds the amount wins, so order matters where ranges overlap. With 1 to
    // 10 and then 11 to 50, an amount of 10 takes the first and 30 the second; 80 fits neither and
    // takes the last in the list.
    const auto fitting = std::ranges::find_if(_particles, [amount](const RangedParticle& range) {
        return range.MinRange <= amount && amount <= range.MaxRange;
    });
    return *(fitting == _particles.end() ? _particles.back() : *fitting).Particle;
}

void RegisterSellingTypes(TypeRegistry& types) {
    types.Add<RecyclingSensorEventsEmitter, RecyclingDepositEventsEmitter, SensorListenerToKestroMoneyDeposit>();
}

}  // namespace Norvane::Kestro
