// The strip of currency counters.
#pragma once

#include "platform/canvas/label.h"
#include "ui_framework/widgets/base_widget.h"

namespace Norvane::Zandor {

// Declared only, as the header holds no more than a pointer to it; the full type is included where
// it is used.
class ICurrenciesSystem;

class ICurrencyWidgetModel {
public:
    virtual ~ICurrencyWidgetModel() = default;
    virtual std::string CurrencyType() const = 0;
    // May be null, which leaves the counter's icon alone.
    virtual std::shared_ptr<Sprite> GetSprite() const = 0;
    virtual std::string Amount() const = 0;
};

using CurrencyWidgetModelList = std::vector<std::shared_ptr<ICurrencyWidgetModel>>;

class IHeaderModel {
public:
    virtual ~IHeaderModel() = default;
    // Returns a reference into the model, so it must not be kept longer than the model itself.
    virtual const CurrencyWidgetModelList& CurrencyWidgetModels() const = 0;
};

/// Keeps its authored icon when the model has none.
class CurrencyWidget : public UI::BaseWidget<ICurrencyWidgetModel> {
public:
    void Fields(FieldList& field) override;
    // Comes from the widget's own field and so is known before any model is set. HeaderModel
    // relies on this when it builds its list from the counters.
    const std::string& CurrencyType() const { return _currencyType; }
    // Rewrites the amount only and leaves the icon as it is; does nothing without a model.
    void RefreshAmount();

protected:
    void RefreshInternal() override;

private:
    std::string _currencyType;
    Ref<Image> _icon;
    Ref<Label> _amountLabel;
};

/// Pairs its counters with its model's currencies in order.
class HeaderWidget : public UI::BaseWidget<IHeaderModel> {
public:
    void Fields(FieldList& field) override { field("_currencyWidgets", _currencyWidgets); }
    const std::vector<Ref<CurrencyWidget>>& CurrencyWidgets() const { return _currencyWidgets; }
    void RefreshCurrency(std::string_view currencyType);

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    // Hands each counter its own model and requires a header model that is not null.
    void SetDataInternal(const std::shared_ptr<IHeaderModel>& model) override;
    void RefreshInternal() override;

private:
    std::vector<Ref<CurrencyWidget>> _currencyWidgets;
};

/// For a currency that does not exist.
class NullHeaderCurrencyWidgetModel : public ICurrencyWidgetModel {
public:
    std::string CurrencyType() const override { return {}; }
    std::shared_ptr<Sprite> GetSprite() const override { return nullptr; }
    // The counter shows this text as it stands, which makes a counter with an unknown currency
    // easy to spot.
    std::string Amount() const override { return "-1"; }
};

// Has one entry for each counter of the widget, built once after injection. Counters added later
// get none, but the amounts stay live because the entries hold the currency controllers.
class HeaderModel : public IHeaderModel, public Injectable {
public:
    explicit HeaderModel(HeaderWidget& widget) : _widget(widget) {}
    void InjectDependencies(Injector& inject) override;
    void WhenInjected() override;
    const CurrencyWidgetModelList& CurrencyWidgetModels() const override { return _models; }

private:
    Ref<HeaderWidget> _widget;
    ICurrenciesSystem* _currenciesSystem{};
    // Index i belongs to the widget's counter i, so entries must not be skipped, sorted or
    // removed.
    CurrencyWidgetModelList _models;
};

class IHeaderService {
public:
    virtual ~IHeaderService() = default;
    virtual std::shared_ptr<IHeaderModel> CreateHeaderModel(HeaderWidget& widget) = 0;
};

class HeaderService : public IHeaderService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    // The widget must already have its counters, as they are read while the model is being
    // created. Going through the container matters: a HeaderModel constructed directly would get
    // no currencies system and keep an empty list.
    std::shared_ptr<IHeaderModel> CreateHeaderModel(HeaderWidget& widget) override;

private:
    Container* _container{};
};

}  // namespace Norvane::Zandor
