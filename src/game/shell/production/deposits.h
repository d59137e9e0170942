// The game's deposit, which every tray, pile and carried stack is, and the workers' questions about deposits.
#pragma once

#include "framework/world/deposits/deposits.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class ICharacterController;
}

namespace Norvane::Kestro {

class IKestroCharacterController;

/// A layout that depends on the deposit's capacity.
class IDynamicDepositsVisualDataProvider : public Zandor::IDepositsVisualDataProvider {
public:
    virtual void SetCapacity(int capacity) = 0;
};

/// Hears of every deposit of the game.
class IKestroDepositsEventsEmitter : public Zandor::IDepositEventsEmitter {};

class IKestroDepositController : public virtual Zandor::IDepositController {
public:
    /// Empty for none.
    virtual const std::string& ZoneAssociated() const = 0;
    bool HasZoneAssociated() const { return !ZoneAssociated().empty(); }
    virtual void SetZoneAssociated(std::string_view zoneId) = 0;

    // The tags of the characters who fill it, and of those who empty it, by staying in its sensor.
    virtual const std::vector<std::string>& AcceptedTagsForAdd() const = 0;
    virtual const std::vector<std::string>& AcceptedTagsForSubstract() const = 0;
    virtual void SetTagsAcceptedOnSensor(std::vector<std::string> forAdd, std::vector<std::string> forSubstract) = 0;
    bool AcceptsTagForAdd(std::string_view tag) const { return std::ranges::count(AcceptedTagsForAdd(), tag) > 0; }
    bool AcceptsTagForSubstract(std::string_view tag) const {
        return std::ranges::count(AcceptedTagsForSubstract(), tag) > 0;
    }

    virtual float ItemScale() const = 0;
    /// Shows at the next change of the stack.
    virtual void SetItemScale(float scale) = 0;
    virtual void RefreshProductStack() = 0;
    /// Adds whatever the capacity and the allowed list say, for what must not be lost.
    virtual void ForceAddAmount(std::string_view product, int amount) = 0;

    Transform& StackTransform() const { return VisualDataProvider()->GetDepositTransform(); }
};

using DepositPointer = std::shared_ptr<IKestroDepositController>;
using DepositList = std::vector<DepositPointer>;

/// Null when there is no such deposit, or when it is one of the framework's own.
DepositPointer FindKestroDeposit(const Zandor::IDepositsSystem& deposits, std::string_view id);
/// The deposit with the unique id of that object. Throws `NullReferenceError` when it has not been created.
DepositPointer DepositOf(const Zandor::IDepositsSystem& deposits, const SceneObject& object);
/// Equal totals keep their order.
void SortEmptiestFirst(DepositList& deposits);

/// Stacks its units grouped by product, in the order in which the products first arrived. Its listeners may change it
/// while they are being told.
class KestroDepositController : public Zandor::AbstractDepositController, public IKestroDepositController {
public:
    static constexpr std::string_view kMode = "KESTRO";

    void InjectDependencies(Injector& inject) override { inject(_moduleEmitter); }

    const std::string& ZoneAssociated() const override { return _zoneAssociated; }
    void SetZoneAssociated(std::string_view zoneId) override { _zoneAssociated = zoneId; }
    const std::vector<std::string>& AcceptedTagsForAdd() const override { return _tagsForAdd; }
    const std::vector<std::string>& AcceptedTagsForSubstract() const override { return _tagsForSubstract; }
    void SetTagsAcceptedOnSensor(std::vector<std::string> forAdd, std::vector<std::string> forSubstract) override;
    float ItemScale() const override { return _itemScale; }
    void SetItemScale(float scale) override;
    void RefreshProductStack() override;
    void ForceAddAmount(std::string_view product, int amount) override;

    bool AllowsProduct(std::string_view product) const override { return IsListedOrAllAllowed(product); }
    /// Also asks whether the product is allowed.
    bool CanAddAmount(std::string_view product, int amount) const override;
    bool AddAmount(std::string_view product, int amount) override;
    bool SubstractAmount(std::string_view product, int amount) override;
    void SubstractIncomingProduct(std::string_view product, int amount) override;
    /// Keeps the units that no longer fit.
    void SetMaxAmount(int amount) override;
    /// Restores every unit, and leaves the deposit without a limit and allowing only its list.
    void Load(const Zandor::DepositControllerPersistentData& data) override;

private:
    void Restack();
    void TakeDownTo(std::size_t units);
    void StackUnit(const std::string& product);

    IKestroDepositsEventsEmitter* _moduleEmitter{};
    std::vector<std::string> _stackOrder;
    std::vector<std::string> _tagsForAdd, _tagsForSubstract;
    std::string _zoneAssociated;
    float _itemScale = 1;
    bool _layoutChanged = false;
};

/// Where a worker can load and unload.
class DepositQueryUseCases : public Injectable {
public:
    /// How near to its target a character must stand.
    static constexpr float kReach = 0.5f;

    void InjectDependencies(Injector& inject) override { inject(_depositsSystem); }

    DepositList Find(const std::vector<std::string>& ids) const;
    DepositList GetLoadingDeposits(const IKestroCharacterController& character) const;
    DepositList GetUnloadingDeposits(const IKestroCharacterController& character) const;
    /// What the character's unloading deposits list, each product once, those of the emptiest deposit first.
    std::vector<std::string> GetDeliverableProducts(const IKestroCharacterController& character) const;

    /// The later of two equally near; null for an empty list.
    DepositPointer GetClosestDeposit(const DepositList& deposits, Vec3 position) const;
    DepositList GetListOfUnloadingValidDeposits(const IKestroCharacterController& character) const;
    /// Looks only at the allowed list, not at `AllowAllProducts`.
    bool HasAnyProductForDeposit(const Zandor::IDepositController& deposit,
                                 const Zandor::ICharacterController& character) const;
    DepositPointer GetLoadingValidDeposit(const IKestroCharacterController& character,
                                          std::string_view targetProduct) const;
    bool CanLoadFromDeposit(const Zandor::IDepositController& deposit, const Zandor::ICharacterController& character,
                            Vec3 targetPosition) const;
    bool CanUnloadInDepositSpot(const Zandor::IDepositController& deposit,
                                const Zandor::ICharacterController& character, Vec3 targetPosition) const;
    Vec3 GetCharacterPosition(const Zandor::ICharacterController& character) const;
    bool IsAt(const Zandor::ICharacterController& character, Vec3 targetPosition) const;

private:
    Zandor::IDepositsSystem* _depositsSystem{};
};

struct DepositsDomainInstaller {
    static void Install(Container& container);
};
struct DepositsServicesInstaller {
    static void Install(Container& container);
};
struct DepositsUseCasesInstaller {
    static void Install(Container& container);
};
/// The deposits system and its product pool come from the framework's deposit module.
struct DepositsModuleInstaller {
    static void Install(Container& container);
};

void RegisterDepositsTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
