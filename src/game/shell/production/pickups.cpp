/*
 * Decides how many pickups an amount becomes and hands each one to the framework to launch. Every
 * launch ends in the overload that takes a lifetime, which sends goods out one unit at a time and
 * passes currencies on to be split by the steps of a tier in the project settings. Each currency
 * share is also reported to the currencies system as it leaves. The events emitter covers the
 * other end, choosing a sound when a pickup arrives.
 */
#include "game/shell/production/pickups.h"

#include "framework/core/currencies/currencies.h"
#include "framework/world/products/products.h"
#include "game/progression/economy/currencies.h"
#include "game/shell/characters/characters.h"
#include "game/shell/game/audio_constants.h"
#include "kernel/audio/audio_services.h"
#include "platform/di/layers.h"

namespace Norvane::Kestro {

void CurrencyPickupsTransformStep::Fields(FieldList& field) {
    field("amountMax", amountMax);
    field("numPickups", numPickups);
}

void CurrencyPickupsTier::Fields(FieldList& field) {
    field("Id", Id);
    field("Steps", Steps);
}

// Takes the first tier with exactly this id. The pointer leads into the settings' own vector, so
// it must not be kept across a change to that list.
const CurrencyPickupsTier* KestroPickupProductSettings::GetCurrencyPickupsTier(std::string_view id) const {
    const auto found = std::ranges::find(CurrencyPickupTiers, id, &CurrencyPickupsTier::Id);
    return found == CurrencyPickupTiers.end() ? nullptr : &*found;
}

void KestroPickupProductsUseCases::InjectDependencies(Injector& inject) {
    inject(_productsSystem, _pickupProductUseCases, _currencies);
}

void KestroPickupProductsUseCases::LaunchPickup(std::string_view id, double amount, const Transform& origin,
                                                std::string_view tier, float radius) {
    // Six arguments pick the overload with a lifetime, so this does not call itself.
    LaunchPickup(id, amount, Require(Zandor::PickupProductSettings::GetSettings()).LifeTime, origin, tier, radius);
}

void KestroPickupProductsUseCases::LaunchLongPickup(std::string_view id, double amount, const Transform& origin,
                                                    std::string_view tier, float radius) {
    LaunchPickup(id, amount, Require(Zandor::PickupProductSettings::GetSettings()).LongLifeTime, origin, tier, radius);
}

void KestroPickupProductsUseCases::LaunchPickup(std::string_view id, double amount, float lifetime,
                                                const Transform& origin, std::string_view tier, float radius) {
    if (_productsSystem->GetProduct(id).HasCurrencyAssociated()) {
        return LaunchCurrencyPickup(id, amount, lifetime, origin, tier, radius);
    }
    // An amount of zero or less launches nothing.
    for (int launched = 0; launched < amount; ++launched)
        _pickupProductUseCases->LaunchPickUp(id, 1, lifetime, origin, radius);
}

void KestroPickupProductsUseCases::LaunchCurrencyPickup(std::string_view id, double amount, float lifetime,
                                                        const Transform& origin, std::string_view tier, float radius) {
    const std::string currency = _productsSystem->GetProduct(id).GetCurrencyAssociated();
    // The shares are whole numbers, and each becomes one pickup. SendOnItsWay runs before its
    // pickup is launched, because its result is an argument of that launch, so the share is
    // already reported when the pickup appears.
    for (const int share : SplitAmount(amount, CalculateNumOfPickups(amount, tier))) {
        _pickupProductUseCases->LaunchPickUp(id, share, lifetime, origin, radius,
                                             _currencies->SendOnItsWay(currency, share));
    }
}

// Step limits are inclusive and the first match wins, which is why the steps must ascend. With
// steps of 10 for 2 pickups and 50 for 5, an amount of 10 gives 2, 11 gives 5, and 80 falls back
// to the last step and also gives 5. A single unit returns before the settings are read, so it
// needs no tier. A tier without steps makes `at` throw.
int KestroPickupProductsUseCases::CalculateNumOfPickups(double amount, std::string_view tier) const {
    if (amount == 1) return 1;
    const auto& steps = Require(Require(KestroPickupProductSettings::GetSettings()).GetCurrencyPickupsTier(tier)).Steps;
    const auto step =
        std::ranges::find_if(steps, [amount](const auto& candidate) { return amount <= candidate.amountMax; });
    return (step == steps.end() ? steps.at(steps.size() - 1) : *step).numPickups;
}

std::vector<int> KestroPickupProductsUseCases::SplitAmount(double amount, int numPickups) {
    // Guards both the division and `back()`, which needs at least one share.
    if (numPickups <= 0) return {};
    // The share stays a double so that the products below cannot overflow an int. For 14 in 4
    // pickups, 3.5 rounds to 4 and the shares are 4, 4, 4, 2. For 11 in 7, 1.57 rounds to 2, but
    // six of those make 12, so the share drops to 1 and the last pickup carries 5.
    double share = RoundHalfEven(amount / numPickups);
    // Rounded up, the shares may come to more than there is.
    if (share * (numPickups - 1) > amount) share = std::floor(amount / numPickups);
    std::vector<int> shares(numPickups, SaturatingCast(share));
    shares.back() = SaturatingCast(amount - share * (numPickups - 1));
    return shares;
}

void KestroPickupProductEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_productsSystem, _soundService);
}

void KestroPickupProductEventsEmitter::OnPickupProductArrived(std::string_view id, std::string_view targetTag) {
    // Pickups that reach anyone but the player stay silent.
    if (targetTag != CharacterConstants::kTypePlayer) return;
    const Zandor::IProductStaticModel& product = _productsSystem->GetProduct(id);
    if (!product.HasCurrencyAssociated()) return _soundService->PlaySound(AudioConstants::kProduct);
    const bool isMoney = product.GetCurrencyAssociated() == CurrencyConstants::kMoney;
    // Every currency other than money gets a gems sound.
    _soundService->PlaySound(isMoney ? AudioConstants::GetRandomMoneySound() : AudioConstants::GetRandomGemsSound());
}

void PickupProductDomainInstaller::Install(Container& container) {
    Zandor::PickupProductDomainInstaller::Install(container);
}

void PickupProductServicesInstaller::Install(Container& container) {
    // Bound to the framework's interface, so whoever asks for that interface gets the game's
    // sounds.
    container.Single<KestroPickupProductEventsEmitter, Zandor::IPickupProductEventsEmitter>();
    container.Single<Zandor::PickupProductSystemRepository, Zandor::IPickupProductSystemRepository>();
}

void PickupProductUseCasesInstaller::Install(Container& container) {
    container.Single<KestroPickupProductsUseCases>();
    Zandor::PickupProductUseCasesInstaller::Install(container);
}

void PickupProductModuleInstaller::Install(Container& container) {
    InstallLayers<PickupProductDomainInstaller, PickupProductServicesInstaller, PickupProductUseCasesInstaller>(
        container);
}

}  // namespace Norvane::Kestro
