// What the currencies system needs bound besides itself, and two components to try it out with.
#pragma once

#include "framework/core/currencies/currencies.h"
#include "framework/core/requirements/requirements.h"
#include "framework/core/ui_event_listener.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"
#include "services/currency/premium_currency.h"

namespace Norvane::Zandor {

/// Tells the "CURRENCY" channel and then the menus of a change.
class CurrencyChangeAnnouncer : public Injectable {
public:
    // Either one may be missing. Without the requirements system every announcement logs an error,
    // while a missing menu listener is skipped silently.
    void InjectDependencies(Injector& inject) override { inject.Optional(_requirementsSystem, _uiListener); }

protected:
    void AnnounceAdded(std::string_view currencyType, double delta);
    void AnnounceSpent(std::string_view currencyType, double delta);

private:
    void NotifyRequirements();

    IRequirementsSystem* _requirementsSystem{};
    Ref<IZandorUIEventListener> _uiListener;
};

// Passes on the type and the delta of ordinary currencies and drops the other two arguments, so
// the menus are told the size of a change and not the resulting amount.
class CurrencyEventListener : public Core::ICurrencyEventListener, public CurrencyChangeAnnouncer {
public:
    void OnAmountAdded(double delta, double, std::string_view type, std::string_view) override {
        AnnounceAdded(type, delta);
    }
    void OnAmountSpent(double delta, double, std::string_view type, std::string_view) override {
        AnnounceSpent(type, delta);
    }
};

// Premium counterpart, fed by PremiumCurrencyController when the profile's amount changes. The int
// deltas widen to double without loss.
class PremiumCurrencyEventListener : public Core::IPremiumCurrencyEventsListener, public CurrencyChangeAnnouncer {
public:
    void OnPremiumCurrencyAdded(int delta, int, std::string_view type) override { AnnounceAdded(type, delta); }
    // Failed additions and failed spendings are ignored on purpose of the interface's shape alone:
    // no amount changed, so neither the requirements nor the menus hear of them.
    void OnPremiumCurrencyAddError(int, int, std::string_view) override {}
    void OnPremiumCurrencySpent(int delta, int, std::string_view type) override { AnnounceSpent(type, delta); }
    void OnPremiumCurrencySpentError(int, std::string_view) override {}
};

using Core::CurrencyModelConversor;

/// A currency is saved only as part of the system's record, so asking for one alone is a mistake.
class CurrencyPersistenceService : public Core::ICurrencyPersistenceService<Core::CurrencySaveModel> {
public:
    // Throwing keeps a caller from taking an empty model for a loaded one.
    Core::CurrencySaveModel Load() override { throw Core::NotImplementedException(); }
    void Save(const Core::CurrencySaveModel&) override { throw Core::NotImplementedException(); }
};

/// Keeps no statistics.
class CurrencyStatistic : public Core::ICurrencyStatistic {
public:
    void SetCurrentAmount(double, std::string_view) override {}
    void SetMaxReachedAmount(double, std::string_view) override {}
    void AddToAccumulatedAmount(double, std::string_view) override {}
};

struct CurrencySetting {
    void Fields(FieldList& field);

    std::string Type;
    // A row that sets no amount of its own starts the currency at 0.
    double InitialAmount = 0;
};

// Has no initial amount, unlike CurrencySetting, because the premium controller reads its amount
// from the player's profile.
struct PremiumCurrencySetting {
    void Fields(FieldList& field) { field("Type", Type); }

    std::string Type;
};

class ZandorCurrencySettings : public Core::ProjectWideSettings<ZandorCurrencySettings> {
public:
    void Fields(FieldList& field) override;
    void SetupFirstTime() override;

    std::vector<CurrencySetting> Currencies;
    std::vector<PremiumCurrencySetting> PremiumCurrencies;
};

// Holds the settings in the form the currencies system asks for. The lists are filled in
// WhenInjected, so a getter called earlier returns nothing. TransformSettings appends without
// clearing and must therefore run once per instance: a second run would list a currency twice.
class CurrencySettingsRepository : public ICurrencyRepository, public Injectable {
public:
    void WhenInjected() override { TransformSettings(); }
    // Returns a copy, so a caller may alter its list without touching the repository.
    std::vector<CurrencyCreationData> GetCurrencyCreationDatas() override { return _currencies; }
    std::vector<PremiumCurrencyCreationData> GetPremiumCurrencyCreationData() override { return _premiumCurrencies; }

private:
    void TransformSettings();

    std::vector<CurrencyCreationData> _currencies;
    std::vector<PremiumCurrencyCreationData> _premiumCurrencies;
};

// Adds a configured amount to one currency on request, through the method registered as
// "AddAmount". It needs injection first, since AddAmount uses the system without testing the
// pointer.
class CurrencyBehaviour : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_currenciesSystem); }
    void AddAmount();

private:
    std::string _currencyType;
    double _amountToAdd = 1;
    ICurrenciesSystem* _currenciesSystem{};
};

/// Logs the amount every frame once it has been given the system.
class PremiumCurrencyBehaviour : public Component {
public:
    void Fields(FieldList& field) override { field("_currencyType", _currencyType); }
    // The system arrives only through this call, as the component asks for nothing by injection.
    // Until then Update returns at once.
    void Initialize(ICurrenciesSystem& currenciesSystem);

private:
    void Update() override;

    std::string _currencyType;
    // Empty until Initialize. Being shared, it keeps the controller alive for as long as the
    // component holds it.
    std::shared_ptr<IPremiumCurrencyController> _premiumCurrencyController;
};

void RegisterCurrenciesTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
