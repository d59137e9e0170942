/*
 * Keeps the running totals of a currency and reports each change. Adding or spending first alters
 * the model, then tells the listener, the statistics and the analytics, in that order, so that
 * they see the new balance. The listener, the statistics and the analytics provider are optional,
 * and the totals are kept without them. Statistic ids are built from a fixed prefix and the
 * currency type in capitals.
 */
#include "services/currency/currency.h"

#include "kernel/analytics/analytics.h"
#include "platform/text/strings.h"

namespace Norvane::Core {

void CurrencyAmounts::Fields(FieldList& field) {
    field("currencyType", currencyType);
    field("amount", amount);
    field("amountPending", amountPending);
    field("accumulatedAmount", accumulatedAmount);
    field("lifetimeAmount", lifetimeAmount);
}

std::string CurrencyStatisticName(std::string_view prefix, std::string_view currencyType) {
    return std::string(prefix) + ToUpper(currencyType);
}

void RaiseStatistic(IStatisticsSystem& statistics, std::string_view id, double amount) {
    // With 80 stored, 50 and 80 change nothing and 120 replaces it.
    if (amount > statistics.GetDouble(id)) statistics.SetDouble(id, amount);
}

void CurrencyStatistic::SetCurrentAmount(double amount, std::string_view type) {
    _statistics->SetDouble(CurrencyStatisticName(CurrencyStatisticConstants::kCurrentAmount, type), amount);
}

void CurrencyStatistic::SetMaxReachedAmount(double amount, std::string_view type) {
    RaiseStatistic(*_statistics, CurrencyStatisticName(CurrencyStatisticConstants::kMaxReachAmount, type), amount);
}

void CurrencyStatistic::AddToAccumulatedAmount(double amount, std::string_view type) {
    _statistics->AddDouble(CurrencyStatisticName(CurrencyStatisticConstants::kAcumulatedAmount, type), amount);
}

bool CurrencyAnalyticsService::SendEvent(ResourceEvent::EType type, std::string_view itemType, std::string_view itemId,
                                         double amount, std::string_view currencyType) {
    if (!_analyticsProvider || !_sendAnalytics) return false;
    // A float holds whole numbers exactly up to 16,777,216; above that the reported amount may be
    // off by a little, while the model keeps its double.
    return _analyticsProvider->SendEvent(ResourceEvent(type, std::string(itemType), std::string(itemId),
                                                       static_cast<float>(RoundToInt(amount)),
                                                       std::string(currencyType)));
}

void CurrencyControllerBase::InjectDependencies(Injector& inject) {
    // The analytics service is a plain member that takes no injection, so the provider is fetched
    // into a local and handed on. It stays null when there is none, and SendEvent then returns
    // false.
    IAnalyticsProvider* analyticsProvider{};
    inject.Optional(_currencyEventListener, _currencyStatistic, analyticsProvider);
    _currencyAnalyticsService.SetAnalitycsProvider(analyticsProvider);
}

void CurrencyControllerBase::AddAmount(double amount, std::string_view itemType, std::string_view itemId,
                                       std::string_view tag) {
    // A reference to the live model: the statistics below read the balance after the listener has
    // run, so they include what the listener itself added or spent.
    CurrencyModel& model = Amounts();
    model.amount += amount;
    model.accumulatedAmount += amount;
    model.lifetimeAmount += amount;
    if (_currencyEventListener) _currencyEventListener->OnAmountAdded(amount, model.amount, model.currencyType, tag);
    if (_currencyStatistic) {
        _currencyStatistic->AddToAccumulatedAmount(amount, model.currencyType);
        _currencyStatistic->SetCurrentAmount(model.amount, model.currencyType);
        _currencyStatistic->SetMaxReachedAmount(model.amount, model.currencyType);
    }
    _currencyAnalyticsService.SendEvent(ResourceEvent::EType::Addition, itemType, itemId, amount, model.currencyType);
}

void CurrencyControllerBase::ResetCurrency() {
    CurrencyModel& model = Amounts();
    // The statistics are not touched, so the current amount they hold stays as it was until the
    // next addition or spending.
    model.amount = model.amountPending = model.accumulatedAmount = 0;
}

void CurrencyControllerBase::SetAmount(double amount, std::string_view tag) {
    // Clearing the balance first makes AddAmount land on the exact value. With a balance of 70,
    // setting 100 leaves 100, but the accumulated and lifetime amounts grow by 100, not by 30.
    Amounts().amount = 0;
    AddAmount(amount, "SET", "SET", tag);
}

bool CurrencyControllerBase::SpendAmount(double amount, std::string_view itemType, std::string_view itemId,
                                         std::string_view tag) {
    if (!CanAffordCurrencyPrice(amount)) return false;
    CurrencyModel& model = Amounts();
    model.amount -= amount;
    if (_currencyEventListener) _currencyEventListener->OnAmountSpent(amount, model.amount, model.currencyType, tag);
    // The highest amount needs no update here, and the accumulated amounts count additions only,
    // so spending leaves them alone.
    if (_currencyStatistic) _currencyStatistic->SetCurrentAmount(model.amount, model.currencyType);
    _currencyAnalyticsService.SendEvent(ResourceEvent::EType::Substraction, itemType, itemId, amount, CurrencyType());
    return true;
}

}  // namespace Norvane::Core
