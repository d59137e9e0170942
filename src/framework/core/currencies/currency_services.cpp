/*
 * Connects the currencies system to its surroundings. Reported changes of an amount go through a
 * shared announcer to the requirements system and then to the menus, for ordinary and premium
 * currencies alike. Project settings are turned into the creation data that the repository hands
 * out, copied once after injection, so later edits do not reach a repository that already exists.
 * The installers bind these services, and the two components exercise the system from a scene.
 */
#include "framework/core/currencies/currency_services.h"
#include "platform/di/layers.h"

namespace Norvane::Zandor {

void CurrencyChangeAnnouncer::AnnounceAdded(std::string_view currencyType, double delta) {
    NotifyRequirements();
    if (_uiListener) _uiListener->CurrencyAdded(currencyType, delta);
}

void CurrencyChangeAnnouncer::AnnounceSpent(std::string_view currencyType, double delta) {
    NotifyRequirements();
    if (_uiListener) _uiListener->CurrencySpent(currencyType, delta);
}

void CurrencyChangeAnnouncer::NotifyRequirements() {
    // Only the notification is lost here: the return leaves this helper, and the caller still goes
    // on to tell the menus.
    if (!_requirementsSystem) return Log::Error("RequirementsSystem isn't installed, install it");
    // Requirements learn just the channel, not which currency changed or by how much, so they have
    // to look the amounts up themselves.
    _requirementsSystem->Notify(RequirementsCommonChannels::Currency);
}

void CurrencySetting::Fields(FieldList& field) {
    field("Type", Type);
    field("InitialAmount", InitialAmount);
}

void ZandorCurrencySettings::Fields(FieldList& field) {
    field("Currencies", Currencies);
    field("PremiumCurrencies", PremiumCurrencies);
}

void ZandorCurrencySettings::SetupFirstTime() {
    // Both lists start empty, so the repository offers no currencies until rows are entered.
    Currencies.clear();
    PremiumCurrencies.clear();
}

void CurrencySettingsRepository::TransformSettings() {
    const auto settings = ZandorCurrencySettings::GetSettings();
    // Rows keep the order of the settings, and duplicate or empty types pass through unchecked.
    for (const CurrencySetting& row : Require(settings).Currencies)
        _currencies.push_back({row.Type, row.InitialAmount});
    // Dereferences the pointer directly, relying on the Require in the loop above; keep that check
    // first.
    for (const PremiumCurrencySetting& row : settings->PremiumCurrencies) _premiumCurrencies.push_back({row.Type});
}

void CurrencyBehaviour::Fields(FieldList& field) {
    field("_currencyType", _currencyType);
    // The registered name lacks the member's leading underscore, so renaming one does not rename
    // the other.
    field("amountToAdd", _amountToAdd);
}

void CurrencyBehaviour::Methods(MethodList& method) {
    method("AddAmount", [this] { AddAmount(); });
}

void CurrencyBehaviour::AddAmount() {
    const auto controller = _currenciesSystem->GetCurrencyController(_currencyType);
    Require(controller).AddCurrencyAmount(_amountToAdd, "TEST", "TEST", "TEST");
}

void PremiumCurrencyBehaviour::Initialize(ICurrenciesSystem& currenciesSystem) {
    // Looked up once and kept. A null result is tolerated, as Update then logs nothing.
    _premiumCurrencyController = currenciesSystem.GetPremiumCurrencyController(_currencyType);
}

void PremiumCurrencyBehaviour::Update() {
    if (!_premiumCurrencyController) return;
    Log::Info("Premium currency {} has {}", _currencyType, _premiumCurrencyController->GetPremiumAmount());
}

void CurrenciesCommonServicesInstaller::Install(Container& container) {
    using Core::CurrencyModel, Core::CurrencySaveModel;
    container.Single<CurrencyModelConversor, Core::ICurrencyModelConversor<CurrencyModel, CurrencySaveModel>>();
    container.Single<CurrencyPersistenceService, Core::ICurrencyPersistenceService<CurrencySaveModel>>();
    container.Single<CurrencyStatistic, Core::ICurrencyStatistic>();
    container.Single<PremiumCurrencyEventListener, Core::IPremiumCurrencyEventsListener>();
}

void CurrenciesServicesInstaller::Install(Container& container) {
    container.Single<CurrencyEventListener, Core::ICurrencyEventListener>();
    // The common part binds neither the ordinary currency listener nor the repository; an
    // installer that uses it alone gets only the four services listed there.
    CurrenciesCommonServicesInstaller::Install(container);
    container.Single<CurrencySettingsRepository, ICurrencyRepository>();
}

void CurrenciesModuleInstaller::Install(Container& container) {
    InstallLayers<CurrenciesDomainInstaller, CurrenciesServicesInstaller, CurrenciesUseCasesInstaller>(container);
}

void RegisterCurrenciesTypes(TypeRegistry& types) {
    types.Add<ZandorCurrencySettings, CurrencyBehaviour, PremiumCurrencyBehaviour>();
    types.AddTagged<CurrenciesSystemPersistentData>();
}

}  // namespace Norvane::Zandor
