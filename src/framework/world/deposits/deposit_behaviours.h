// Components that put a deposit into a scene, and trade with the characters who stay in its sensor.
#pragma once

#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/sensors/sensors.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

/// The fields, the deposit and the steps that the two deposit components share.
struct SceneDeposit {
    void Fields(FieldList& field);
    void InjectDependencies(Injector& inject);

    /// Whether the deposit that it made is still the system's.
    bool IsRegistered() const;
    /// Makes the deposit of the owner's object. True when the system gave it saved amounts.
    bool Create(const Component& owner);
    IDepositController& Controller() const { return Require(controller); }
    /// A unit that stands for a currency leaves at once, and arrives as that currency.
    void GiveOneUnit(const Component& owner, const std::string& product, ICharacterController& character);

    EDepositType depositType = EDepositType::MULTIPLE_PRODUCT;
    std::vector<std::string> allowedProducts;
    std::vector<TransactionProduct> initialAmounts;

    IDepositsSystem* depositsSystem{};
    IFlyingProductsSystem* flyingProductsSystem{};
    IProductsSystem* productsSystem{};
    CharacterTransactionsUseCases* characterTransactionsUseCases{};
    std::shared_ptr<IDepositController> controller;
};

/// Both trades go through the allowed products from the last, and stop at the first that is lacking.
class GenericDepositBehaviour : public Component, public IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { _deposit.InjectDependencies(inject); }
    void InitializeComponent() override;

    void AddOneProduct(std::string_view product, Vec3 from);
    void ProductArrived(std::string_view product) { _deposit.Controller().AddAmount(product, 1); }
    void OnCharacterAddToDeposit(ICharacterController& character);
    void OnCharacterSubstractsFromDeposit(ICharacterController& character);

private:
    SceneDeposit _deposit;
    bool _hasMaxAmount = false;
    int _maxAmount = 0;
};

struct DepositPersistentData : ComponentPersistentData {
    void Fields(FieldList& field) override;

    ProductAmounts products;
};

/// Hands its units to whoever stays. Its own record counts only when the deposits system has none for it.
class DepositCurrencyBehaviour : public PersistableBase {
public:
    void Fields(FieldList& field) override { _deposit.Fields(field); }
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    std::string ID() const override;
    bool ShouldSave() const override { return true; }
    std::shared_ptr<ComponentPersistentData> Save() override;

    void AddOneProduct(std::string_view product, Vec3 from);
    void ProductArrived(std::string_view product) { _deposit.Controller().AddAmount(product, 1); }
    void OnTagStayInside(ICharacterController& character);

private:
    SceneDeposit _deposit;
};

class SensorListenerToGenericDeposit : public Component, public ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void OnTagStayInside(ISensorDetectable& detectable) override;

private:
    std::vector<std::string> _tagsAcceptedForAdd;
    std::vector<std::string> _tagsAcceptedForSubstract;
    Ref<GenericDepositBehaviour> _genericDepositBehaviour;
};

class SensorListenerToDepositCurrency : public Component, public ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override { field("_depositCurrencyBehaviour", _depositCurrencyBehaviour); }
    void OnTagStayInside(ISensorDetectable& detectable) override;

private:
    Ref<DepositCurrencyBehaviour> _depositCurrencyBehaviour;
};

}  // namespace Norvane::Zandor
