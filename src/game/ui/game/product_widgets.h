// A product with an amount, and a product with how much of it is still owed.
#pragma once

#include "game/ui/game/display_services.h"
#include "platform/canvas/label.h"
#include "ui_framework/widgets/progress_bars.h"
#include "ui_framework/widgets/state_widgets.h"
#include "ui_framework/widgets/widget_pool.h"

namespace Norvane::Kestro {

// A product as a widget shows it, with the amount already turned into text, so the widget does no
// formatting.
class IProductWidgetModel {
public:
    virtual ~IProductWidgetModel() = default;
    virtual std::string ProductId() const = 0;
    virtual std::shared_ptr<Sprite> ProductIcon() const = 0;
    virtual std::string Amount() const = 0;
};

using ProductWidgetModels = std::vector<std::shared_ptr<IProductWidgetModel>>;

class ProductWidgetModel : public IProductWidgetModel, public Injectable {
public:
    ProductWidgetModel(std::string productId, int amount) : _productId(std::move(productId)), _amount(amount) {}
    // Has to run before `ProductIcon` is called, which uses the service without checking for it;
    // the product's id and the amount work without it.
    void InjectDependencies(Injector& inject) override { inject(_productsService); }

    std::string ProductId() const override { return _productId; }
    // Asked of the service at each call; the model keeps no icon of its own.
    std::shared_ptr<Sprite> ProductIcon() const override { return _productsService->GetProductIcon(_productId); }
    std::string Amount() const override;

private:
    IProductsService* _productsService{};
    std::string _productId;
    int _amount;
};

/// Draws itself as soon as it has a model.
class ProductWidget : public UI::BaseWidget<IProductWidgetModel> {
public:
    void Fields(FieldList& field) override;

protected:
    void SetDataInternal(const std::shared_ptr<IProductWidgetModel>& model) override;

private:
    Ref<Image> _productImage;
    /// Optional.
    Ref<Label> _amountLabel;
};

class ProductWidgetPool : public UI::WidgetPool<ProductWidget, IProductWidgetModel> {};

// Selects which of the state widgets below stands for a product.
NAMED_ENUM(eProductProgressState, IN_PROGRESS = 0, COMPLETED = 1);

// One product's progress. The state and the bar's model are separate answers, and the widget goes
// by `State` alone: it does not work out from the amounts whether the product is completed.
class IProductProgressWidgetModel {
public:
    using eState = eProductProgressState;

    virtual ~IProductProgressWidgetModel() = default;
    virtual eState State() const = 0;
    virtual std::shared_ptr<Sprite> ProductIcon() const = 0;
    virtual std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const = 0;
};

using ProductProgressModels = std::vector<std::shared_ptr<IProductProgressWidgetModel>>;

/// Its label counts down what is still missing.
class ProductProgressBarWidget : public UI::ProgressBarLabelWidget {
protected:
    void RefreshLabel(double currentAmount, double maxAmount) override {
        // Only the numbers for the label are turned round. With 3 of 10 delivered, the label gets
        // 7 of 10, and with 10 of 10 it gets 0.
        ProgressBarLabelWidget::RefreshLabel(maxAmount - currentAmount, maxAmount);
    }
};

// What both states share: the icon, set whenever data comes in. A state that overrides `Fields` or
// `SetDataInternal` has to call this one too, or its icon is left out.
class ProductProgressBaseState : public UI::StateWidget<eProductProgressState, IProductProgressWidgetModel> {
public:
    void Fields(FieldList& field) override { field("_productImage", _productImage); }

protected:
    void SetDataInternal(const std::shared_ptr<IProductProgressWidgetModel>& model) override;

private:
    Ref<Image> _productImage;
};

// Adds the bar to the icon. New data draws the bar at once, while a refresh with the same data
// lets it run to its new amount.
class ProductProgressInProgressState : public ProductProgressBaseState {
public:
    void Fields(FieldList& field) override;
    eProductProgressState State() const override { return eProductProgressState::IN_PROGRESS; }

protected:
    void SetDataInternal(const std::shared_ptr<IProductProgressWidgetModel>& model) override;
    void RefreshInternal() override;

private:
    Ref<ProductProgressBarWidget> _progressBar;
};

// Shows the icon alone, so it asks nothing of the model's bar.
class ProductProgressCompletedState : public ProductProgressBaseState {
public:
    eProductProgressState State() const override { return eProductProgressState::COMPLETED; }
};

class ProductProgressWidgetStateAnimationData : public UI::StateAnimationData<eProductProgressState> {};

class ProductProgressWidget : public UI::WidgetWithStatesAnimated<eProductProgressState, ProductProgressBaseState,
                                                                  IProductProgressWidgetModel> {
protected:
    // Read from the model each time and not stored, so a change in the model shows at the next
    // ask. The model must be set before this is called.
    eProductProgressState GetCurrentState() override { return _model->State(); }
};

// Draws nothing from its number, which is only the index that the pool hands over when it spawns
// one.
class SeparatorWidget : public UI::BaseWidget<int> {};
class SeparatorWidgetPool : public UI::WidgetPool<SeparatorWidget> {};

/// Puts a separator between each two products.
class ProductProgressWidgetPool : public UI::WidgetPool<ProductProgressWidget, IProductProgressWidgetModel> {
public:
    void Fields(FieldList& field) override;

protected:
    void InitializeInternal() override;
    void DisposeInternal() override;
    void SpawnWidgetInternal(ProductProgressWidget& spawnedWidget) override;
    // Separators go together with the products; left behind, they would stand among those of the
    // next row.
    void DespawnWidgetsInternal() override { _separatorPool->DespawnWidgets(); }

private:
    // A pool of its own, so that separators are not counted in `Widgets()`, which decides where
    // the row ends. It is initialised and disposed along with this one.
    Ref<SeparatorWidgetPool> _separatorPool;
};

}  // namespace Norvane::Kestro
