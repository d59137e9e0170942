/*
 * Owns the registered deposits, moves units between them, and supplies the pooled instances and
 * grid positions that show them. Transfer only queues a request; Tick tests it again and starts
 * it, and Land books each unit when its flight ends. Between start and landing a unit counts as
 * incoming at the target, so that its room stays taken. The same slot positions serve shown units,
 * flights and the debug drawing.
 */
#include "framework/world/deposits/deposits.h"

#include "framework/world/deposits/deposit_behaviours.h"
#include "framework/world/flying_products/flying_products.h"
#include "platform/render/model_renderer.h"

namespace Norvane::Zandor {
namespace {

void DrawWireBox(Vec3 center, Vec3 size) {
    // Bits 0, 1 and 2 choose the side on x, y and z: 5 gives (0.5, -0.5, 0.5) times the size from
    // the centre.
    const auto corner = [&](int bits) { return center + size * (Vec3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f); };
    for (int bits = 0; bits < 8; ++bits) {
        for (const int axis : {1, 2, 4}) {
            // Drawn only from the corner where the axis bit is clear, so each of the 12 edges is
            // drawn once.
            if (!(bits & axis)) DrawDebugLine(corner(bits), corner(bits | axis));
        }
    }
}

}  // namespace

DepositAlreadyExistsException::DepositAlreadyExistsException(std::string_view depositId,
                                                             const std::shared_ptr<IDebugData>& debugData)
    : ZandorBaseException(fmt::format("Trying to create deposit with id {} that already exists", depositId), debugData),
      DepositId(depositId) {}

DepositControllerNotInstalledException::DepositControllerNotInstalledException(
    std::string_view mode, const std::shared_ptr<IDebugData>& debugData)
    : ZandorBaseException(fmt::format("Deposit with id {} not installed", mode), debugData), DepositId(mode) {}

TransferDepositDoesNotExistsException::TransferDepositDoesNotExistsException(std::string_view depositId)
    : std::runtime_error(fmt::format("Trying to transfer from/to deposit with id {} that does not exist", depositId)),
      DepositId(depositId) {}

void DepositSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("entities", entities);
}

void DepositsSystem::InjectDependencies(Injector& inject) {
    inject(_flyingProductsSystem, _productsPool, _diContainer);
}

std::shared_ptr<IDepositController> DepositsSystem::Create(std::string_view id, std::string_view mode,
                                                           DepositControllerConfig config, bool* restored) {
    if (const auto existing = Find(id)) throw DepositAlreadyExistsException(id, existing->Config().DebugData);
    config.productsPool = _productsPool;

    const auto deposit = _diContainer->TryResolveShared<IDepositController>(mode);
    // Thrown before the deposit is registered, so a failed Create leaves the id free.
    if (!deposit) throw DepositControllerNotInstalledException(mode, config.DebugData);
    _byId.Add(id, deposit);
    deposit->Initialize(id, config);

    // Loading must follow Initialize, which clears the amounts. An entry counts as restored even
    // if it holds no units, so the caller does not hand out initial amounts again.
    const auto* saved = SavedEntry(id);
    if (saved) deposit->Load(*saved);
    if (restored) *restored = saved != nullptr;
    return deposit;
}

// Takes the controller as it is, without Initialize or a look at saved amounts. A taken id gives
// false here, where Create throws.
bool DepositsSystem::AddDeposit(std::shared_ptr<IDepositController> deposit) {
    if (_byId.Contains(Require(deposit).Id())) return false;
    _byId.Add(deposit->Id(), deposit);
    return true;
}

void DepositsSystem::Remove(std::string_view id) {
    // This pointer keeps the deposit alive after it leaves the map, so that it can still be
    // disposed.
    const auto deposit = Find(id);
    if (!deposit) return;
    _byId.Remove(id);
    deposit->Dispose();
}

// True means queued, not moved: the transfer can still be dropped when its turn comes.
bool DepositsSystem::Transfer(std::string_view source, std::string_view target, std::string_view product, int amount) {
    ZandorDepositsTransfer transfer{std::string(source), std::string(target), std::string(product), amount};
    if (!IsValid(transfer)) return false;
    _pendingTransfers.push_back(std::move(transfer));
    return true;
}

bool DepositsSystem::IsValid(const ZandorDepositsTransfer& transfer) const {
    const auto& [from, to, product, amount] = transfer;
    const auto source = Find(from), target = Find(to);
    return amount > 0 && source && target && source->AllowsProduct(product) &&
           source->CanSubstractAmount(product, amount) && target->AllowsProduct(product) &&
           target->CanAddAmount(product, amount);
}

void DepositsSystem::Tick(float) {
    // Starts at most one transfer per tick and drops invalid ones on the way. With one invalid and
    // two valid requests queued, this tick drops the first and starts the second; the third waits.
    // The new test is needed because earlier transfers may have used up the units or the room.
    while (!_pendingTransfers.empty()) {
        const ZandorDepositsTransfer transfer = std::move(_pendingTransfers.front());
        // Taken off the queue before it starts, so a listener called by Start can queue another
        // transfer.
        _pendingTransfers.pop_front();
        if (IsValid(transfer)) return Start(transfer);
    }
}

void DepositsSystem::Start(const ZandorDepositsTransfer& transfer) {
    const std::string& product = transfer.product;
    const auto source = Find(transfer.from), target = Find(transfer.to);
    const Ref<IDepositsVisualDataProvider> sourceVisual = source->VisualDataProvider();
    const Ref<IDepositsVisualDataProvider> targetVisual = target->VisualDataProvider();
    if (!sourceVisual || !targetVisual) {
        // With no stack to fly from or to, the units move at once.
        source->SubstractAmount(product, transfer.amount);
        target->AddAmount(product, transfer.amount);
        return;
    }
    const IDepositsVisualDataProvider& sourceStack = *sourceVisual;
    const IDepositsVisualDataProvider& targetStack = *targetVisual;

    // While locked, the product is refused by SetAllowedProducts; Land unlocks it.
    target->LockProduct(product);
    source->SubstractAmount(product, transfer.amount);
    // The weak pointer keeps a flight from holding a removed deposit alive. The product is
    // captured as a copy, since the transfer is gone by the time the unit lands.
    const auto land = [this, product, weakTarget = std::weak_ptr(target)](FlyingProduct&) {
        Land(weakTarget.lock(), product);
    };
    // Units leave from the top and arrive from the bottom up. For 2 units from a stack of 5 to one
    // of 2, with nothing incoming, 3 remain at the source: the first flies from slot 4 to slot 2,
    // the next from 3 to 3. The target slot must be read before the unit is added as incoming, or
    // it would be one too high.
    for (int stillToLeave = transfer.amount - 1; stillToLeave >= 0; --stillToLeave) {
        const int sourceSlot = source->GetAmount(product) + stillToLeave;
        const int targetSlot = target->GetAmount(product) + target->GetIncomingAmount(product);
        target->AddIncomingProduct(product, 1);
        _flyingProductsSystem->DoLaunch(product, sourceStack.GetSlotFlightPosition(sourceSlot),
                                        targetStack.GetDepositTransform(), 0,
                                        targetStack.GetSlotLocalPosition(targetSlot), Guarded(this, land));
    }
}

void DepositsSystem::Land(const std::shared_ptr<IDepositController>& target, const std::string& product) {
    // Compares pointers, so a deposit made anew under the same id does not receive a unit sent to
    // the old one.
    if (!target || Find(target->Id()) != target) return;
    // The unit must stop being incoming before it is added. With a limit of 10, 9 held and 1
    // incoming, there is no room until the incoming unit is taken off.
    target->SubstractIncomingProduct(product, 1);
    target->AddAmount(product, 1);
    target->UnlockProduct(product);
}

void DepositsSystem::Dispose() {
    for (const auto& deposit : _byId.Values()) deposit->Dispose();
    _byId.Clear();
    _pendingTransfers.clear();
    // Comes last, after the deposits have let go of the pool.
    _productsPool->Dispose();
}

bool DepositsSystem::IsLoadable(const SystemPersistentData& data) const {
    return IsLoadableAs<DepositSystemPersistentData>(data, [](const DepositSystemPersistentData& record) {
        // One deposit with a negative amount makes the whole record unloadable.
        return std::ranges::all_of(record.entities.Values(), [](const DepositControllerPersistentData& deposit) {
            return HasNoNegativeValue(deposit.products);
        });
    });
}

void DepositsProductPool::InjectDependencies(Injector& inject) {
    inject(_productsSystem);
    inject.OptionalById("PoolParent", _poolParent);
}

SceneObject& DepositsProductPool::GetProductInstance(std::string_view id) {
    for (auto& idle = _idle[id]; !idle.empty();) {
        SceneObject* instance = idle.front().Get();
        idle.pop_front();
        // An idle instance may have been destroyed meanwhile; its entry is dropped and the next
        // one tried.
        if (instance) return *instance;
    }
    return Instantiate(_productsSystem->GetProduct(id).GetTemplate3d()->GetObject());
}

void DepositsProductPool::PoolProductInstance(std::string_view id, SceneObject& instance) {
    instance.GetTransform().SetParent(_poolParent.Get(), false);
    _idle[id].emplace_back(instance);
}

void DepositVisualDataGridStack::Fields(FieldList& field) {
    field("_gridSize", _gridSize);
    field("_space", _space);
    field("_offset", _offset);
}

void DepositVisualDataGridStack::Methods(MethodList& method) {
    method("DrawGizmos", [this] { DrawGizmos(); });
}

void DepositVisualDataGridStack::WhenLoaded() {
    // GridSlotPosition divides by the product of both sizes cut to whole numbers, so a size below
    // 1 would make it divide by zero.
    if (_gridSize.x < 1 || _gridSize.y < 1) throw ContentError("\"_gridSize\" must be at least 1 in both directions");
}

// Fills a layer along z, then x, before going up. For a 3 by 2 grid with space 1 and no offset,
// slot 7 is in layer 1 at place 1: x is 0 - 0.5, y is 1 and z is 1 + 0.25. Slots start at 0.
Vec3 GridSlotPosition(Vec2 gridSize, Vec3 space, Vec3 offset, int slot) {
    const int width = static_cast<int>(gridSize.x), depth = static_cast<int>(gridSize.y);
    const int layer = slot / (width * depth), inLayer = slot % (width * depth);
    // Stacks are authored around these quarter spans, which do not centre the grid.
    const Vec3 cell(inLayer / width - (width - 1) * 0.25f, layer, inLayer % width + (depth - 1) * 0.25f);
    return offset + space * cell;
}

void DrawGridGizmos(const IDepositsVisualDataProvider& stack, Vec2 gridSize, Vec3 space) {
    // Two full layers, 12 boxes for a 3 by 2 grid, so that the height step shows as well.
    const int slots = 2 * static_cast<int>(gridSize.x) * static_cast<int>(gridSize.y);
    for (int slot = 0; slot < slots; ++slot) DrawWireBox(stack.GetSlotFlightPosition(slot), space * 0.9f);
}

Vec3 DepositVisualDataGridStack::GetSlotLocalPosition(int slot) const {
    return GridSlotPosition(_gridSize, _space, _offset, slot);
}

void DepositVisualDataGridStack::DrawGizmos() const {
    DrawGridGizmos(*this, _gridSize, _space);
}

void DepositDomainInstaller::Install(Container& container) {
    container.Single<DepositsSystem, IDepositsSystem, IDepositPersistentService>();
    // Transient because each deposit needs a controller of its own, which Create initializes. The
    // ids must match the names in EDepositType, or Create finds no controller for that type.
    container.Transient<MultipleProductDepositController, IDepositController>("MULTIPLE_PRODUCT");
    container.Transient<VariableOnEmptyDepositController, IDepositController>("VARIABLE_ON_EMPTY");
}

void DepositServicesInstaller::Install(Container& container) {
    // One pool serves the deposits that the system creates, so an instance given back by one can
    // be shown by another.
    container.Single<DepositsProductPool, IDepositsProductPool>();
}

void DepositModuleInstaller::Install(Container& container) {
    InstallLayers<DepositDomainInstaller, DepositServicesInstaller, DepositUseCasesInstaller>(container);
}

void RegisterDepositsTypes(TypeRegistry& types) {
    types.Add<DepositVisualDataGridStack, GenericDepositBehaviour, DepositCurrencyBehaviour,
              SensorListenerToGenericDeposit, SensorListenerToDepositCurrency>();
    types.AddTagged<DepositSystemPersistentData>();
    types.AddTagged<DepositPersistentData>();
}

}  // namespace Norvane::Zandor
