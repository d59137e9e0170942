#pragma once

// Money, which the game keeps and saves, and gems, which the server holds.

#include "framework/core/currencies/currencies.h"
#include "framework/core/currencies/currency_services.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Core {
class IGameStaticModel;
}

namespace Norvane::Kestro {

class IKestroGoalsSystem;

struct CurrencyConstants {
    static constexpr std::string_view kMoney = "money";
    static constexpr std::string_view kGems = "gems";
    static constexpr std::string_view kItemTypeInApp = "inApp";
    static constexpr std::string_view kItemTypeInGame = "inGame";

    static bool IsCurrency(std::string_view resource) { return resource == kMoney || resource == kGems; }
};

/// The currencies are the rows of the resources table.
class CurrenciesRepository : public Zandor::ICurrencyRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    std::vector<Zandor::CurrencyCreationData> GetCurrencyCreationDatas() override;
    std::vector<Zandor::PremiumCurrencyCreationData> GetPremiumCurrencyCreationData() override;

private:
    Core::IGameStaticModel* _staticModel{};
};

/// Besides announcing a change, counts the money for the progress goals.
class KestroCurrenciesEventsListener : public Core::ICurrencyEventListener, public Zandor::CurrencyChangeAnnouncer {
public:
    void InjectDependencies(Injector& inject) override;

    void OnAmountAdded(double delta, double total, std::string_view currencyType, std::string_view tag) override;
    void OnAmountSpent(double delta, double total, std::string_view currencyType, std::string_view tag) override;

private:
    IKestroGoalsSystem* _goalsSystem{};
};

/// Holds an amount and the use cases for debug controls.
class CurrenciesShortcut : public Component {
public:
    void Fields(FieldList& field) override { field("amountToAdd", _amountToAdd); }
    void InjectDependencies(Injector& inject) override { inject(_useCases); }

private:
    double _amountToAdd = 0;
    Zandor::CurrenciesUseCases* _useCases{};
};

using CurrenciesDomainInstaller = BindsNothing;  // the framework's, installed after the game's layers
/// In place of the framework's services, with the framework's common ones.
struct CurrenciesServicesInstaller {
    static void Install(Container& container);
};
using CurrenciesUseCasesInstaller = BindsNothing;
/// The game's layers, then the framework's currencies domain and use cases.
struct CurrenciesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
