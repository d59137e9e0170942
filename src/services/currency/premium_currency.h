// Gems, which the server keeps among the resources of the player's profile.
#pragma once

#include "platform/engine.h"
#include "server_client/calls/account_calls.h"
#include "services/statistics/statistics.h"

namespace Norvane::Core {

/// 0 for a resource that the profile does not hold.
int ResourceAmount(const UserModel& userModel, std::string_view type);

// Both queries are const and answer at once, while spending reports back through callbacks, so a
// balance read right after the call need not show the spend yet.
class IPremiumCurrencyController {
public:
    virtual ~IPremiumCurrencyController() = default;
    // The string is returned by value, so a caller that wants to view it for longer than one
    // expression must keep the string itself.
    virtual std::string CurrencyType() const = 0;
    virtual bool CanAffordPremiumPrice(int amount) const = 0;
    virtual int GetPremiumAmount() const = 0;
    /// The server decides whether it can be afforded. Either callback may be empty.
    virtual void SpendPremiumCurrency(int amount, Action onSuccess, Action onError) = 0;
};

// The currency type arrives as a view that does not own its characters, so a listener that keeps
// it past the call must copy it.
class IPremiumCurrencyEventsListener {
public:
    virtual ~IPremiumCurrencyEventsListener() = default;
    virtual void OnPremiumCurrencyAdded(int amount, int value, std::string_view currencyType) = 0;
    virtual void OnPremiumCurrencyAddError(int amount, int value, std::string_view currencyType) = 0;
    virtual void OnPremiumCurrencySpent(int delta, int total, std::string_view currencyType) = 0;
    virtual void OnPremiumCurrencySpentError(int total, std::string_view currencyType) = 0;
};

class IPremiumCurrencyStatistic {
public:
    virtual ~IPremiumCurrencyStatistic() = default;
    virtual void SetCurrentPremiumCurrency(double amount, std::string_view currencyType) = 0;
    virtual void SetMaxSpentPremiumCurrency(double amount, std::string_view currencyType) = 0;
};

class PremiumCurrencyStatistic : public IPremiumCurrencyStatistic, public Injectable {
public:
    static constexpr std::string_view kCurrentPremiumCurrency = "CURRENT_PREMIUM_CURRENCY_";
    static constexpr std::string_view kMaxReachPremiumCurrency = "MAX_REACH_PREMIUM_CURRENCY_";

    void InjectDependencies(Injector& inject) override { inject(_statistics); }
    void SetCurrentPremiumCurrency(double amount, std::string_view currencyType) override;
    void SetMaxSpentPremiumCurrency(double amount, std::string_view currencyType) override;

private:
    IStatisticsSystem* _statistics{};
};

class CallUsePremium : public ProfileCall {
public:
    using Factory = CallCreator<CallUsePremium>;

    CallUsePremium() : ProfileCall("/User/UsePremium") {}
    void SetAmount(int amount) { AddParameter("amount", amount); }
};

// Holds no balance of its own: a query reads the profile again, so the answer follows the profile.
class GemsController : public IPremiumCurrencyController, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    // Doubles as the key under which `GetPremiumAmount` looks up the balance in the profile.
    std::string CurrencyType() const override { return "gems"; }
    // With 30 gems a price of 30 passes and 31 fails. Nothing is reserved, so a true answer does
    // not promise that a later spend succeeds.
    bool CanAffordPremiumPrice(int amount) const override { return GetPremiumAmount() >= amount; }
    int GetPremiumAmount() const override { return ResourceAmount(*_userModel, CurrencyType()); }
    void SpendPremiumCurrency(int amount, Action onSuccess, Action onError) override;

private:
    // Must be injected before a balance is asked for, because `GetPremiumAmount` dereferences it
    // without a test.
    UserModel* _userModel{};
    CallFactory* _callFactory{};
    IPremiumCurrencyEventsListener* _currencyEventListener{};
};

struct PremiumCurrencyModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Core
