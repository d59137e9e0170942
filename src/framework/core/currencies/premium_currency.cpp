/*
 * Reads and changes one premium currency in the player's profile. Adding and spending only send a
 * call and alter no amount here. When the profile's resource changes, the subscription made in
 * Initilize compares the new amount with the cached one and reports the difference as added or
 * spent. Injection has to come before Initilize, which reads the user model.
 */
#include "framework/core/currencies/premium_currency.h"

#include "server_client/model/user_model.h"

namespace Norvane::Zandor {
namespace {

// Adapts a plain action to the callback a call expects. The action may be empty, in which case the
// reply is simply ignored.
Core::CallCallback Then(Action action) {
    return [action = std::move(action)](Core::CallBase&) {
        if (action) action();
    };
}

}  // namespace

void PremiumCurrencyController::InjectDependencies(Injector& inject) {
    inject(_userModel, _callFactory);
    inject.Optional(_currencyEventListener);
}

void PremiumCurrencyController::Initilize() {
    auto* resource = _userModel->resources.Find(_currencyType);
    if (!resource) return;
    // Cached before subscribing, so the first change is measured from the amount already held:
    // going from 50 to 70 reports 20, not 70.
    _cachedValue = resource->Value();
    _subscription = resource->Subscribe([this](int amount) { OnPremiumCurrencyChange(amount); });
}

void PremiumCurrencyController::AddPremiumCurrencyAmount(int amount, Action onSuccess, Action onError) {
    const auto call = _callFactory->Create<CallAddPremium>();
    Require(call).SetCurrency(_currencyType);
    call->SetAmount(amount);
    // The reply may come after the controller is gone. The Ref detects that, so onError still runs
    // and only the report is skipped.
    call->Call(Then(std::move(onSuccess)), [self = Ref(this), amount, onError](Core::CallBase&) {
        if (onError) onError();
        if (!self || !self->_currencyEventListener) return;
        self->_currencyEventListener->OnPremiumCurrencyAddError(amount, self->GetPremiumAmount(), self->_currencyType);
    });
}

int PremiumCurrencyController::GetPremiumAmount() const {
    return Core::ResourceAmount(*_userModel, _currencyType);
}

void PremiumCurrencyController::SpendPremiumCurrencyAmount(int amount, Action onSuccess, Action onFailure) {
    const auto call = _callFactory->Create<CallUsePremiumName>();
    Require(call).SetCurrency(_currencyType);
    call->SetAmount(amount);
    call->Call(Then(std::move(onSuccess)), [self = Ref(this), onFailure](Core::CallBase&) {
        if (self && self->_currencyEventListener) {
            self->_currencyEventListener->OnPremiumCurrencySpentError(self->GetPremiumAmount(), self->_currencyType);
        }
        if (onFailure) onFailure();
    });
}

void PremiumCurrencyController::OnPremiumCurrencyChange(int amount) {
    // The cache is updated before the listener is tested, so it stays current even with nobody
    // listening. A change from 70 to 40 then reports 30 spent and 40 left.
    const int before = std::exchange(_cachedValue, amount);
    if (!_currencyEventListener || amount == before) return;
    if (amount > before) {
        // The difference of two ints may not fit an int, and a plain signed subtraction would then
        // be undefined.
        _currencyEventListener->OnPremiumCurrencyAdded(WrappingSubtract(amount, before), amount, _currencyType);
    } else {
        _currencyEventListener->OnPremiumCurrencySpent(WrappingSubtract(before, amount), amount, _currencyType);
    }
}

}  // namespace Norvane::Zandor
