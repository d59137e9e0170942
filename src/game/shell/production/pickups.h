// How an amount of goods or currency becomes pickups on the ground.
#pragma once

#include "framework/world/pickups/pickups.h"
#include "platform/engine.h"

namespace Norvane::Core {
class ISoundService;
}
namespace Norvane::Zandor {
class ICurrenciesSystem;
class IProductsSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

struct CurrencyPickupsTransformStep {
    void Fields(FieldList& field);

    int amountMax = 0;
    int numPickups = 0;
};

struct CurrencyPickupsTier {
    static constexpr std::string_view kDefault = "DEFAULT";

    void Fields(FieldList& field);

    std::string Id;
    /// By ascending amount; the last also serves beyond its own.
    std::vector<CurrencyPickupsTransformStep> Steps;
};

class KestroPickupProductSettings : public Core::ProjectWideSettings<KestroPickupProductSettings> {
public:
    void Fields(FieldList& field) override { field("CurrencyPickupTiers", CurrencyPickupTiers); }
    /// Null when there is none.
    const CurrencyPickupsTier* GetCurrencyPickupsTier(std::string_view id) const;

    std::vector<CurrencyPickupsTier> CurrencyPickupTiers;
};

/// Goods fall as single units, and a currency in a few shares that add up to the amount.
/// An id that is no product throws `ProductNotFound`.
class KestroPickupProductsUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void LaunchPickup(std::string_view id, double amount, const Transform& origin, std::string_view tier, float radius);
    /// For rewards, which lie longer.
    void LaunchLongPickup(std::string_view id, double amount, const Transform& origin, std::string_view tier,
                          float radius);
    void LaunchPickup(std::string_view id, double amount, float lifetime, const Transform& origin,
                      std::string_view tier, float radius);
    void LaunchCurrencyPickup(std::string_view id, double amount, float lifetime, const Transform& origin,
                              std::string_view tier, float radius);
    int CalculateNumOfPickups(double amount, std::string_view tier) const;

    /// Equal shares, and the rest last.
    static std::vector<int> SplitAmount(double amount, int numPickups);

private:
    Zandor::IProductsSystem* _productsSystem{};
    Zandor::PickupProductUseCases* _pickupProductUseCases{};
    /// Counts a currency's pickups as on their way to the wallet, for its saves.
    Zandor::ICurrenciesSystem* _currencies{};
};

/// Plays the sound of what the player collects.
class KestroPickupProductEventsEmitter : public Zandor::PickupProductEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void OnPickupProductArrived(std::string_view id, std::string_view targetTag) override;

private:
    Zandor::IProductsSystem* _productsSystem{};
    Core::ISoundService* _soundService{};
};

/// The framework's system.
struct PickupProductDomainInstaller {
    static void Install(Container& container);
};
struct PickupProductServicesInstaller {
    static void Install(Container& container);
};
/// The game's use cases, and the framework's.
struct PickupProductUseCasesInstaller {
    static void Install(Container& container);
};
struct PickupProductModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
