// The components of the player's and the workers' templates.
#pragma once

#include "framework/world/characters/character_behaviours.h"
#include "game/shell/characters/characters.h"
#include "game/shell/production/deposits.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class IFarmingSpotsSystem;
class IListenersSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class KestroCharacterDepositEventsListener;

/// The root of a character: gathers its parts for the controller, and stands for it in sensors.
class KestroCharacterControllerBehaviour : public Component,
                                           public Zandor::ICharacterControllerResolver,
                                           public Zandor::ICharacterGetPositions,
                                           public Zandor::ICharacterSensorDetectable {
public:
    void Fields(FieldList& field) override;
    void InitializeCharacter(std::shared_ptr<Zandor::ICharacterController> character, std::string_view id) override;

    /// These two throw `CharacterControllerNotFoundException` before `InitializeCharacter`.
    std::shared_ptr<Zandor::ICharacterController> Character() const override { return GetCharacterController(); }
    std::shared_ptr<IKestroCharacterController> GetCharacterController() const;

    Vec3 GetPositionFor(Zandor::ICharacterPositions) const override { return GetTransform().Position(); }
    using Component::GetTransform;
    Transform& GetTransform(Zandor::ICharacterPositions) const override { return GetTransform(); }
    std::string GetTag() const override { return _controller ? _controller->GetTag() : std::string(); }
    SceneObject& GetSceneObject() const override { return GetObject(); }

private:
    Ref<Zandor::FarmingSpotSensorToCharacterAdapter> _farmingSensorAdapter;
    Ref<Zandor::PickupProductSensorToCharacterAdapter> _pickupSensorAdapter;
    std::string _templateId;
    std::shared_ptr<IKestroCharacterController> _controller;
};

/// Drives the parameters "Speed" and "FarmingSpeed", and shows the tool in the hand.
class KestroAnimationsBehaviour : public Component, public IKestroCharacterAnimations {
public:
    struct FarmingTool {
        void Fields(FieldList& field);

        std::string toolType;
        Ref<SceneObject> view, goldenView;
    };

    void Fields(FieldList& field) override;

    void Initialize() override;
    void Dispose() override {}
    void SetAnimatorState(std::string_view animatorStateId) override;
    void SetIdle() override { SetAnimatorState("Idle"); }
    void SetSpeed(float speed) override;
    void SetIsCarrying(bool) override {}
    void SetBool(std::string_view id, bool value) override;
    void SetTrigger(std::string_view id) override;
    void SetFarmingSpeed(float speed) override;
    void SetActiveTool(std::string_view toolType) override;
    void RemoveActiveTool() override;
    void RefreshGoldenTool(std::string_view toolType) override;

private:
    const FarmingTool* FindTool(std::string_view toolType) const;

    Ref<Zandor::CharacterAnimationEventsListener> _animationEventsListener;
    Ref<Animator> _animator;
    std::vector<FarmingTool> _tools;
    Ref<IKestroCharacterController> _character;
};

/// The carried stack, laid out by the provider on the same object.
class KestroCharacterDepositAdapter : public Component, public Zandor::CharacterDepositAdapterBase {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeDeposit(Zandor::ICharacterController& character) override;

    IKestroDepositController& DepositController() const { return Require(_stack); }

private:
    Zandor::IDepositController& Deposit() const override { return DepositController(); }
    bool AcceptsCurrencies() const override { return _acceptCurrencies; }

    std::string _depositType{KestroDepositController::kMode};
    bool _acceptCurrencies = false;
    Ref<KestroCharacterDepositEventsListener> _depositListener;
    float _itemScale = 0.65f;
    std::shared_ptr<IKestroDepositController> _stack;
};

/// Steers by the input component beside it, and gives the farming processor a second tick.
class KestroPlayerBrain : public Component, public Zandor::ICharacterBrain {
public:
    void InitializeBrain(Zandor::ICharacterController& character) override;
    void Dispose() override { _input->Dispose(); }
    void Tick(float deltaTime) override;
    /// The stick as it stands, at every step of the navigator: one let go stops the walk from the first step after,
    /// however long the frame.
    void FixedTick(float deltaTime) override;
    void OnWalkCancelled() override {}
    void OnWalkCompleted() override {}

private:
    void FollowTheStick();

    Ref<IKestroCharacterController> _character;
    Ref<Zandor::IInputBehaviour> _input;
};

/// Lists the deposits of built zones that accept the character's tag and something that it may carry.
class CharacterDepositsAllowedProvider : public Component,
                                         public Zandor::IComponentInitializable,
                                         public ICharacterDepositsAllowed,
                                         public ICharacterDepositsEventsListener {
public:
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override { RefreshDeposits(); }

    void Initialize(Zandor::ICharacterController& character) override;
    void Dispose() override;
    std::vector<std::string> LoadingDeposits() const override { return _loadingDeposits; }
    std::vector<std::string> UnloadingDeposits() const override { return _unloadingDeposits; }
    void RefreshDeposits() override;
    void OnDepositsChanged() override { RefreshDeposits(); }

private:
    bool IsUsable(const IKestroDepositController& deposit) const;

    Zandor::IDepositsSystem* _depositsSystem{};
    Zandor::IListenersSystem* _listenersSystem{};
    Zandor::IZonesSystem* _zonesSystem{};
    std::vector<std::string> _loadingDeposits, _unloadingDeposits;
    Ref<Zandor::ICharacterController> _character;
};

/// A character farms only the spots whose tool it has bought.
class CharacterFarmingAvailability : public Component, public Zandor::ICharacterFarmingAvailability {
public:
    void InjectDependencies(Injector& inject) override;
    void Initialize(Zandor::ICharacterController& character) override { _character = AsKestroCharacter(character); }
    bool CanFarm(std::string_view farmingSpotType) override;

private:
    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
    Ref<IKestroCharacterController> _character;
};

/// Leaves lying what the worker could deliver nowhere.
class PickupProductSensorToWorkerAdapter : public Zandor::PickupProductSensorToCharacterAdapter {
public:
    void InjectDependencies(Injector& inject) override;

private:
    bool CanPickProductInternal(std::string_view product) override;

    DepositQueryUseCases* _depositQueries{};
};

}  // namespace Norvane::Kestro
