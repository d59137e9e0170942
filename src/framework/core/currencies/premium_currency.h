/*
 * Declares the controller of one premium currency and the two calls it sends to add to it or use
 * it. A call is created through the factory, given its currency and amount, and then sent. The
 * controller is constructed with its currency type, injected, started with Initilize and stopped
 * with Dispose.
 */
#pragma once

#include "framework/core/currencies/currencies.h"
#include "platform/engine.h"
#include "server_client/calls/call_base.h"
#include "services/currency/premium_currency.h"

namespace Norvane::Zandor {

class CallAddPremium : public Core::PlayerStateCall {
public:
    using Factory = Core::CallCreator<CallAddPremium>;

    CallAddPremium() : PlayerStateCall("/User/AddPremium") {}
    void SetCurrency(std::string currency) { AddParameter("currency", std::move(currency)); }
    void SetAmount(int amount) { AddParameter("amount", amount); }
};

class CallUsePremiumName : public Core::ProfileCall {
public:
    using Factory = Core::CallCreator<CallUsePremiumName>;
    static constexpr int kErrorNotEnoughResources = 20000;
    static constexpr int kNotAPremiumResource = 20001;

    CallUsePremiumName() : ProfileCall("/User/UsePremiumName") {}
    void SetCurrency(std::string currency) { AddParameter("currency", std::move(currency)); }
    /// This command takes its amount as text.
    void SetAmount(int amount) { AddParameter("amount", std::to_string(amount)); }
};

/// Reports every change of its resource in the player's profile, whichever reply brought it.
class PremiumCurrencyController : public IPremiumCurrencyController, public Injectable {
public:
    explicit PremiumCurrencyController(std::string currencyType) : _currencyType(std::move(currencyType)) {}
    void InjectDependencies(Injector& inject) override;

    /// A resource that the profile does not hold by now is never reported.
    void Initilize();
    // The subscribed callback holds a plain this, so the subscription must not outlive the
    // controller. Changes after this call go unreported.
    void Dispose() { _subscription.Disconnect(); }

    const std::string& CurrencyType() const override { return _currencyType; }
    void AddPremiumCurrencyAmount(int amount, Action onSuccess, Action onError) override;
    // The price may equal the amount: with 100 held, 100 is affordable and 101 is not.
    bool CanAffordPremiumPrice(int amount) const override { return GetPremiumAmount() >= amount; }
    int GetPremiumAmount() const override;
    // Does not test CanAffordPremiumPrice first. The call is sent whatever the amount, and a
    // refusal comes back through onFailure.
    void SpendPremiumCurrencyAmount(int amount, Action onSuccess, Action onFailure) override;

private:
    void OnPremiumCurrencyChange(int amount);

    Core::UserModel* _userModel{};
    Core::CallFactory* _callFactory{};
    Ref<Core::IPremiumCurrencyEventsListener> _currencyEventListener;
    // The amount last seen by the subscription, used only to work out differences.
    // GetPremiumAmount reads the profile instead.
    int _cachedValue = 0;
    std::string _currencyType;
    Connection _subscription;
};

}  // namespace Norvane::Zandor
