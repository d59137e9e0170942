// The components of a character's template: its root, its animations, its stack and its two sensors.
#pragma once

#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposit_controller.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Animator;
}

namespace Norvane::Zandor {

class CurrenciesUseCases;
class CurrencyOnItsWay;
class IPickupProductEventsEmitter;

/// Sits on the animator's object, and relays the animation event "Hit".
class CharacterAnimationEventsListener : public Component {
public:
    void Methods(MethodList& method) override;
    void SetProcessor(Ref<ICharacterFarmingProcessor> processor) { _characterFarmingProcessor = processor; }
    void Hit();

private:
    Ref<ICharacterFarmingProcessor> _characterFarmingProcessor;
};

/// Drives the state "Idle" and the parameters "Speed" and "IsCarrying".
class AnimationsBehaviour : public Component, public ICharacterAnimations {
public:
    void Fields(FieldList& field) override;

    void Initialize() override;
    void Dispose() override {}
    void SetAnimatorState(std::string_view animatorStateId) override;
    void SetIdle() override { SetAnimatorState("Idle"); }
    void SetSpeed(float speed) override;
    void SetIsCarrying(bool isCarrying) override { SetBool("IsCarrying", isCarrying); }
    void SetBool(std::string_view id, bool value) override;
    void SetTrigger(std::string_view id) override;

protected:
    Ref<CharacterAnimationEventsListener> _animationEventsListener;
    Ref<Animator> _animator;
};

/// Keeps the carrying animation in step with the stack.
class CharacterDepositEventsListener : public Component, public IDepositEventsEmitter {
public:
    void SetCharacter(Ref<ICharacterController> character) { _characterController = std::move(character); }

    void OnSubstract(IDepositController& deposit, std::string_view productId, int amount) override;
    void OnAdd(IDepositController& deposit, std::string_view productId, int amount) override;
    void OnMaxAmountUpdated(IDepositController& deposit, int capacity) override;

protected:
    virtual void OnAddInternal(IDepositController& deposit, std::string_view productId, int amount) {}
    virtual void OnSubstractInternal(IDepositController& deposit, std::string_view productId, int amount) {}
    virtual void OnMaxAmountUpdatedInternal(IDepositController& deposit, int capacity) {}

    Ref<ICharacterController> _characterController;

private:
    void SetCarrying(bool carrying);
};

/// A carried stack that forwards to a deposit of the deposits system, with the settings that the template gives it.
class CharacterDepositAdapterBase : public ICharacterDepositAdapter {
public:
    const std::string& Id() const override { return _id; }
    bool HasAnyProduct() const override { return Deposit().GetTotalAmount() > 0; }
    bool IsFull() const override { return Deposit().IsFull(); }
    void AddProduct(std::string_view product, int amount) override { Deposit().AddAmount(product, amount); }
    void AddOneProduct(std::string_view product) override { AddProduct(product, 1); }
    bool CanSpendProduct(std::string_view product, int amount) const override;
    bool AllowsProduct(std::string_view product) const override { return Deposit().AllowsProduct(product); }
    /// A product that stands for a currency never lands on the stack: it fits when `AcceptsCurrencies`.
    bool CanAddProduct(std::string_view product, int amount) const override;
    bool RemoveOneProduct(std::string_view product) override { return SubstractProduct(product, 1); }
    Vec3 GetFirstProductGlobalPosition(std::string_view product) const override;
    void SetMaxCapacity(int capacity) override;
    int GetProductAmount(std::string_view product) const override { return Deposit().GetAmount(product); }
    bool SubstractProduct(std::string_view product, int amount) override;
    void AddIncomingProducts(std::string_view product, int amount) override;
    void SubstractIncomingProduct(std::string_view product, int amount) override;

protected:
    /// Throws before `InitializeDeposit`.
    virtual IDepositController& Deposit() const = 0;
    virtual bool AcceptsCurrencies() const = 0;
    /// Gives the new deposit the allowed products and the capacity.
    void ApplySettings(IDepositController& deposit) const;

    std::vector<std::string> _allowedProducts;
    bool _allowAllProducts = false;
    bool _hasMaxAmount = true;
    int _maxAmount = 10;
    IDepositsSystem* _depositsSystem{};
    IProductsSystem* _productsSystem{};
    std::string _id;
};

/// The carried stack: the deposit "character_deposit_<character id>", laid out by the provider on the same object.
class CharacterDepositBehaviour : public Component, public CharacterDepositAdapterBase {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeDeposit(ICharacterController& character) override;

private:
    IDepositController& Deposit() const override { return Require(_depositController); }
    /// They take no room.
    bool AcceptsCurrencies() const override { return true; }

    EDepositType _depositType = EDepositType::MULTIPLE_PRODUCT;
    Ref<CharacterDepositEventsListener> _depositListener;
    std::shared_ptr<IDepositController> _depositController;
};

/// Tells the processor which spots are in range. An `ICharacterFarmingAvailability` beside it may rule types out.
class FarmingSpotSensorToCharacterAdapter : public Component, public ISensorEventsEmitter {
public:
    void Initialize(ICharacterController& character, Ref<ICharacterFarmingProcessor> processor);
    void OnTagEntered(ISensorDetectable& detectable) override;
    void OnTagExited(ISensorDetectable& detectable) override;

private:
    std::optional<std::string> FarmableSpotId(ISensorDetectable& detectable) const;

    Ref<ICharacterFarmingProcessor> _farmingProcessor;
    Ref<ICharacterFarmingAvailability> _farmingAvailability;
};

/// Takes each pickup in range that fits, and flies it to the character.
class PickupProductSensorToCharacterAdapter : public Component, public ISensorEventsEmitter {
public:
    void InjectDependencies(Injector& inject) override;
    void Initialize(ICharacterController& character) { _characterController = character; }
    void OnTagStayInside(ISensorDetectable& detectable) override;

protected:
    virtual bool CanPickProductInternal(std::string_view product) { return true; }

    Ref<ICharacterController> _characterController;

private:
    /// `onItsWay` is the share of a currency that it brings, counted by the saves until here; null for goods.
    void Receive(const std::string& product, int amount, CurrencyOnItsWay* onItsWay);

    IFlyingProductsSystem* _flyingProductsSystem{};
    IProductsSystem* _productsSystem{};
    CurrenciesUseCases* _currenciesSystem{};
    IPickupProductEventsEmitter* _pickupProductEventsEmitter{};
};

/// The root of a character's template, beside its collider, navigator, brain, animations and farming processor.
class CharacterControllerBehaviour : public Component,
                                     public ICharacterControllerResolver,
                                     public ICharacterGetPositions,
                                     public ICharacterSensorDetectable {
public:
    void Fields(FieldList& field) override;

    void InitializeCharacter(std::shared_ptr<ICharacterController> character, std::string_view id) override;
    Vec3 GetPositionFor(ICharacterPositions position) const override;
    using Component::GetTransform;
    /// Its own, whatever point is asked for.
    Transform& GetTransform(ICharacterPositions position) const override { return GetTransform(); }

    /// Throws `CharacterControllerNotFoundException` before `InitializeCharacter`.
    std::shared_ptr<ICharacterController> Character() const override;
    std::string GetTag() const override { return Character()->GetTag(); }
    SceneObject& GetSceneObject() const override { return GetObject(); }

private:
    Ref<FarmingSpotSensorToCharacterAdapter> _farmingSensorToCharacterAdapter;
    Ref<PickupProductSensorToCharacterAdapter> _pickupProductSensorToCharacterAdapter;
    Ref<Transform> _centerPoint, _carryPoint;
    std::shared_ptr<ICharacterController> _characterController;
};

/// A station that puts products straight onto a character's stack.
class ProductGiverBehaviour : public Component, public IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InitializeComponent() override {}
    void GiveProductToCharacter(ICharacterController& character);

private:
    std::string _productToGive;
    int _quantityToGive = 0;
    Ref<Transform> _givePos;
};

class SensorToProductGiverAdapter : public Component, public ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override { field("_productGiver", _productGiver); }
    void OnTagStayInside(ISensorDetectable& detectable) override;

private:
    Ref<ProductGiverBehaviour> _productGiver;
};

}  // namespace Norvane::Zandor
