// A deposit is a counted stack of products: a machine's tray, a pile of money, or what a character carries.
#pragma once

#include "framework/core/shared/shared.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class IDepositController;

/// Each name is the id under which that kind of controller is bound.
NAMED_ENUM(EDepositType, MULTIPLE_PRODUCT = 0, VARIABLE_ON_EMPTY = 1);

using ProductAmounts = OrderedMap<std::string, int>;

/// One unit that a stack shows.
struct DepositedProduct {
    std::string id;
    Ref<Transform> transform;
};

struct TransactionProduct {
    void Fields(FieldList& field) {
        field("productId", productId);
        field("amount", amount);
    }

    std::string productId;
    int amount = 0;
};

struct DepositControllerPersistentData {
    void Fields(FieldList& field) { field("products", products); }

    ProductAmounts products;
};

class IDepositEventsEmitter {
public:
    virtual ~IDepositEventsEmitter() = default;
    virtual void OnSubstract(IDepositController& deposit, std::string_view productId, int amount) = 0;
    virtual void OnAdd(IDepositController& deposit, std::string_view productId, int amount) = 0;
    virtual void OnMaxAmountUpdated(IDepositController& deposit, int capacity) = 0;
};

/// Where the units of a stack are shown.
class IDepositsVisualDataProvider {
public:
    virtual ~IDepositsVisualDataProvider() = default;
    virtual bool IsActive() const = 0;
    virtual Transform& GetDepositTransform() const = 0;
    virtual Vec3 GetSlotLocalPosition(int slot) const = 0;
    virtual Quat GetSlotLocalRotation(int slot) const = 0;

    /// Where flights leave from and head for: the slot's offset is neither turned nor scaled with the deposit.
    Vec3 GetSlotFlightPosition(int slot) const { return GetDepositTransform().Position() + GetSlotLocalPosition(slot); }
};

class IDepositsProductPool {
public:
    virtual ~IDepositsProductPool() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// The caller places and activates it.
    virtual SceneObject& GetProductInstance(std::string_view id) = 0;
    /// Also takes the instance away from its parent, which may be destroyed before it is needed again.
    virtual void PoolProductInstance(std::string_view id, SceneObject& instance) = 0;
};

struct DepositControllerConfig : ControllerConfig {
    Ref<IDepositEventsEmitter> listener;
    Ref<IDepositsVisualDataProvider> visualDataProvider;
    /// Filled in by the deposits system.
    IDepositsProductPool* productsPool{};
};

class IDepositController {
public:
    virtual ~IDepositController() = default;
    virtual const std::string& Id() const = 0;
    virtual const ProductAmounts& Amounts() const = 0;
    /// The units that are flying here.
    virtual const ProductAmounts& IncomingProducts() const = 0;
    virtual const std::vector<std::string>& AllowedProducts() const = 0;
    virtual Ref<IDepositsVisualDataProvider> VisualDataProvider() const = 0;
    virtual const DepositControllerConfig& Config() const = 0;
    virtual bool AllowAllProducts() const = 0;
    virtual bool IsFull() const = 0;
    virtual int MaxAmount() const = 0;
    virtual bool HasAmountLimit() const = 0;
    virtual const std::vector<DepositedProduct>& DepositedProducts() const = 0;

    virtual void Initialize(std::string_view id, const DepositControllerConfig& config) = 0;
    virtual void SetAllowAllProducts(bool allow) = 0;
    /// Only adds. False when one of them is locked, and so was left out.
    virtual bool SetAllowedProducts(const std::vector<std::string>& products) = 0;
    virtual bool AllowsProducts(const std::vector<std::string>& products) const = 0;
    virtual bool AllowsProduct(std::string_view product) const = 0;
    virtual bool CanSubstractAmount(std::string_view product, int amount) const = 0;
    /// Asks about room only, not whether the product is allowed.
    virtual bool CanAddAmount(std::string_view product, int amount) const = 0;
    virtual void LockProduct(std::string_view product) = 0;
    virtual void UnlockProduct(std::string_view product) = 0;
    /// Held and incoming units together.
    virtual int GetTotalAmount() const = 0;
    virtual int GetAmount(std::string_view product) const = 0;
    virtual int GetIncomingAmount(std::string_view product) const = 0;
    /// These go on after a refusal, and answer whether there was none.
    virtual bool AddAmounts(const std::vector<TransactionProduct>& products) = 0;
    virtual bool SubstractAmounts(const std::vector<TransactionProduct>& products) = 0;
    virtual void AddIncomingProducts(const std::vector<TransactionProduct>& products) = 0;
    virtual void SubstractIncomingProducts(const std::vector<TransactionProduct>& products) = 0;
    virtual bool AddAmount(std::string_view product, int amount) = 0;
    virtual bool SubstractAmount(std::string_view product, int amount) = 0;
    virtual void AddIncomingProduct(std::string_view product, int amount) = 0;
    virtual void SubstractIncomingProduct(std::string_view product, int amount) = 0;
    virtual void Dispose() = 0;
    /// 0 or less is no limit.
    virtual void SetMaxAmount(int amount) = 0;
    virtual DepositControllerPersistentData GeneratePersistentData() const = 0;
    virtual void Load(const DepositControllerPersistentData& data) = 0;
};

/// Everything but the choice of products.
class AbstractDepositController : public virtual IDepositController, public Injectable {
public:
    const std::string& Id() const override { return _id; }
    const ProductAmounts& Amounts() const override { return _amounts; }
    const ProductAmounts& IncomingProducts() const override { return _incomingProducts; }
    const std::vector<std::string>& AllowedProducts() const override { return _allowedProducts; }
    Ref<IDepositsVisualDataProvider> VisualDataProvider() const override { return _visualDataProvider; }
    const DepositControllerConfig& Config() const override { return _config; }
    bool AllowAllProducts() const override { return _allowAllProducts; }
    bool IsFull() const override { return HasAmountLimit() && GetTotalAmount() >= _maxAmount; }
    int MaxAmount() const override { return _maxAmount; }
    bool HasAmountLimit() const override { return _maxAmount > 0; }
    const std::vector<DepositedProduct>& DepositedProducts() const override { return _depositedProducts; }

    void Initialize(std::string_view id, const DepositControllerConfig& config) override;
    void SetAllowAllProducts(bool allow) override { _allowAllProducts = allow; }
    bool SetAllowedProducts(const std::vector<std::string>& products) override;
    bool AllowsProducts(const std::vector<std::string>& products) const override;
    bool CanSubstractAmount(std::string_view product, int amount) const override;
    bool CanAddAmount(std::string_view product, int amount) const override;
    void LockProduct(std::string_view product) override { _productsLocked.emplace(product); }
    void UnlockProduct(std::string_view product) override { _productsLocked.erase(std::string(product)); }
    int GetTotalAmount() const override;
    int GetAmount(std::string_view product) const override { return _amounts.Get(product); }
    int GetIncomingAmount(std::string_view product) const override { return _incomingProducts.Get(product); }
    bool AddAmounts(const std::vector<TransactionProduct>& products) override;
    bool SubstractAmounts(const std::vector<TransactionProduct>& products) override;
    void AddIncomingProducts(const std::vector<TransactionProduct>& products) override;
    void SubstractIncomingProducts(const std::vector<TransactionProduct>& products) override;
    bool AddAmount(std::string_view product, int amount) override;
    bool SubstractAmount(std::string_view product, int amount) override;
    void AddIncomingProduct(std::string_view product, int amount) override;
    void SubstractIncomingProduct(std::string_view product, int amount) override;
    void Dispose() override;
    void SetMaxAmount(int amount) override { _maxAmount = amount; }
    /// A unit on its way here has left where it came from already, so it is saved here.
    DepositControllerPersistentData GeneratePersistentData() const override;
    void Load(const DepositControllerPersistentData& data) override;

protected:
    bool IsListedOrAllAllowed(std::string_view product) const;
    void ShowUnit(std::string_view product);

    std::string _id;
    ProductAmounts _amounts, _incomingProducts;
    std::vector<std::string> _allowedProducts;
    bool _allowAllProducts = false;
    std::set<std::string> _productsLocked;
    std::vector<DepositedProduct> _depositedProducts;
    int _maxAmount = -1;
    DepositControllerConfig _config;
    Ref<IDepositEventsEmitter> _listener;
    Ref<IDepositsVisualDataProvider> _visualDataProvider;
    IDepositsProductPool* _productsPool{};

private:
    /// Refused for a locked product; adds it unless it is listed already.
    bool SetAllowedProduct(const std::string& product);
    void HideUnit(std::string_view product);
};

class MultipleProductDepositController : public AbstractDepositController {
public:
    bool AllowsProduct(std::string_view product) const override { return IsListedOrAllAllowed(product); }
};

/// Also takes one unit of any other product, while it is empty and nothing is on its way.
class VariableOnEmptyDepositController : public AbstractDepositController {
public:
    bool AllowsProduct(std::string_view product) const override;
};

}  // namespace Norvane::Zandor
