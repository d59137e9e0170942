/*
 * Fills the header's currency counters and keeps their amounts up to date. The model asks the
 * widget which currencies its counters name and builds one entry for each, in the same order. The
 * widget later hands the entries back to the counters by index, so both sides depend on that
 * order. After that, a change of one currency needs just the matching counter's label rewritten.
 */
#include "game/ui/genre/header.h"

#include "framework/core/currencies/currencies.h"
#include "kernel/utils/number_format.h"

namespace Norvane::Zandor {
namespace {

class HeaderCurrencyWidgetModel : public ICurrencyWidgetModel {
public:
    explicit HeaderCurrencyWidgetModel(std::shared_ptr<ICurrencyController> currency)
        : _currency(std::move(currency)) {}
    std::string CurrencyType() const override { return _currency->CurrencyType(); }
    std::shared_ptr<Sprite> GetSprite() const override { return nullptr; }
    // Formats the controller's amount at each call, so a counter only has to ask again to be
    // current.
    std::string Amount() const override { return Core::DoubleExtensions::ToDotSeparated(_currency->GetAmount(), "N2"); }

private:
    std::shared_ptr<ICurrencyController> _currency;
};

}  // namespace

void CurrencyWidget::Fields(FieldList& field) {
    field("_currencyType", _currencyType);
    field("_icon", _icon);
    field("_amountLabel", _amountLabel);
}

void CurrencyWidget::RefreshAmount() {
    // Can be reached through HeaderWidget::RefreshCurrency before the counter has data, hence the
    // check.
    if (_model) _amountLabel->SetText(_model->Amount());
}

void CurrencyWidget::RefreshInternal() {
    if (auto sprite = _model->GetSprite()) _icon->SetSprite(std::move(sprite));
    RefreshAmount();
}

void HeaderWidget::RefreshCurrency(std::string_view currencyType) {
    for (const auto& counter : _currencyWidgets) {
        // Compares with the type set on the counter, not the model's, and stops at the first
        // match. A currency without a counter is ignored.
        if (counter->CurrencyType() == currencyType) return counter->RefreshAmount();
    }
}

void HeaderWidget::InitializeInternal() {
    for (const auto& counter : _currencyWidgets) counter->Initialize();
}

void HeaderWidget::DisposeInternal() {
    for (const auto& counter : _currencyWidgets) counter->Dispose();
}

void HeaderWidget::SetDataInternal(const std::shared_ptr<IHeaderModel>& model) {
    const CurrencyWidgetModelList& currencies = Require(model).CurrencyWidgetModels();
    // Stops at the shorter list: with three counters and two models, the third counter gets no
    // data.
    for (std::size_t i = 0; i < std::min(currencies.size(), _currencyWidgets.size()); ++i) {
        _currencyWidgets[i]->SetData(currencies[i]);
    }
}

void HeaderWidget::RefreshInternal() {
    for (const auto& counter : _currencyWidgets) counter->Refresh();
}

void HeaderModel::InjectDependencies(Injector& inject) {
    inject(_currenciesSystem);
}

// Runs after injection because it needs _currenciesSystem, which the constructor does not have
// yet.
void HeaderModel::WhenInjected() {
    for (const auto& counter : _widget->CurrencyWidgets()) {
        if (auto currency = _currenciesSystem->GetCurrencyController(counter->CurrencyType())) {
            _models.push_back(std::make_shared<HeaderCurrencyWidgetModel>(std::move(currency)));
        } else {
            // The placeholder keeps the indexes aligned. If the second of three counters names an
            // unknown currency and nothing were added, the third currency would land on the second
            // counter.
            _models.push_back(std::make_shared<NullHeaderCurrencyWidgetModel>());
        }
    }
}

std::shared_ptr<IHeaderModel> HeaderService::CreateHeaderModel(HeaderWidget& widget) {
    return _container->Create<HeaderModel>(widget);
}

}  // namespace Norvane::Zandor
