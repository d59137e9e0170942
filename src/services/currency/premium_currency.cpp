/*
 * Handles the currency whose spending is settled by a server call rather than in a local account.
 * SpendPremiumCurrency sends the request, and one of two callbacks later informs the listener and
 * then the caller. The statistics reuse the naming and highest-value helpers of the ordinary
 * currencies, and the installer binds the pieces together.
 */
#include "services/currency/premium_currency.h"

#include "server_client/model/user_model.h"
#include "services/currency/currency.h"

namespace Norvane::Core {

int ResourceAmount(const UserModel& userModel, std::string_view type) {
    const auto* resource = userModel.resources.Find(type);
    // A resource that the user model does not list counts as 0.
    return resource ? resource->Value() : 0;
}

void PremiumCurrencyStatistic::SetCurrentPremiumCurrency(double amount, std::string_view currencyType) {
    _statistics->SetDouble(CurrencyStatisticName(kCurrentPremiumCurrency, currencyType), amount);
}

void PremiumCurrencyStatistic::SetMaxSpentPremiumCurrency(double amount, std::string_view currencyType) {
    RaiseStatistic(*_statistics, CurrencyStatisticName(kMaxReachPremiumCurrency, currencyType), amount);
}

void GemsController::InjectDependencies(Injector& inject) {
    inject(_userModel, _callFactory);
    inject.Optional(_currencyEventListener);
}

void GemsController::SpendPremiumCurrency(int amount, Action onSuccess, Action onError) {
    // The amount and the actions are captured by value, because the answer may come after this
    // method has returned.
    const auto spent = [this, amount, onSuccess](CallBase&) {
        if (auto* listener = _currencyEventListener) {
            // The balance is read when the answer arrives, not when the request was made.
            listener->OnPremiumCurrencySpent(amount, GetPremiumAmount(), CurrencyType());
        }
        if (onSuccess) onSuccess();
    };
    const auto failed = [this, onError](CallBase&) {
        if (auto* listener = _currencyEventListener) {
            listener->OnPremiumCurrencySpentError(GetPremiumAmount(), CurrencyType());
        }
        if (onError) onError();
    };
    const auto call = _callFactory->Create<CallUsePremium>();
    Require(call).SetAmount(amount);
    call->Call(Guarded(this, spent), Guarded(this, failed));
}

void PremiumCurrencyModuleInstaller::Install(Container& container) {
    container.Single<PremiumCurrencyStatistic, IPremiumCurrencyStatistic>();
    container.Single<GemsController, IPremiumCurrencyController>();
    // GemsController creates its call through a factory, so this binding belongs with it.
    BindCallFactories<CallUsePremium>(container);
}

}  // namespace Norvane::Core
