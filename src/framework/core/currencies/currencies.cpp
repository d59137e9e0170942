#include "framework/core/currencies/currencies.h"

#include "framework/core/currencies/premium_currency.h"
#include "framework/core/save/save_system.h"

namespace Norvane::Zandor {
namespace {

void ReportUnknownCurrency(std::string_view currency, const Action& onError) {
    Log::Error("#CURRENCIES# Cannot find currency controller with id {}", currency);
    if (onError) onError();
}

}  // namespace

void CurrencyController::AddCurrencyAmount(double amount, std::string_view itemType, std::string_view itemId,
                                           std::string_view tag) {
    _currencyController->AddAmount(amount, itemType, itemId, tag);
}

bool CurrencyController::SpendCurrencyAmount(double amount, std::string_view itemType, std::string_view itemId,
                                             std::string_view tag) {
    return _currencyController->SpendAmount(amount, itemType, itemId, tag);
}

void CurrenciesSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("models", models);
}

void CurrenciesSystem::Initialize() {
    Dispose();
    for (const auto& data : _repository->GetCurrencyCreationDatas()) CreateCurrencyController(data);
    for (const auto& data : _repository->GetPremiumCurrencyCreationData()) {
        CreatePremiumCurrencyController(data.CurrencyType);
    }
}

void CurrenciesSystem::Dispose() {
    for (const auto& [type, controller] : std::exchange(_currencies, {})) _container->Unbind<ICurrencyController>(type);
    for (const auto& [type, controller] : std::exchange(_premiumCurrencies, {})) {
        controller->Dispose();
        _container->Unbind<IPremiumCurrencyController>(type);
    }
}

std::shared_ptr<ICurrencyController> CurrenciesSystem::GetCurrencyController(std::string_view currencyType) const {
    return _currencies.Get(currencyType);
}

std::shared_ptr<IPremiumCurrencyController> CurrenciesSystem::GetPremiumCurrencyController(
    std::string_view currencyType) const {
    return _premiumCurrencies.Get(currencyType);
}

std::shared_ptr<SystemPersistentData> CurrenciesSystem::GenerateDefaultPersistentData() {
    return NewSystemRecord<CurrenciesSystemPersistentData>(PersistenceID());
}

std::shared_ptr<SystemPersistentData> CurrenciesSystem::GeneratePersistentData() {
    auto record = NewSystemRecord<CurrenciesSystemPersistentData>(PersistenceID());
    for (const auto& [type, controller] : _currencies) record->models.push_back(controller->GeneratePersistentData());
    return record;
}

bool CurrenciesSystem::IsLoadable(const SystemPersistentData& data) const {
    return IsLoadableAs<CurrenciesSystemPersistentData>(data, [](const CurrenciesSystemPersistentData& record) {
        return std::ranges::all_of(record.models, [](const auto& saved) { return !saved || saved->amount >= 0; });
    });
}

void CurrenciesSystem::LoadPersistentData(std::shared_ptr<SystemPersistentData> data,
                                          PersistenceCallback onLoadFinished) {
    if (const auto record = std::dynamic_pointer_cast<CurrenciesSystemPersistentData>(data)) {
        for (const auto& saved : record->models) {
            const auto controller = saved ? _currencies.Get(saved->currencyType) : nullptr;
            if (controller) controller->LoadPersistentData(*saved);
        }
    }
    if (onLoadFinished) onLoadFinished(true);
}

void CurrenciesSystem::CreateCurrencyController(const CurrencyCreationData& data) {
    if (_currencies.Contains(data.CurrencyType)) return;
    const auto controller = std::make_shared<CurrencyController>(
        _container->Create<CurrencyController::Account>(data.CurrencyType, data.InitialAmount));
    _currencies.Add(data.CurrencyType, controller);
    _container->Instance<ICurrencyController>(controller, data.CurrencyType);
}

void CurrenciesSystem::CreatePremiumCurrencyController(const std::string& type) {
    if (_premiumCurrencies.Contains(type)) return;
    const auto controller = _container->Create<PremiumCurrencyController>(type);
    controller->Initilize();
    _premiumCurrencies.Add(type, controller);
    _container->Instance<IPremiumCurrencyController>(controller, type);
}

void CurrenciesUseCases::InjectDependencies(Injector& inject) {
    inject(_currenciesSystem);
    inject.Optional(_saveSystem);
}

void CurrenciesUseCases::AddCurrency(std::string_view currency, double amount, std::string_view itemType,
                                     std::string_view itemId, Action onSuccess, Action onError) {
    if (const auto soft = _currenciesSystem->GetCurrencyController(currency)) {
        soft->AddCurrencyAmount(amount, itemType, itemId, "");
        if (onSuccess) onSuccess();
    } else if (const auto premium = _currenciesSystem->GetPremiumCurrencyController(currency)) {
        premium->AddPremiumCurrencyAmount(SaturatingCast(amount), std::move(onSuccess), std::move(onError));
    } else {
        ReportUnknownCurrency(currency, onError);
    }
}

void CurrenciesUseCases::SpendCurrency(std::string_view currency, double amount, std::string_view itemType,
                                       std::string_view itemId, Action onSuccess, Action onError) {
    if (const auto soft = _currenciesSystem->GetCurrencyController(currency)) {
        const bool spent = soft->SpendCurrencyAmount(amount, itemType, itemId, "");
        if (spent && _saveSystem) _saveSystem->SaveProgress();
        const Action& outcome = spent ? onSuccess : onError;
        if (outcome) outcome();
    } else if (const auto premium = _currenciesSystem->GetPremiumCurrencyController(currency)) {
        premium->SpendPremiumCurrencyAmount(SaturatingCast(amount), std::move(onSuccess), std::move(onError));
    } else {
        ReportUnknownCurrency(currency, onError);
    }
}

bool CurrenciesUseCases::CanAffordCurrency(std::string_view currency, double amount) const {
    if (const auto soft = _currenciesSystem->GetCurrencyController(currency)) return soft->CanAfford(amount);
    const auto premium = _currenciesSystem->GetPremiumCurrencyController(currency);
    return premium && premium->CanAffordPremiumPrice(SaturatingCast(amount));
}

double CurrenciesUseCases::GetCurrencyAmount(std::string_view currency) const {
    if (const auto soft = _currenciesSystem->GetCurrencyController(currency)) return soft->GetAmount();
    const auto premium = _currenciesSystem->GetPremiumCurrencyController(currency);
    return premium ? premium->GetPremiumAmount() : 0;
}

void CurrenciesDomainInstaller::Install(Container& container) {
    container.Single<CurrenciesSystem, ICurrenciesSystem, ICurrenciesPersistenceService>();
    Core::BindCallFactories<CallAddPremium, CallUsePremiumName>(container);
}

void CurrenciesUseCasesInstaller::Install(Container& container) {
    container.Single<CurrenciesUseCases>();
}

}  // namespace Norvane::Zandor
