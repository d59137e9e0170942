/*
 * Keeps a deposit's counts and the pile of units that shows them, and answers where characters can
 * load and unload. Adding and taking follow one order: counts, then the stack, then the deposit's
 * own listener, then the module-wide emitter, so listeners see a finished change. That emitter
 * redraws the main menu's list when the deposit is the player's. The queries only read: they turn
 * a character's allowed deposit ids into controllers and filter or sort those.
 */
#include "game/shell/production/deposits.h"

#include "game/contracts/ui_system.h"
#include "game/shell/characters/characters.h"
#include "game/shell/production/deposit_behaviours.h"
#include "platform/di/layers.h"

namespace Norvane::Kestro {
namespace {

using Zandor::ICharacterController;
using Zandor::IDepositController;

/// Keeps the main menu's list of what the player carries up to date.
class KestroDepositsEventsEmitter : public IKestroDepositsEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_charactersSystem, _uiSystem); }

    void OnAdd(IDepositController& deposit, std::string_view, int) override { RefreshIfPlayers(deposit); }
    void OnSubstract(IDepositController& deposit, std::string_view, int) override { RefreshIfPlayers(deposit); }
    void OnMaxAmountUpdated(IDepositController&, int) override {}

private:
    void RefreshIfPlayers(const IDepositController& deposit) const {
        // Saved stacks are restored before there is a player.
        const auto players = _charactersSystem->GetCharactersByType(CharacterConstants::kTypePlayer);
        // The empty test must come first, since front() needs an element. Only the first player's
        // stack counts, matched by id.
        if (players.empty() || players.front()->Deposit()->Id() != deposit.Id()) return;
        // Without a main menu there is nothing to redraw, and the change is simply passed over.
        if (IMainMenuController* menu = _uiSystem->MainMenu()) menu->RefreshPlayerDepositWidget();
    }

    Zandor::ICharactersSystem* _charactersSystem{};
    IKestroUISystem* _uiSystem{};
};

}  // namespace

// Null both for an id without a deposit and for a deposit of another controller type, so callers
// must check.
DepositPointer FindKestroDeposit(const Zandor::IDepositsSystem& deposits, std::string_view id) {
    return std::dynamic_pointer_cast<IKestroDepositController>(deposits.Find(id));
}

// For callers that cannot go on without the deposit: where FindKestroDeposit gives null, this
// throws and names the object.
DepositPointer DepositOf(const Zandor::IDepositsSystem& deposits, const SceneObject& object) {
    auto deposit = FindKestroDeposit(deposits, object.RequireComponent<Zandor::IUniqueIdProvider>().GetUniqueId());
    if (!deposit) throw NullReferenceError(object.Path() + " has no deposit yet");
    return deposit;
}

// An insertion sort in place that keeps ties in their order; the pointers must not be null. Totals
// 5, 2, 5, 0 become 2, 5, 5, 0 and then 0, 2, 5, 5, with the first 5 still ahead of the second.
void SortEmptiestFirst(DepositList& deposits) {
    const auto total = [](const DepositPointer& deposit) { return deposit->GetTotalAmount(); };
    for (auto next = deposits.begin(); next != deposits.end(); ++next) {
        // upper_bound finds the place after all equal totals in the sorted front part, and the
        // rotation moves the element there.
        std::rotate(std::ranges::upper_bound(deposits.begin(), next, total(*next), {}, total), next, next + 1);
    }
}

void KestroDepositController::SetTagsAcceptedOnSensor(std::vector<std::string> forAdd,
                                                      std::vector<std::string> forSubstract) {
    _tagsForAdd = std::move(forAdd);
    _tagsForSubstract = std::move(forSubstract);
}

void KestroDepositController::SetItemScale(float scale) {
    _itemScale = scale;
    // Units on show keep their old scale until the next Restack, which then rebuilds the whole
    // pile.
    _layoutChanged = true;
}

bool KestroDepositController::CanAddAmount(std::string_view product, int amount) const {
    return AllowsProduct(product) && AbstractDepositController::CanAddAmount(product, amount);
}

// All or nothing: a refused amount changes no count and tells no listener.
bool KestroDepositController::AddAmount(std::string_view product, int amount) {
    if (!CanAddAmount(product, amount)) return false;
    ForceAddAmount(product, amount);
    return true;
}

// Skips the permission and capacity tests, so the total may end above the maximum. An amount of 0
// leaves the counts alone but still notifies.
void KestroDepositController::ForceAddAmount(std::string_view product, int amount) {
    const std::string id(product);  // the view may be of something that a listener removes
    if (amount > 0) _amounts[id] += amount;
    // A product already in the stack keeps its place, so its new units go in below products that
    // came later.
    if (std::ranges::count(_stackOrder, id) == 0) _stackOrder.push_back(id);
    Restack();
    if (_listener) _listener->OnAdd(*this, id, amount);
    _moduleEmitter->OnAdd(*this, id, amount);
}

bool KestroDepositController::SubstractAmount(std::string_view product, int amount) {
    if (!CanSubstractAmount(product, amount)) return false;
    // Copied before anything is erased, because the view may point into the very entry removed
    // below.
    const std::string id(product);
    if (amount > 0) _amounts.At(id) -= amount;
    // A product that runs out leaves both the counts and the order, so when it returns it goes on
    // top.
    if (GetAmount(id) == 0) {
        _amounts.Remove(id);
        std::erase(_stackOrder, id);
    }
    Restack();
    if (_listener) _listener->OnSubstract(*this, id, amount);
    _moduleEmitter->OnSubstract(*this, id, amount);
    return true;
}

void KestroDepositController::SubstractIncomingProduct(std::string_view product, int amount) {
    AbstractDepositController::SubstractIncomingProduct(product, amount);
    // Drops the entry at 0, so finished flights leave no empty ones behind.
    if (GetIncomingAmount(product) == 0) _incomingProducts.Remove(product);
}

// Units above a lowered maximum are not removed; the deposit just holds more than it allows.
void KestroDepositController::SetMaxAmount(int amount) {
    _maxAmount = amount;
    if (auto* layout = dynamic_cast<IDynamicDepositsVisualDataProvider*>(_visualDataProvider.Get())) {
        // The layout must know the capacity before the rebuild, as it may choose another grid by
        // it.
        layout->SetCapacity(amount);
        RefreshProductStack();
    }
    if (_listener) _listener->OnMaxAmountUpdated(*this, amount);
    _moduleEmitter->OnMaxAmountUpdated(*this, amount);
}

// The owner names the allowed products only after the deposit is created, so all are let in while
// the saved data is read. Afterwards the switch is off again, and the owner has to set its
// products anew.
void KestroDepositController::Load(const Zandor::DepositControllerPersistentData& data) {
    _allowAllProducts = true;
    _maxAmount = -1;
    AbstractDepositController::Load(data);
    _allowAllProducts = false;
}

void KestroDepositController::RefreshProductStack() {
    // Restack compares products, not positions, so without this mark units that are right by
    // product would stay at their old places.
    _layoutChanged = true;
    Restack();
}

// Leaves the bottom of the stack alone as far as it is right already: a pile of money has hundreds of units.
void KestroDepositController::Restack() {
    // Returns before the mark is cleared, so a layout change made too early is still pending once
    // pool and layout are there.
    if (!_productsPool || !_visualDataProvider) return;
    if (std::exchange(_layoutChanged, false)) TakeDownTo(0);
    std::size_t slot = 0;
    // Walks the wanted pile from the bottom. If A A B is shown and an A is added, slots 0 and 1
    // match, slot 2 holds B but needs A, so B comes down and A and then B are stacked.
    for (const std::string& product : _stackOrder) {
        for (int left = GetAmount(product); left > 0; --left, ++slot) {
            if (slot < _depositedProducts.size() && _depositedProducts[slot].id == product) continue;
            TakeDownTo(slot);
            StackUnit(product);
        }
    }
    // Removes what lies above the wanted pile: when the B of A A B is taken, the walk ends at slot
    // 2 and B comes down.
    TakeDownTo(slot);
}

void KestroDepositController::TakeDownTo(std::size_t units) {
    for (; _depositedProducts.size() > units; _depositedProducts.pop_back()) {
        // These names refer into the last entry, so it is popped only in the loop's step, after
        // its use; continue goes through that step too.
        const auto& [product, transform] = _depositedProducts.back();
        if (!transform) continue;
        transform->GetObject().SetActive(false);
        // Undoes the scale StackUnit gave, so the pool gets the instance back at normal size.
        transform->SetLocalScale(Vec3(1));
        _productsPool->PoolProductInstance(product, transform->GetObject());
    }
}

void KestroDepositController::StackUnit(const std::string& product) {
    ShowUnit(product);
    // Relies on ShowUnit having appended the new unit as the last entry.
    _depositedProducts.back().transform->SetLocalScale(Vec3(_itemScale));
}

// Keeps the order of the ids and leaves out those without a deposit, so the result can be shorter
// than the list.
DepositList DepositQueryUseCases::Find(const std::vector<std::string>& ids) const {
    DepositList deposits;
    for (const std::string& id : ids) {
        if (auto deposit = FindKestroDeposit(*_depositsSystem, id)) deposits.push_back(std::move(deposit));
    }
    return deposits;
}

DepositList DepositQueryUseCases::GetLoadingDeposits(const IKestroCharacterController& character) const {
    return Find(character.DepositsAllowed()->LoadingDeposits());
}

DepositList DepositQueryUseCases::GetUnloadingDeposits(const IKestroCharacterController& character) const {
    return Find(character.DepositsAllowed()->UnloadingDeposits());
}

// Products wanted by the emptiest deposits come first, each once. With 5 units in a deposit for A
// and B, and 1 in a deposit for B and C, the result is B, C, A. Full deposits are not left out.
std::vector<std::string> DepositQueryUseCases::GetDeliverableProducts(
    const IKestroCharacterController& character) const {
    DepositList deposits = GetUnloadingDeposits(character);
    SortEmptiestFirst(deposits);
    std::vector<std::string> products;
    for (const DepositPointer& deposit : deposits) {
        for (const std::string& product : deposit->AllowedProducts()) {
            if (std::ranges::count(products, product) == 0) products.push_back(product);
        }
    }
    return products;
}

DepositPointer DepositQueryUseCases::GetClosestDeposit(const DepositList& deposits, Vec3 position) const {
    // std::ranges::min must not be given an empty range.
    if (deposits.empty()) return nullptr;
    // min keeps the first of equals, so going through the list in reverse makes the last deposit
    // win a tie.
    return std::ranges::min(deposits | std::views::reverse, {}, [&](const DepositPointer& deposit) {
        return glm::distance(deposit->StackTransform().Position(), position);
    });
}

DepositList DepositQueryUseCases::GetListOfUnloadingValidDeposits(const IKestroCharacterController& character) const {
    DepositList deposits = GetUnloadingDeposits(character);
    std::erase_if(deposits, [&](const DepositPointer& deposit) {
        return deposit->IsFull() || !HasAnyProductForDeposit(*deposit, character);
    });
    return deposits;
}

// Goes by the deposit's list of allowed products, so an empty list gives false whatever the
// character carries.
bool DepositQueryUseCases::HasAnyProductForDeposit(const IDepositController& deposit,
                                                   const ICharacterController& character) const {
    return std::ranges::any_of(deposit.AllowedProducts(), [&](const std::string& product) {
        return character.Deposit()->GetProductAmount(product) > 0;
    });
}

// The first match in the character's own order wins, not the nearest or the fullest. Whether the
// character still has room is not asked here; CanLoadFromDeposit does that.
DepositPointer DepositQueryUseCases::GetLoadingValidDeposit(const IKestroCharacterController& character,
                                                            std::string_view targetProduct) const {
    if (!character.Deposit()->AllowsProduct(targetProduct)) return nullptr;
    for (const DepositPointer& deposit : GetLoadingDeposits(character)) {
        if (deposit->GetAmount(targetProduct) > 0) return deposit;
    }
    return nullptr;
}

// Asks for any stock at all, not for a product the character may carry.
bool DepositQueryUseCases::CanLoadFromDeposit(const IDepositController& deposit, const ICharacterController& character,
                                              Vec3 targetPosition) const {
    return !character.Deposit()->IsFull() && IsAt(character, targetPosition) && deposit.GetTotalAmount() > 0;
}

bool DepositQueryUseCases::CanUnloadInDepositSpot(const IDepositController& deposit,
                                                  const ICharacterController& character, Vec3 targetPosition) const {
    return IsAt(character, targetPosition) && !deposit.IsFull() && HasAnyProductForDeposit(deposit, character);
}

Vec3 DepositQueryUseCases::GetCharacterPosition(const ICharacterController& character) const {
    return character.GetPosition(Zandor::ICharacterPositions::CENTER);
}

bool DepositQueryUseCases::IsAt(const ICharacterController& character, Vec3 targetPosition) const {
    // Measured from the character's centre, with a distance of exactly kReach still counting as
    // there.
    return glm::distance(GetCharacterPosition(character), targetPosition) <= kReach;
}

void DepositsDomainInstaller::Install(Container& container) {
    // Transient, so each deposit gets a controller with its own counts. The key is also the
    // default _depositType of KestroDepositBehaviour.
    container.Transient<KestroDepositController, IDepositController>(KestroDepositController::kMode);
}

void DepositsServicesInstaller::Install(Container& container) {
    container.Single<KestroDepositsEventsEmitter, IKestroDepositsEventsEmitter>();
}

void DepositsUseCasesInstaller::Install(Container& container) {
    container.Single<DepositQueryUseCases>();
}

void DepositsModuleInstaller::Install(Container& container) {
    InstallLayers<DepositsDomainInstaller, DepositsServicesInstaller, DepositsUseCasesInstaller>(container);
}

void RegisterDepositsTypes(TypeRegistry& types) {
    types.Add<KestroDepositBehaviour, KestroDepositEventsEmitter, DepositStats, DynamicDepositVisualDataGridStack,
              SensorListenerToKestroGenericDeposit, SensorToDepositProductsVisibilityAdapter, CopyTransform,
              KestroCharacterDepositEventsListener, StackWords>();
}

}  // namespace Norvane::Kestro
