/*
 * Supplies the models behind the world widgets and the services that hand them out. A service
 * takes an id or a deposit and returns a model, which queries the game's systems when a widget
 * reads it rather than holding a snapshot of the amounts. Deposits are held weakly, while the
 * progress rows share ownership of their price area or order. Models that need injected services
 * are made through the container; the plain ones are made with make_shared. The classes are local
 * to this file, so other code meets them through the interfaces that the installer registers.
 */
#include "framework/core/price_areas/price_areas.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "game/contracts/number_utils.h"
#include "game/progression/orders/orders.h"
#include "game/shell/characters/characters.h"
#include "game/ui/game/world_widgets.h"

namespace Norvane::Kestro {
namespace {

/// Shows nothing once its deposit is gone.
class DepositProductsWidgetModel : public virtual IDepositProductsWidgetModel, public Injectable {
public:
    // The deposit is kept as a weak pointer, so a widget on screen does not hold a removed deposit
    // alive. A null deposit acts just like one that is gone.
    explicit DepositProductsWidgetModel(const std::shared_ptr<Zandor::IDepositController>& deposit)
        : _deposit(deposit) {}
    void InjectDependencies(Injector& inject) override { inject(_container); }

    ProductWidgetModels Products() const override {
        ProductWidgetModels products;
        // Locking keeps the deposit alive for the whole loop.
        if (const auto deposit = _deposit.lock()) {
            // The amount is given as 0 because this list tells what the deposit allows, not how
            // much of it is there.
            for (const auto& id : deposit->AllowedProducts())
                products.push_back(_container->Create<ProductWidgetModel>(id, 0));
        }
        return products;
    }
    // Falls back to 0 for a deposit that is gone. The same fallback in MaxAmount reads as "no
    // limit", so the widget hides its maximum and does not count as full.
    double CurrentAmount() const override { return _deposit.expired() ? 0 : _deposit.lock()->GetTotalAmount(); }
    double MaxAmount() const override { return _deposit.expired() ? 0 : _deposit.lock()->MaxAmount(); }

private:
    Container* _container{};
    std::weak_ptr<Zandor::IDepositController> _deposit;
};

// The shared virtual base lets the methods inherited from DepositProductsWidgetModel fulfil the
// input interface too. Without virtual inheritance there would be two copies of the base
// interface, one of them still abstract.
class DepositInputWidgetModel : public DepositProductsWidgetModel, public IDepositInputWidgetModel {
public:
    using DepositProductsWidgetModel::DepositProductsWidgetModel;
};

class DepositOutputWidgetModel : public DepositProductsWidgetModel, public IDepositOutputWidgetModel {
public:
    using DepositProductsWidgetModel::DepositProductsWidgetModel;
};

// Reads everything through the deposit's products model, so it inherits that model's behaviour
// once the deposit is gone: no product and an amount of 0.
class ProductAdWidgetModel : public IProductAdWidgetModel {
public:
    explicit ProductAdWidgetModel(std::shared_ptr<IDepositProductsWidgetModel> deposit)
        : _deposit(std::move(deposit)) {}

    std::shared_ptr<IProductWidgetModel> GetProductWidgetModel() const override {
        // Products() builds a new list at each call, so it is called once and kept while the first
        // entry is taken. Of several allowed products, only the first is advertised.
        const ProductWidgetModels products = _deposit->Products();
        return products.empty() ? nullptr : products.front();
    }
    // This is the deposit's capacity, not its content: with a maximum of 50 and 20 units inside,
    // it gives 50.
    double Amount() const override { return _deposit->MaxAmount(); }

private:
    std::shared_ptr<IDepositProductsWidgetModel> _deposit;
};

class DepositsService : public IDepositsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _depositsSystem, _charactersSystem); }

    std::shared_ptr<IDepositInputWidgetModel> GetDepositInputModel(const std::string& depositId) override {
        // A deposit that is not found still gets a model, one that shows nothing, because the
        // constructor accepts a null pointer.
        return _container->Create<DepositInputWidgetModel>(_depositsSystem->Find(depositId));
    }
    std::shared_ptr<IDepositOutputWidgetModel> GetDepositOutputModel(const std::string& depositId) override {
        return _container->Create<DepositOutputWidgetModel>(_depositsSystem->Find(depositId));
    }
    std::shared_ptr<IProductAdWidgetModel> GetProductAdModel(
        const std::shared_ptr<Zandor::IDepositController>& deposit) override {
        // The inner model goes through the container because it needs _container injected to
        // create product models. The outer one has nothing to inject.
        return std::make_shared<ProductAdWidgetModel>(_container->Create<DepositProductsWidgetModel>(deposit));
    }
    ProductWidgetModels GetPlayerDepositProductsModels() override {
        ProductWidgetModels products;
        // Only the first player in the list counts. The deposit is then looked up again by its id,
        // and both a missing player and a missing deposit end in an empty list.
        const auto players = _charactersSystem->GetCharactersByType(CharacterConstants::kTypePlayer);
        const auto deposit = players.empty() ? nullptr : _depositsSystem->Find(players.front()->Deposit()->Id());
        if (!deposit) return products;
        // These models carry the amounts held, unlike those from
        // DepositProductsWidgetModel::Products, which carry 0.
        for (const auto& [id, amount] : deposit->Amounts()) {
            products.push_back(_container->Create<ProductWidgetModel>(id, amount));
        }
        return products;
    }

private:
    Container* _container{};
    Zandor::IDepositsSystem* _depositsSystem{};
    Zandor::ICharactersSystem* _charactersSystem{};
};

/// The bar of a product that a price area asks for: what has been paid of it.
class ProductProgressBarPriceAreaModel : public UI::IProgressBarLabelModel {
public:
    // The required total is copied here and stays fixed for the bar's life; only the remaining
    // amount is read anew.
    ProductProgressBarPriceAreaModel(std::shared_ptr<Zandor::IPriceAreaModel> area,
                                     const Zandor::PriceAreaProductRequirement& requirement)
        : _area(std::move(area)), _productId(requirement.ProductID), _required(requirement.TotalRequiredAmount) {}
    // The area tells what is still owed, so the paid part is derived: with 10 required and 4
    // remaining, the bar stands at 6.
    double CurrentAmount() const override { return MaxAmount() - _area->GetRemainigAmount(_productId); }
    double MaxAmount() const override { return _required; }
    std::string NumberToTextMethod(double amount) const override {
        return NumberUtils::ToReadableValueNoDecimals(amount);
    }

private:
    std::shared_ptr<Zandor::IPriceAreaModel> _area;
    std::string _productId;
    double _required;
};

/// The bar of a product that an order asks for: what has been delivered of it. It keeps its order, so that a card
/// that is on its way out can still be drawn.
class ProductProgressBarOrderModel : public UI::IProgressBarLabelModel {
public:
    ProductProgressBarOrderModel(OrderPointer order, std::string productId, int required)
        : _order(std::move(order)), _productId(std::move(productId)), _required(required) {}
    // Already counts upwards, so it needs no subtraction as the price area's bar does.
    double CurrentAmount() const override { return _order->Model().ProductsCompleted().Get(_productId); }
    double MaxAmount() const override { return _required; }
    std::string NumberToTextMethod(double amount) const override {
        return NumberUtils::ToReadableValueNoDecimals(amount);
    }

private:
    OrderPointer _order;
    std::string _productId;
    int _required;
};

/// One product that is asked for, with its bar.
class ProductProgressModel : public IProductProgressWidgetModel, public Injectable {
public:
    // The bar is made by the derived class, which knows where the progress comes from. This class
    // only passes it on and adds the icon and the state.
    ProductProgressModel(std::string productId, std::shared_ptr<UI::IProgressBarLabelModel> bar)
        : _productId(std::move(productId)), _bar(std::move(bar)) {}
    void InjectDependencies(Injector& inject) override { inject(_productsService); }

    // Worked out at each call and not stored, so a row turns to COMPLETED without being rebuilt.
    eState State() const override { return IsCompleted() ? eState::COMPLETED : eState::IN_PROGRESS; }
    std::shared_ptr<Sprite> ProductIcon() const override { return _productsService->GetProductIcon(_productId); }
    std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const override { return _bar; }

protected:
    // The derived class decides, from the price area or the order that it holds. Do not call it
    // from this class's constructor, where the derived part does not exist yet.
    virtual bool IsCompleted() const = 0;

    // Protected because the price area row needs it to ask about its own requirement.
    const std::string _productId;

private:
    IProductsService* _productsService{};
    std::shared_ptr<UI::IProgressBarLabelModel> _bar;
};

class ProductProgressPriceAreaWidgetModel : public ProductProgressModel {
public:
    // The base is constructed before the members, so the bar gets its copy of area while the
    // parameter still holds it; only then is it moved into _area. Moving it already in the base's
    // arguments would leave _area null.
    ProductProgressPriceAreaWidgetModel(std::shared_ptr<Zandor::IPriceAreaModel> area,
                                        const Zandor::PriceAreaProductRequirement& requirement)
        : ProductProgressModel(requirement.ProductID,
                               std::make_shared<ProductProgressBarPriceAreaModel>(area, requirement)),
          _area(std::move(area)) {}

private:
    bool IsCompleted() const override { return _area->IsRequirementFulfilled(_productId); }

    std::shared_ptr<Zandor::IPriceAreaModel> _area;
};

class ProductProgressOrderWidgetModel : public ProductProgressModel {
public:
    // The bar copies the order before _order takes it over, for the same reason as in the price
    // area's row.
    ProductProgressOrderWidgetModel(OrderPointer order, const std::string& productId, int required)
        : ProductProgressModel(productId, std::make_shared<ProductProgressBarOrderModel>(order, productId, required)),
          _order(std::move(order)) {}

private:
    bool IsCompleted() const override { return _order->Model().IsCompleted(); }

    OrderPointer _order;
};

/// Finds its price area anew at every read, and nothing while there is none of that id.
class PriceAreaProductsWidgetModel : public IPriceAreaProductsWidgetModel, public Injectable {
public:
    // Any id is accepted here, even one without an area yet: the lookup happens in Products, so
    // the same model starts to list products once the area exists.
    explicit PriceAreaProductsWidgetModel(std::string priceAreaId) : _priceAreaId(std::move(priceAreaId)) {}
    void InjectDependencies(Injector& inject) override { inject(_container, _priceAreaSystem); }

    ProductProgressModels Products() const override {
        ProductProgressModels products;
        const auto area = _priceAreaSystem->Find(_priceAreaId);
        if (!area) return products;
        for (const auto& requirement : area->Model()->StaticModel()->Requirements()) {
            // Each row shares the area's model, so rows already handed out stay readable after the
            // area has left the system.
            products.push_back(_container->Create<ProductProgressPriceAreaWidgetModel>(area->Model(), requirement));
        }
        return products;
    }

private:
    Container* _container{};
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    std::string _priceAreaId;
};

/// Asks the orders service anew at every read.
class OrderProductsWidgetModel : public IOrderProductsWidgetModel, public Injectable {
public:
    // Holds just the id and no order, so it does not keep a finished order alive; the rows that it
    // returns do.
    explicit OrderProductsWidgetModel(std::string orderId) : _orderId(std::move(orderId)) {}
    void InjectDependencies(Injector& inject) override { inject(_ordersService); }
    ProductProgressModels Products() const override { return _ordersService->GetOrderProducts(_orderId); }

private:
    IOrdersService* _ordersService{};
    std::string _orderId;
};

class PriceAreaService : public IPriceAreaService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    std::shared_ptr<IPriceAreaProductsWidgetModel> GetPriceAreaProductsModel(const std::string& priceAreaId) override {
        // The id is not checked here. An unknown one shows up later, as an empty list from
        // Products.
        return _container->Create<PriceAreaProductsWidgetModel>(priceAreaId);
    }

private:
    Container* _container{};
};

class OrdersService : public IOrdersService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _ordersSystem); }

    // The model made here calls back into GetOrderProducts at each read, so both methods have to
    // agree on what the id means.
    std::shared_ptr<IOrderProductsWidgetModel> GetOrderProductsModel(const std::string& orderId) override {
        return _container->Create<OrderProductsWidgetModel>(orderId);
    }
    ProductProgressModels GetOrderProducts(const std::string& orderId) override {
        ProductProgressModels products;
        const OrderPointer order = _ordersSystem->Find(orderId);
        if (!order) return products;
        // Makes one row for each product of the order's static model, with the required amount
        // copied into its bar. What has been delivered is read from the order later.
        for (const auto& [id, required] : order->Model().StaticModel().OrderProducts) {
            products.push_back(_container->Create<ProductProgressOrderWidgetModel>(order, id, required));
        }
        return products;
    }

private:
    Container* _container{};
    IOrdersSystem* _ordersSystem{};
};

}  // namespace

// Must run before anything that has one of these three interfaces injected is created.
void WorldWidgetServicesInstaller::Install(Container& container) {
    container.Single<PriceAreaService, IPriceAreaService>();
    container.Single<DepositsService, IDepositsService>();
    container.Single<OrdersService, IOrdersService>();
}

}  // namespace Norvane::Kestro
