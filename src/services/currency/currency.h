// The account of one currency that is held on the device.
#pragma once

#include "kernel/analytics/analytics.h"
#include "platform/engine.h"
#include "services/statistics/statistics.h"

namespace Norvane::Core {

// The values shared by the live model and its saved form. Keeping them in one base lets either be
// copied to the other in a single step, and a field added here is copied too, though it must also
// be listed in Fields.
struct CurrencyAmounts {
    void Fields(FieldList& field);

    // Passed unchanged to the listener and analytics; statistic ids use it in capitals, so "gold"
    // and "Gold" would share their statistics.
    std::string currencyType;
    // The balance that can be spent. The pending amount is not part of it and does not help to
    // afford a price.
    double amount = 0;
    /// Set aside by the controller's owner; the controller only stores it.
    double amountPending = 0;
    /// Everything added since the last reset.
    double accumulatedAmount = 0;
    // Grows with each addition, and neither spending nor a reset takes anything from it. Loading
    // replaces it with the saved value.
    double lifetimeAmount = 0;
};

// A type of its own, so that a live account and a saved one cannot be mixed up without a
// conversion.
struct CurrencyModel : CurrencyAmounts {};

struct CurrencySaveModel : CurrencyAmounts {
    // Copies all the base fields, the currency type included, over what was here.
    void SetFromModel(const CurrencyModel& model) { CurrencyAmounts::operator=(model); }
};

// Hears of additions and spending after the balance has changed. Loading, resetting and setting
// the pending amount do not reach it.
class ICurrencyEventListener {
public:
    virtual ~ICurrencyEventListener() = default;
    virtual void OnAmountAdded(double delta, double total, std::string_view currencyType, std::string_view tag) = 0;
    // The delta is the amount spent, not a negative change: spending 30 out of 100 gives a delta
    // of 30 and a total of 70.
    virtual void OnAmountSpent(double delta, double total, std::string_view currencyType, std::string_view tag) = 0;
};

// Takes the figures of one currency type at a time. The controller works without one.
class ICurrencyStatistic {
public:
    virtual ~ICurrencyStatistic() = default;
    virtual void SetCurrentAmount(double amount, std::string_view type) = 0;
    // Receives the balance after each addition, whether or not it is a new record; the
    // implementation has to compare.
    virtual void SetMaxReachedAmount(double amount, std::string_view type) = 0;
    // Takes the increase, while the two methods above take the whole balance.
    virtual void AddToAccumulatedAmount(double amount, std::string_view type) = 0;
};

// Where a controller's Load and Save get and put the saved form. It deals only in that form, so
// storage need not know the live model.
template <class SaveModel>
class ICurrencyPersistenceService {
public:
    virtual ~ICurrencyPersistenceService() = default;
    virtual SaveModel Load() = 0;
    virtual void Save(const SaveModel& model) = 0;
};

// Translates between the live and the saved form, so that a currency with further fields can bring
// its own pair of types.
template <class Model, class SaveModel>
class ICurrencyModelConversor {
public:
    virtual ~ICurrencyModelConversor() = default;
    virtual Model FromSaveToModel(const SaveModel& model) = 0;
    virtual SaveModel FromModelToSave(const Model& model) = 0;
};

class CurrencyModelConversor : public ICurrencyModelConversor<CurrencyModel, CurrencySaveModel> {
public:
    // Initialises the base part of the result from the base part of the argument. This relies on
    // both types being aggregates, so giving one a constructor would break it.
    CurrencyModel FromSaveToModel(const CurrencySaveModel& model) override { return {model}; }
    CurrencySaveModel FromModelToSave(const CurrencyModel& model) override { return {model}; }
};

struct CurrencyStatisticConstants {
    static constexpr std::string_view kCurrentAmount = "CURRENT_";
    static constexpr std::string_view kMaxReachAmount = "MAX_REACH_";
    // The spelling is part of the statistic's id, so changing it would leave values under the old
    // id unread.
    static constexpr std::string_view kAcumulatedAmount = "ACUMULATED_";
};

/// "CURRENT_" and "money" give "CURRENT_MONEY", in every language.
std::string CurrencyStatisticName(std::string_view prefix, std::string_view currencyType);
/// Stores the amount when it is above the statistic's value.
void RaiseStatistic(IStatisticsSystem& statistics, std::string_view id, double amount);

// Writes the three figures into the statistics system, each under its own prefix. The system is a
// required dependency and must be injected before the first call.
class CurrencyStatistic : public ICurrencyStatistic, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_statistics); }

    void SetCurrentAmount(double amount, std::string_view type) override;
    void SetMaxReachedAmount(double amount, std::string_view type) override;
    void AddToAccumulatedAmount(double amount, std::string_view type) override;

private:
    IStatisticsSystem* _statistics{};
};

// Stands between the controller and the provider, and drops events when there is no provider or
// sending is switched off.
class CurrencyAnalyticsService {
public:
    /// The amount is rounded half to even, and held within 32 bits. False when nothing was sent.
    bool SendEvent(ResourceEvent::EType type, std::string_view itemType, std::string_view itemId, double amount,
                   std::string_view currencyType);
    void SetAnalitycsProvider(IAnalyticsProvider* analyticsProvider) { _analyticsProvider = analyticsProvider; }
    void SetSendAnalytics(bool hasToSend) { _sendAnalytics = hasToSend; }

private:
    IAnalyticsProvider* _analyticsProvider{};
    // Separate from the provider, so the choice can be made before injection and outlives a change
    // of provider.
    bool _sendAnalytics = true;
};

class ICurrencyController {
public:
    virtual ~ICurrencyController() = default;
    virtual const std::string& CurrencyType() const = 0;
    virtual void SetCurrencyType(std::string currencyType) = 0;
    /// The item type and id say where it came from, for analytics; the tag goes to the listener.
    virtual void AddAmount(double amount, std::string_view itemType, std::string_view itemId, std::string_view tag) = 0;
    // Only answers the question; SpendAmount asks it again itself, so a caller need not call this
    // first.
    virtual bool CanAffordCurrencyPrice(double amount) const = 0;
    virtual double GetAccumulatedAmount() const = 0;
    virtual double GetLifeTimeAmount() const = 0;
    virtual double GetAmount() const = 0;
    virtual double GetAmountPending() const = 0;
    virtual void Load() = 0;
    /// Keeps the lifetime amount, and tells nobody.
    virtual void ResetCurrency() = 0;
    virtual void Save() = 0;
    /// Counts as an addition of the whole new amount.
    virtual void SetAmount(double amount, std::string_view tag) = 0;
    // Replaces the pending amount without touching the balance, and nothing is reported.
    virtual void SetAmountPending(double amount) = 0;
    /// False, with nothing changed or reported, when it cannot be afforded.
    virtual bool SpendAmount(double amount, std::string_view itemType, std::string_view itemId,
                             std::string_view tag) = 0;
    virtual void SetSendAnalytics(bool hasToSend) = 0;
};

/// What a currency controller does whatever its kinds of model.
class CurrencyControllerBase : public ICurrencyController, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    const std::string& CurrencyType() const override { return Amounts().currencyType; }
    void SetCurrencyType(std::string currencyType) override { Amounts().currencyType = std::move(currencyType); }
    void AddAmount(double amount, std::string_view itemType, std::string_view itemId, std::string_view tag) override;
    // A price equal to the balance can be paid: with 100 held, 100 passes and 100.5 does not.
    bool CanAffordCurrencyPrice(double amount) const override { return amount <= GetAmount(); }
    double GetAccumulatedAmount() const override { return Amounts().accumulatedAmount; }
    double GetLifeTimeAmount() const override { return Amounts().lifetimeAmount; }
    double GetAmount() const override { return Amounts().amount; }
    double GetAmountPending() const override { return Amounts().amountPending; }
    void ResetCurrency() override;
    void SetAmount(double amount, std::string_view tag) override;
    void SetAmountPending(double amount) override { Amounts().amountPending = amount; }
    bool SpendAmount(double amount, std::string_view itemType, std::string_view itemId, std::string_view tag) override;
    void SetSendAnalytics(bool hasToSend) override { _currencyAnalyticsService.SetSendAnalytics(hasToSend); }

private:
    // Gives the one model behind all the methods above. It is const yet returns a changeable
    // reference, because the getters and the methods that change the amounts share it.
    virtual CurrencyModel& Amounts() const = 0;

    ICurrencyEventListener* _currencyEventListener{};
    ICurrencyStatistic* _currencyStatistic{};
    CurrencyAnalyticsService _currencyAnalyticsService;
};

// Adds the model, its storage and its conversion to the base. The constraint lets Amounts hand out
// any Model as a CurrencyModel, so the shared arithmetic needs no template.
template <std::derived_from<CurrencyModel> Model, class SaveModel>
class CurrencyController : public CurrencyControllerBase {
public:
    /// The initial amount does not count as added.
    explicit CurrencyController(std::string currencyType, double initialAmount = 0) {
        _model->currencyType = std::move(currencyType);
        // Written straight to the model, so the listener and the statistics do not hear of it
        // either.
        _model->amount = initialAmount;
    }
    void InjectDependencies(Injector& inject) override {
        // The base must be called as well, or the listener, statistics and analytics would stay
        // unset.
        CurrencyControllerBase::InjectDependencies(inject);
        inject(_persistentService, _modelConversor);
    }

    // Needs injection first, as does Save. The whole model is replaced, so the currency type given
    // to the constructor gives way to the saved one, and the change is not reported.
    void Load() override { LoadPersistentData(_persistentService->Load()); }
    void Save() override { _persistentService->Save(GeneratePersistentData()); }
    SaveModel GeneratePersistentData() const { return _modelConversor->FromModelToSave(*_model); }
    void LoadPersistentData(const SaveModel& persistentData) {
        *_model = _modelConversor->FromSaveToModel(persistentData);
    }

private:
    // A const method may return a changeable model here because constness stops at the pointer.
    CurrencyModel& Amounts() const override { return *_model; }

    // Made with the controller, so the amounts can be used before injection; loading assigns into
    // this object and references to it stay valid.
    std::unique_ptr<Model> _model = std::make_unique<Model>();
    ICurrencyPersistenceService<SaveModel>* _persistentService{};
    ICurrencyModelConversor<Model, SaveModel>* _modelConversor{};
};

}  // namespace Norvane::Core
