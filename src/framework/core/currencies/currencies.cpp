/*
 * Keeps the player's currency controllers by type, saves and restores them, and offers operations
 * that work on either kind. CurrenciesSystem builds the controllers from the repository; the use
 * cases look for a soft one first and a premium one second, so a type listed as both is treated as
 * soft. Amounts still on their way sit in a map shared with the CurrencyOnItsWay objects, and each
 * save adds them in. Initialize has to come before a load, because loading fills only controllers
 * that exist.
 */
#include "framework/core/currencies/currencies.h"

#include "framework/core/currencies/premium_currency.h"
#include "framework/core/save/save_system.h"

namespace Norvane::Zandor {
namespace {

// Calls the error callback at once, before the use case returns.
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

// A negative amount counts as zero. The map is held weakly, so an object that outlives the system
// simply has nothing left to count.
CurrencyOnItsWay::CurrencyOnItsWay(std::weak_ptr<CurrencyAmountsOnTheirWay> onTheirWay, std::string currency,
                                   double amount)
    : _onTheirWay(std::move(onTheirWay)), _currency(std::move(currency)), _amount(std::max(amount, 0.0)) {
    if (const auto counted = _onTheirWay.lock()) (*counted)[_currency] += _amount;
}

void CurrencyOnItsWay::End() {
    // Taking the amount out makes a second call harmless, which matters because the destructor
    // calls End again. With 10 and 5 on their way the map holds 15; ending the first leaves 5,
    // however often it is ended.
    const double amount = std::exchange(_amount, 0);
    const auto counted = _onTheirWay.lock();
    if (!counted || amount <= 0) return;
    double& left = counted->At(_currency);
    // Sums of doubles can round to slightly below zero, and the floor keeps such a remainder out
    // of the saves.
    left = std::max(left - amount, 0.0);
}

void CurrenciesSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("models", models);
    field("premiumOwed", premiumOwed);
}

void CurrenciesSystem::InjectDependencies(Injector& inject) {
    inject(_repository, _container);
    // Stays null in a game without a save system, so each use tests it first.
    inject.Optional(_saveSystem);
}

void CurrenciesSystem::Initialize() {
    // Clearing first makes a repeated call build fresh controllers instead of skipping the types
    // it already knows. Amounts on their way and premium amounts already asked for are not
    // cleared.
    Dispose();
    for (const auto& data : _repository->GetCurrencyCreationDatas()) CreateCurrencyController(data);
    for (const auto& data : _repository->GetPremiumCurrencyCreationData()) {
        CreatePremiumCurrencyController(data.CurrencyType);
    }
}

void CurrenciesSystem::Dispose() {
    // The member map is emptied before the loop starts, so a lookup made meanwhile finds nothing,
    // while the temporary keeps the controllers alive until the loop ends.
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

std::shared_ptr<CurrencyOnItsWay> CurrenciesSystem::SendOnItsWay(std::string_view currencyType, double amount) {
    return std::make_shared<CurrencyOnItsWay>(_onTheirWay, std::string(currencyType), amount);
}

std::shared_ptr<SystemPersistentData> CurrenciesSystem::GenerateDefaultPersistentData() {
    return NewSystemRecord<CurrenciesSystemPersistentData>(PersistenceID());
}

std::shared_ptr<SystemPersistentData> CurrenciesSystem::GeneratePersistentData() {
    auto record = NewSystemRecord<CurrenciesSystemPersistentData>(PersistenceID());
    for (const auto& [type, controller] : _currencies) {
        Core::CurrencySaveModel saved = controller->GeneratePersistentData();
        // Saved as if it had landed; a restart from this save has it in the wallet, and no pickup to bring it twice.
        const double onItsWay = _onTheirWay->Get(type);
        // With 100 in the wallet and 10 in flight, 110 is saved, and both running totals rise by
        // the same 10. The live controller is not touched, since only the saved copy changes.
        saved.amount += onItsWay;
        saved.accumulatedAmount += onItsWay;
        saved.lifetimeAmount += onItsWay;
        record->models.push_back(std::move(saved));
    }
    for (const auto& [type, controller] : _premiumCurrencies) {
        // Two debts add up: what is still in flight, cut to whole units, and what a load has asked
        // for without an answer. With 7.8 in flight and 5 asked for, 12 is owed.
        const int owed = SaturatingCast(_onTheirWay->Get(type)) + _premiumAsked.Get(type);
        if (owed > 0) record->premiumOwed.Set(type, owed);
    }
    return record;
}

bool CurrenciesSystem::IsLoadable(const SystemPersistentData& data) const {
    // An absent model passes, because loading skips it, and so does an empty record. One negative
    // amount, saved or owed, refuses the whole record.
    return IsLoadableAs<CurrenciesSystemPersistentData>(data, [](const CurrenciesSystemPersistentData& record) {
        return std::ranges::all_of(record.models, [](const auto& saved) { return !saved || saved->amount >= 0; }) &&
               std::ranges::all_of(record.premiumOwed, [](const auto& owed) { return owed.second >= 0; });
    });
}

void CurrenciesSystem::LoadPersistentData(std::shared_ptr<SystemPersistentData> data,
                                          PersistenceCallback onLoadFinished) {
    if (const auto record = std::dynamic_pointer_cast<CurrenciesSystemPersistentData>(data)) {
        for (const auto& saved : record->models) {
            // An absent entry and a type without a controller both end up as null here. A currency
            // that the record does not mention keeps its present amount.
            const auto controller = saved ? _currencies.Get(saved->currencyType) : nullptr;
            if (controller) controller->LoadPersistentData(*saved);
        }
        AskForWhatIsOwed(record->premiumOwed);
    }
    if (onLoadFinished) onLoadFinished(true);
}

void CurrenciesSystem::AskForWhatIsOwed(const OrderedMap<std::string, int>& owed) {
    for (const auto& [type, amount] : owed) {
        const auto premium = _premiumCurrencies.Get(type);
        // Asked once: what a save before the answer holds is still owed, and a later one holds nothing of it.
        if (!premium || amount <= 0 || _premiumAsked.Get(type) > 0) continue;
        // Marked before the request goes out, so that an answer arriving within the call finds the
        // mark to remove. Set afterwards, it would stay and block later requests for this type.
        _premiumAsked.Set(type, amount);
        const auto answered = [this, type] {
            // The mark goes before the save is requested, or that save could still record the
            // amount as owed.
            _premiumAsked.Remove(type);
            if (_saveSystem) _saveSystem->SaveProgress();
        };
        // No error callback is given: after a failure the mark stays, and later saves go on
        // recording the debt.
        premium->AddPremiumCurrencyAmount(amount, Guarded(this, answered), nullptr);
    }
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
    // Runs before the controller enters the map and the container, so no lookup through either can
    // meet one that has not been through it.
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
        // The server holds it now: a save that owed it to the player is replaced at the next frame.
        auto owesNoMore = Guarded(this, [this] {
            if (_saveSystem) _saveSystem->SaveProgress();
        });
        // Only the save step goes through Guarded. The caller's callback comes after it, so the
        // save is requested before the caller reacts.
        auto added = [owesNoMore = std::move(owesNoMore), onSuccess = std::move(onSuccess)]() mutable {
            owesNoMore();
            if (onSuccess) onSuccess();
        };
        premium->AddPremiumCurrencyAmount(SaturatingCast(amount), std::move(added), std::move(onError));
    } else {
        ReportUnknownCurrency(currency, onError);
    }
}

void CurrenciesUseCases::SpendCurrency(std::string_view currency, double amount, std::string_view itemType,
                                       std::string_view itemId, Action onSuccess, Action onError) {
    if (const auto soft = _currenciesSystem->GetCurrencyController(currency)) {
        const bool spent = soft->SpendCurrencyAmount(amount, itemType, itemId, "");
        // Only a spend that succeeded is worth a save, and it is requested before the caller hears
        // of the outcome. The premium branch requests none, as that balance is the server's.
        if (spent && _saveSystem) _saveSystem->SaveProgress();
        // Exactly one of the two callbacks is chosen, and it may be empty.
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
    // Uses the same cast as SpendCurrency, so the check and the purchase agree: a price of 9.99
    // counts as 9 in both. An unknown currency can afford nothing.
    return premium && premium->CanAffordPremiumPrice(SaturatingCast(amount));
}

double CurrenciesUseCases::GetCurrencyAmount(std::string_view currency) const {
    if (const auto soft = _currenciesSystem->GetCurrencyController(currency)) return soft->GetAmount();
    const auto premium = _currenciesSystem->GetPremiumCurrencyController(currency);
    // An unknown currency reads as zero, the same as an empty one.
    return premium ? premium->GetPremiumAmount() : 0;
}

void CurrenciesDomainInstaller::Install(Container& container) {
    // One object stands behind both interfaces, so the persistence service saves the very
    // controllers that the game changes.
    container.Single<CurrenciesSystem, ICurrenciesSystem, ICurrenciesPersistenceService>();
    Core::BindCallFactories<CallAddPremium, CallUsePremiumName>(container);
}

void CurrenciesUseCasesInstaller::Install(Container& container) {
    container.Single<CurrenciesUseCases>();
}

}  // namespace Norvane::Zandor
