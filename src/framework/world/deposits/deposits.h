// The registry of deposits, and the transfers between them.
#pragma once

#include "framework/core/save/controllers_by_id.h"
#include "framework/world/deposits/deposit_controller.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class IFlyingProductsSystem;
class IProductsSystem;

class DepositAlreadyExistsException : public ZandorBaseException {
public:
    DepositAlreadyExistsException(std::string_view depositId, const std::shared_ptr<IDebugData>& debugData);
    std::string DepositId;
};

class DepositControllerNotInstalledException : public ZandorBaseException {
public:
    DepositControllerNotInstalledException(std::string_view mode, const std::shared_ptr<IDebugData>& debugData);
    std::string DepositId;
};

class TransferDepositDoesNotExistsException : public std::runtime_error {
public:
    explicit TransferDepositDoesNotExistsException(std::string_view depositId);
    std::string DepositId;
};

struct ZandorDepositsTransfer {
    std::string from, to, product;
    int amount = 0;
};

struct DepositSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    OrderedMap<std::string, DepositControllerPersistentData> entities;
};

using DepositsById = OrderedMap<std::string, std::shared_ptr<IDepositController>>;

class IDepositsSystem {
public:
    virtual ~IDepositsSystem() = default;
    virtual const DepositsById& Deposits() const = 0;
    virtual void Initialize() = 0;
    /// Makes the controller bound under `mode`, and gives it its saved amounts; `restored` tells whether there were
    /// any. Throws `DepositAlreadyExistsException` or `DepositControllerNotInstalledException`.
    virtual std::shared_ptr<IDepositController> Create(std::string_view id, std::string_view mode,
                                                       DepositControllerConfig config, bool* restored = nullptr) = 0;
    std::shared_ptr<IDepositController> Create(std::string_view id, EDepositType type, DepositControllerConfig config,
                                               bool* restored = nullptr) {
        return Create(id, EnumName(type), std::move(config), restored);
    }
    virtual std::shared_ptr<IDepositController> Find(std::string_view id) const = 0;
    /// False when its id is taken.
    virtual bool AddDeposit(std::shared_ptr<IDepositController> deposit) = 0;
    /// Disposes and forgets the deposit, if there is one. Units still flying to it land nowhere.
    virtual void Remove(std::string_view id) = 0;
    /// Queues the transfer if it is possible now. It reserves nothing, and is dropped if it is no longer possible when
    /// its turn comes.
    virtual bool Transfer(std::string_view source, std::string_view target, std::string_view product, int amount) = 0;
    /// Starts at most one transfer.
    virtual void Tick(float deltaTime) = 0;
    virtual void Dispose() = 0;
};

class IDepositPersistentService : public ISystemPersistenceService {};

class DepositsSystem : public IDepositsSystem,
                       public ControllersById<IDepositPersistentService, IDepositController,
                                              DepositSystemPersistentData, &DepositSystemPersistentData::entities>,
                       public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    const DepositsById& Deposits() const override { return _byId; }
    void Initialize() override { _productsPool->Initialize(); }
    using IDepositsSystem::Create;
    std::shared_ptr<IDepositController> Create(std::string_view id, std::string_view mode,
                                               DepositControllerConfig config, bool* restored = nullptr) override;
    std::shared_ptr<IDepositController> Find(std::string_view id) const override { return _byId.Get(id); }
    bool AddDeposit(std::shared_ptr<IDepositController> deposit) override;
    void Remove(std::string_view id) override;
    bool Transfer(std::string_view source, std::string_view target, std::string_view product, int amount) override;
    void Tick(float deltaTime) override;
    void Dispose() override;

    std::string PersistenceID() const override { return "deposits"; }
    /// No deposit holds less than nothing of a product.
    bool IsLoadable(const SystemPersistentData& data) const override;

private:
    using ControllersById::_byId;
    using ControllersById::SavedEntry;

    bool IsValid(const ZandorDepositsTransfer& transfer) const;
    void Start(const ZandorDepositsTransfer& transfer);
    void Land(const std::shared_ptr<IDepositController>& target, const std::string& product);

    IFlyingProductsSystem* _flyingProductsSystem{};
    IDepositsProductPool* _productsPool{};
    Container* _diContainer{};
    std::deque<ZandorDepositsTransfer> _pendingTransfers;
};

/// Idle units wait under the "PoolParent", when the scene binds one.
class DepositsProductPool : public IDepositsProductPool, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    void Initialize() override {}
    void Dispose() override { _idle.Clear(); }
    SceneObject& GetProductInstance(std::string_view id) override;
    void PoolProductInstance(std::string_view id, SceneObject& instance) override;

private:
    IProductsSystem* _productsSystem{};
    Ref<Transform> _poolParent;
    OrderedMap<std::string, std::deque<Ref<SceneObject>>> _idle;
};

/// Where a slot lies in a stack whose layers have `gridSize` slots.
Vec3 GridSlotPosition(Vec2 gridSize, Vec3 space, Vec3 offset, int slot);
/// Outlines the first two layers of such a stack, for this frame.
void DrawGridGizmos(const IDepositsVisualDataProvider& stack, Vec2 gridSize, Vec3 space);

/// Lays a stack out in layers of `_gridSize` slots.
class DepositVisualDataGridStack : public Component, public IDepositsVisualDataProvider {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void WhenLoaded() override;

    bool IsActive() const override { return GetObject().IsActiveInHierarchy(); }
    Transform& GetDepositTransform() const override { return GetTransform(); }
    Vec3 GetSlotLocalPosition(int slot) const override;
    Quat GetSlotLocalRotation(int slot) const override { return GetTransform().LocalRotation(); }

    /// Outlines the first two layers, for this frame.
    void DrawGizmos() const;

private:
    Vec2 _gridSize{1};
    Vec3 _space{0};
    Vec3 _offset{0};
};

struct DepositDomainInstaller {
    static void Install(Container& container);
};
struct DepositServicesInstaller {
    static void Install(Container& container);
};
using DepositUseCasesInstaller = BindsNothing;
struct DepositModuleInstaller {
    static void Install(Container& container);
};

void RegisterDepositsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
