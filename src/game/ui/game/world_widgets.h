// The widgets over deposits, price areas, order customers and VIP machines. Their models read the game live.
#pragma once

#include "game/contracts/world_widgets.h"
#include "game/ui/game/product_widgets.h"
#include "game/ui/game/video_button.h"

namespace Norvane::Kestro {

// Inherited virtually by the input and output interfaces, so that one implementation of these
// methods can serve both. The widgets read it again at each refresh, so an implementation should
// return current values.
class IDepositProductsWidgetModel {
public:
    virtual ~IDepositProductsWidgetModel() = default;
    /// Those that the deposit allows.
    virtual ProductWidgetModels Products() const = 0;
    /// With the units that are on their way.
    virtual double CurrentAmount() const = 0;
    /// 0 or less is no limit.
    virtual double MaxAmount() const = 0;
};

/// What the widget over a deposit's entry shows.
class IDepositInputWidgetModel : public virtual IDepositProductsWidgetModel {};
/// What the widget over a deposit's exit shows.
class IDepositOutputWidgetModel : public virtual IDepositProductsWidgetModel {};

/// The products that a price area or an order asks for.
class IProductProgressListModel {
public:
    virtual ~IProductProgressListModel() = default;
    virtual ProductProgressModels Products() const = 0;
};

// Adds nothing to the list interface, but gives price areas and orders separate types, so that the
// model of one cannot be set on the widget of the other.
class IPriceAreaProductsWidgetModel : public IProductProgressListModel {};
class IOrderProductsWidgetModel : public IProductProgressListModel {};

class IProductAdWidgetModel {
public:
    virtual ~IProductAdWidgetModel() = default;
    /// Null for a deposit that names no product.
    virtual std::shared_ptr<IProductWidgetModel> GetProductWidgetModel() const = 0;
    virtual double Amount() const = 0;
};

class IDepositsService {
public:
    virtual ~IDepositsService() = default;
    // An id without a deposit is no error in the implementation: the model just lists no products
    // and gives 0 for both amounts.
    virtual std::shared_ptr<IDepositInputWidgetModel> GetDepositInputModel(const std::string& depositId) = 0;
    virtual std::shared_ptr<IDepositOutputWidgetModel> GetDepositOutputModel(const std::string& depositId) = 0;
    virtual std::shared_ptr<IProductAdWidgetModel> GetProductAdModel(
        const std::shared_ptr<Zandor::IDepositController>& deposit) = 0;
    /// None while there is no player.
    virtual ProductWidgetModels GetPlayerDepositProductsModels() = 0;
};

class IPriceAreaService {
public:
    virtual ~IPriceAreaService() = default;
    virtual std::shared_ptr<IPriceAreaProductsWidgetModel> GetPriceAreaProductsModel(
        const std::string& priceAreaId) = 0;
};

class IOrdersService {
public:
    virtual ~IOrdersService() = default;
    // The model remembers the id and calls GetOrderProducts with it at each read.
    virtual std::shared_ptr<IOrderProductsWidgetModel> GetOrderProductsModel(const std::string& orderId) = 0;
    /// None for an order that is gone.
    virtual ProductProgressModels GetOrderProducts(const std::string& orderId) = 0;
};

struct WorldWidgetServicesInstaller {
    static void Install(Container& container);
};

/// A widget as its host in the world drives it.
template <class MODEL>
class WorldWidget : public UI::BaseWidget<MODEL>, public virtual IWorldWidget {
public:
    using IWorldWidget::SetData;
    using UI::BaseWidget<MODEL>::SetData;
    // The widget's host calls through IWorldWidget, while the work is done in BaseWidget. These
    // overrides join the two, and the qualified call keeps them from calling themselves.
    void Initialize() override { UI::BaseWidget<MODEL>::Initialize(); }
    void Refresh() override { UI::BaseWidget<MODEL>::Refresh(); }
    SceneObject& WidgetObject() const override { return this->GetObject(); }
};

/// A deposit without a limit shows no maximum, and is never full.
template <class MODEL>
class DepositProductsWidget : public WorldWidget<MODEL>, public IDepositProductsWidget {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_depositsService); }
    // HasLimit comes first for two reasons. It requires the model before the rest uses it, and it
    // keeps an unlimited deposit from counting as full, as 0 >= 0 would hold. With a maximum of
    // 20, 20 units are full and 19 are not.
    bool IsFull() const { return HasLimit() && this->_model->CurrentAmount() >= this->_model->MaxAmount(); }

protected:
    void InitializeInternal() override { _productsPool->Initialize(); }
    void DisposeInternal() override { _productsPool->Dispose(); }
    // Goes through Refresh, so a derived widget's RefreshInternal runs as well and new data is
    // drawn at once.
    void SetDataInternal(const std::shared_ptr<MODEL>&) override { this->Refresh(); }
    void RefreshInternal() override;
    // Respawns the icons, so references to single product widgets should not be kept across a
    // refresh.
    virtual void RefreshProducts();
    virtual void RefreshCapacity();

    IDepositsService* _depositsService{};
    Ref<ProductWidgetPool> _productsPool;

private:
    // Requires a model, so neither IsFull nor RefreshCapacity may be called before SetData.
    bool HasLimit() const { return Require(this->_model).MaxAmount() > 0; }

    Ref<Label> _currentAmountLabel, _maxAmountLabel;
    /// What stands between the two amounts; optional.
    Ref<SceneObject> _separator;
};

// The bodies are in world_widgets.cpp. A use with another model type compiles but does not link
// until it is instantiated there.
extern template class DepositProductsWidget<IDepositInputWidgetModel>;
extern template class DepositProductsWidget<IDepositOutputWidgetModel>;

// The product icons can be hidden while the player of this widget is away from it, but the amounts
// stay visible. The last ShowProducts or HideProducts call is remembered, as each refresh needs it
// again.
class DepositInputWidget : public DepositProductsWidget<IDepositInputWidgetModel>, public IDepositInputWidget {
public:
    using DepositProductsWidget::SetData;
    // The id is turned into a model, whose type then picks the other SetData overload. That in
    // turn causes a refresh.
    void SetData(const std::string& depositId) override { SetData(_depositsService->GetDepositInputModel(depositId)); }
    // The assignment in the argument both stores the new state for later refreshes and applies it
    // now.
    void ShowProducts() override { ShowWhatItTakes(_isNear = true); }
    void HideProducts() override { ShowWhatItTakes(_isNear = false); }

protected:
    // The visibility is decided again after each redraw, because the amount may have reached or
    // left 0. Seen from afar, a deposit that goes from 0 to 3 hides its icons at the next refresh.
    void RefreshInternal() override {
        DepositProductsWidget::RefreshInternal();
        ShowWhatItTakes(_isNear);
    }

private:
    /// An empty deposit shows what it takes even from afar, or its count would read as nothing.
    void ShowWhatItTakes(bool near) {
        // The model is checked because ShowProducts and HideProducts may come before SetData.
        // Without a model, only nearness counts. The pool's whole object is switched, so the icons
        // stay spawned while hidden.
        _productsPool->GetObject().SetActive(near || (_model && _model->CurrentAmount() <= 0));
    }

    // Starts as near, so the icons show until HideProducts is called for the first time.
    bool _isNear = true;
};

// Differs from the input widget in that its icons stay visible at any distance, and that its
// background follows IsFull.
class DepositOutputWidget : public DepositProductsWidget<IDepositOutputWidgetModel> {
public:
    void Fields(FieldList& field) override;
    using DepositProductsWidget::SetData;
    void SetData(const std::string& depositId) override { SetData(_depositsService->GetDepositOutputModel(depositId)); }

protected:
    // Must call the base version too, or icons and amounts would stop following the model.
    void RefreshInternal() override;

private:
    Ref<Image> _background;
    Color _notFullColor, _fullColor;
};

/// The list is built when it gets its model; a refresh only moves the bars.
template <class MODEL>
class ProductProgressListWidget : public WorldWidget<MODEL> {
public:
    void Fields(FieldList& field) override { field("_productsPool", _productsPool); }
    // Rebuilds the rows from the model, which must be set. Call it again when the set of products
    // changes: a refresh neither adds nor removes rows.
    void ShowProducts() {
        _productsPool->DespawnWidgets();
        _productsPool->SpawnWidgets(Require(this->_model).Products());
    }

protected:
    void InitializeInternal() override { _productsPool->Initialize(); }
    void DisposeInternal() override { _productsPool->Dispose(); }
    void SetDataInternal(const std::shared_ptr<MODEL>&) override { ShowProducts(); }
    // Leaves the spawned rows in place and has each read its own model again. This suffices for
    // progress, as the row models read their area or order live.
    void RefreshInternal() override { _productsPool->RefreshWidgets(); }

private:
    Ref<ProductProgressWidgetPool> _productsPool;
};

class PriceAreaProductsWidget : public ProductProgressListWidget<IPriceAreaProductsWidgetModel>,
                                public IPriceAreaProductsWidget {
public:
    void InjectDependencies(Injector& inject) override { inject(_priceAreaService); }
    using ProductProgressListWidget::SetData;
    // Setting the model already builds the rows through SetDataInternal, so an area that does not
    // exist at that time gives an empty list until ShowProducts or SetData is called again.
    void SetData(const std::string& areaId) override { SetData(_priceAreaService->GetPriceAreaProductsModel(areaId)); }

private:
    IPriceAreaService* _priceAreaService{};
};

class OrderCustomerProductsWidget : public ProductProgressListWidget<IOrderProductsWidgetModel>,
                                    public IOrderCustomerProductsWidget {
public:
    void InjectDependencies(Injector& inject) override { inject(_ordersService); }
    using ProductProgressListWidget::SetData;
    void SetData(const std::string& orderId) override;

private:
    IOrdersService* _ordersService{};
};

// Takes a deposit itself, where the other widgets here take an id. The video button is a nested
// widget that gets no calls of its own, so this class passes each stage of its life on to it.
class ProductAdWidget : public UI::BaseWidget<IProductAdWidgetModel, IProductAdWidgetEventsListener>,
                        public IProductAdWidget {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_depositsService); }
    // Reads the model again on becoming enabled, since nothing but the button is updated by the
    // tick.
    void WhenEnabled() override { Refresh(); }

    void Initialize() override { BaseWidget::Initialize(); }
    // The listener is told the product's id once a video was watched, so it has to be set before
    // the button can be used.
    void SetListener(Ref<IProductAdWidgetEventsListener> listener) override { BaseWidget::SetListener(listener); }
    void SetDeposit(const std::shared_ptr<Zandor::IDepositController>& deposit) override;
    void Refresh() override { BaseWidget::Refresh(); }
    void Tick(float deltaTime) override { BaseWidget::Tick(deltaTime); }
    SceneObject& WidgetObject() const override { return GetObject(); }

protected:
    void InitializeInternal() override { _videoButton->Initialize(); }
    void DisposeInternal() override { _videoButton->Dispose(); }
    // The button is subscribed first, then this widget connects to its signal. The connection
    // captures this, so it must not outlive the widget.
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override { _videoButton->UnSubscribeToEvents(); }
    void RefreshInternal() override;
    // Only the button is refreshed at each tick; the icon and the amount wait for a Refresh, which
    // spares them the repeated work.
    void TickInternal(float) override { _videoButton->Refresh(); }

private:
    void OnVideoWatched();

    IDepositsService* _depositsService{};
    Ref<VideoButtonWidget> _videoButton;
    Ref<Image> _productIcon;
    Ref<Label> _productAmountLabel;
};

}  // namespace Norvane::Kestro
