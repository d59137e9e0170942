/*
 * Feeds the resources table to the framework as two kinds of currency and reports changes of
 * amount to the progress goals. The repository splits the rows by their premium flag, so a row
 * lands in exactly one of its two lists. The listener announces a change of any currency first,
 * and then passes on money alone to the goals.
 */
#include "game/progression/economy/currencies.h"

#include "game/progression/orders/goals.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Kestro {

void CurrenciesRepository::InjectDependencies(Injector& inject) {
    inject(_staticModel);
}

std::vector<Zandor::CurrencyCreationData> CurrenciesRepository::GetCurrencyCreationDatas() {
    std::vector<Zandor::CurrencyCreationData> currencies;
    for (const auto& row : _staticModel->GetResourcesArray()) {
        // A premium row is left out here and carries no starting amount in the other list, as its
        // balance is not the game's to set.
        if (!row->premium) currencies.push_back({row->resource, static_cast<double>(row->initial)});
    }
    return currencies;
}

std::vector<Zandor::PremiumCurrencyCreationData> CurrenciesRepository::GetPremiumCurrencyCreationData() {
    std::vector<Zandor::PremiumCurrencyCreationData> currencies;
    for (const auto& row : _staticModel->GetResourcesArray()) {
        if (row->premium) currencies.push_back({row->resource});
    }
    return currencies;
}

void KestroCurrenciesEventsListener::InjectDependencies(Injector& inject) {
    // The announcer has dependencies of its own, which this override would otherwise leave unset.
    CurrencyChangeAnnouncer::InjectDependencies(inject);
    // The goals system may be absent; the pointer then stays null, and both handlers test it.
    inject.Optional(_goalsSystem);
}

void KestroCurrenciesEventsListener::OnAmountAdded(double delta, double total, std::string_view currencyType,
                                                   std::string_view) {
    AnnounceAdded(currencyType, delta);
    // The announcement is already out, so gems are still announced though they stop here.
    if (currencyType != CurrencyConstants::kMoney || !_goalsSystem) return;
    _goalsSystem->AddMoneyEarned(delta);
    // The goals get both figures: a delta of 50 with a total of 250 counts 50 as earned and 250 as
    // the money now.
    _goalsSystem->AddMoneyNow(total);
}

void KestroCurrenciesEventsListener::OnAmountSpent(double delta, double total, std::string_view currencyType,
                                                   std::string_view) {
    AnnounceSpent(currencyType, delta);
    if (currencyType != CurrencyConstants::kMoney || !_goalsSystem) return;
    _goalsSystem->AddMoneySpent(delta);
    _goalsSystem->AddMoneyNow(total);
}

void CurrenciesServicesInstaller::Install(Container& container) {
    container.Single<CurrenciesRepository, Zandor::ICurrencyRepository>();
    container.Single<KestroCurrenciesEventsListener, Core::ICurrencyEventListener>();
    Zandor::CurrenciesCommonServicesInstaller::Install(container);
}

void CurrenciesModuleInstaller::Install(Container& container) {
    InstallLayers<CurrenciesDomainInstaller, CurrenciesServicesInstaller, CurrenciesUseCasesInstaller,
                  Zandor::CurrenciesDomainInstaller, Zandor::CurrenciesUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
