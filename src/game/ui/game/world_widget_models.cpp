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
class DepositProductsWidgetModel : public IDepositProductsWidgetModel, public Injectable {
public:
    explicit DepositProductsWidgetModel(const std::shared_ptr<Zandor::IDepositController>& deposit)
        : _deposit(deposit) {}
    void InjectDependencies(Injector& inject) override { inject(_container); }

    ProductWidgetModels Products() const override {
        ProductWidgetModels products;
        if (const auto deposit = _deposit.lock()) {
            for (const auto& id : deposit->AllowedProducts())
                products.push_back(_container->Create<ProductWidgetModel>(id, 0));
        }
        return products;
    }
    double CurrentAmount() const override { return _deposit.expired() ? 0 : _deposit.lock()->GetTotalAmount(); }
    double MaxAmount() const override { return _deposit.expired() ? 0 : _deposit.lock()->MaxAmount(); }

private:
    Container* _container{};
    std::weak_ptr<Zandor::IDepositController> _deposit;
};

class ProductAdWidgetModel : public IProductAdWidgetModel {
public:
    explicit ProductAdWidgetModel(std::shared_ptr<IDepositProductsWidgetModel> deposit)
        : _deposit(std::move(deposit)) {}

    std::shared_ptr<IProductWidgetModel> GetProductWidgetModel() const override {
        const ProductWidgetModels products = _deposit->Products();
        return products.empty() ? nullptr : products.front();
    }
    double Amount() const override { return _deposit->MaxAmount(); }

private:
    std::shared_ptr<IDepositProductsWidgetModel> _deposit;
};

class DepositsService : public IDepositsService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _depositsSystem, _charactersSystem); }

    std::shared_ptr<IDepositProductsWidgetModel> GetDepositInputModel(const std::string& depositId) override {
        return _container->Create<DepositProductsWidgetModel>(_depositsSystem->Find(depositId));
    }
    std::shared_ptr<IDepositProductsWidgetModel> GetDepositOutputModel(const std::string& depositId) override {
        return GetDepositInputModel(depositId);
    }
    std::shared_ptr<IProductAdWidgetModel> GetProductAdModel(
        const std::shared_ptr<Zandor::IDepositController>& deposit) override {
        return std::make_shared<ProductAdWidgetModel>(_container->Create<DepositProductsWidgetModel>(deposit));
    }
    ProductWidgetModels GetPlayerDepositProductsModels() override {
        ProductWidgetModels products;
        const auto players = _charactersSystem->GetCharactersByType(CharacterConstants::kTypePlayer);
        const auto deposit = players.empty() ? nullptr : _depositsSystem->Find(players.front()->Deposit()->Id());
        if (!deposit) return products;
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

/// One product that is asked for. It is its own bar's model.
class ProductProgressModel : public IProductProgressWidgetModel,
                             public UI::IProgressBarLabelModel,
                             public Injectable,
                             public std::enable_shared_from_this<ProductProgressModel> {
public:
    ProductProgressModel(std::string productId, double required)
        : _productId(std::move(productId)), _required(required) {}
    void InjectDependencies(Injector& inject) override { inject(_productsService); }

    eState State() const override { return IsCompleted() ? eState::COMPLETED : eState::IN_PROGRESS; }
    std::shared_ptr<Sprite> ProductIcon() const override { return _productsService->GetProductIcon(_productId); }
    std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const override {
        return std::const_pointer_cast<ProductProgressModel>(shared_from_this());
    }
    double MaxAmount() const override { return _required; }
    std::string NumberToTextMethod(double amount) const override {
        return NumberUtils::ToReadableValueNoDecimals(amount);
    }

protected:
    virtual bool IsCompleted() const = 0;

    const std::string _productId;

private:
    IProductsService* _productsService{};
    double _required;
};

class ProductProgressPriceAreaWidgetModel : public ProductProgressModel {
public:
    ProductProgressPriceAreaWidgetModel(std::shared_ptr<Zandor::IPriceAreaModel> area,
                                        const Zandor::PriceAreaProductRequirement& requirement)
        : ProductProgressModel(requirement.ProductID, requirement.TotalRequiredAmount), _area(std::move(area)) {}
    double CurrentAmount() const override { return MaxAmount() - _area->GetRemainigAmount(_productId); }

private:
    bool IsCompleted() const override { return _area->IsRequirementFulfilled(_productId); }

    std::shared_ptr<Zandor::IPriceAreaModel> _area;
};

/// Keeps its order, so that a card that is on its way out can still be drawn.
class ProductProgressOrderWidgetModel : public ProductProgressModel {
public:
    ProductProgressOrderWidgetModel(OrderPointer order, const std::string& productId, int required)
        : ProductProgressModel(productId, required), _order(std::move(order)) {}
    double CurrentAmount() const override { return _order->Model().ProductsCompleted().Get(_productId); }

private:
    bool IsCompleted() const override { return _order->Model().IsCompleted(); }

    OrderPointer _order;
};

/// Asks anew at every read.
class ProductProgressListModel : public IProductProgressListModel {
public:
    explicit ProductProgressListModel(std::function<ProductProgressModels()> list) : _list(std::move(list)) {}
    ProductProgressModels Products() const override { return _list(); }

private:
    std::function<ProductProgressModels()> _list;
};

class PriceAreaService : public IPriceAreaService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _priceAreaSystem); }
    std::shared_ptr<IProductProgressListModel> GetPriceAreaProductsModel(const std::string& priceAreaId) override {
        return std::make_shared<ProductProgressListModel>([this, priceAreaId] { return ProductsOf(priceAreaId); });
    }

private:
    ProductProgressModels ProductsOf(const std::string& priceAreaId) const {
        ProductProgressModels products;
        const auto area = _priceAreaSystem->Find(priceAreaId);
        if (!area) return products;
        for (const auto& requirement : area->Model()->StaticModel()->Requirements()) {
            products.push_back(_container->Create<ProductProgressPriceAreaWidgetModel>(area->Model(), requirement));
        }
        return products;
    }

    Container* _container{};
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
};

class OrdersService : public IOrdersService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _ordersSystem); }

    std::shared_ptr<IProductProgressListModel> GetOrderProductsModel(const std::string& orderId) override {
        return std::make_shared<ProductProgressListModel>([this, orderId] { return GetOrderProducts(orderId); });
    }
    ProductProgressModels GetOrderProducts(const std::string& orderId) override {
        ProductProgressModels products;
        const OrderPointer order = _ordersSystem->Find(orderId);
        if (!order) return products;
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

void WorldWidgetServicesInstaller::Install(Container& container) {
    container.Single<PriceAreaService, IPriceAreaService>();
    container.Single<DepositsService, IDepositsService>();
    container.Single<OrdersService, IOrdersService>();
}

}  // namespace Norvane::Kestro
