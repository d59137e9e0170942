// A character is a controller, and the exchangeable parts that the components of its template provide.
#pragma once

#include "framework/core/shared/shared.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class ICharacterController;

NAMED_ENUM(ICharacterPositions, CENTER = 0, CARRY_POSITION = 1);

class ICharacterNavigatorEventsEmitter {
public:
    virtual ~ICharacterNavigatorEventsEmitter() = default;
    virtual void OnStart() = 0;
    virtual void OnMoving(float speed, Vec3 direction) = 0;
    /// At the target, and turned to the final rotation. A cancelled move reports nothing.
    virtual void OnArrived() = 0;
};

class ICharacterNavigator {
public:
    virtual ~ICharacterNavigator() = default;
    /// 0 while the character stands.
    virtual float CurrentSpeed() const = 0;
    virtual float SpeedMultiplier() const = 0;
    virtual void Initialize(ICharacterNavigatorEventsEmitter& listener) = 0;
    virtual void Dispose() = 0;
    virtual void PlaceAt(Vec3 position, Quat rotation) = 0;
    /// Keeps the current rotation as the final one. The player's navigator takes a direction instead of a point.
    virtual void MoveTo(Vec3 targetPosition) = 0;
    virtual void MoveTo(Vec3 targetPosition, Quat targetRotation) = 0;
    virtual void CancelMove() = 0;
    virtual void SetSpeedMultiplier(float multiplier) = 0;
    virtual void ResetSpeedMultiplier() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void FixedTick(float deltaTime) = 0;
    virtual bool IsMoving() const = 0;
};

class ICharacterBrain {
public:
    virtual ~ICharacterBrain() = default;
    virtual void InitializeBrain(ICharacterController& character) = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void OnWalkCancelled() = 0;
    virtual void OnWalkCompleted() = 0;
    /// Before the navigator's own fixed step, so that what the brain asks of it holds from the first step of a frame.
    virtual void FixedTick(float) {}
};

class ICharacterAnimations {
public:
    virtual ~ICharacterAnimations() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void SetAnimatorState(std::string_view animatorStateId) = 0;
    virtual void SetIdle() = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void SetIsCarrying(bool isCarrying) = 0;
    virtual void SetBool(std::string_view id, bool value) = 0;
    virtual void SetTrigger(std::string_view id) = 0;
};

class ICharacterGetPositions {
public:
    virtual ~ICharacterGetPositions() = default;
    virtual Vec3 GetPositionFor(ICharacterPositions position) const = 0;
    virtual Transform& GetTransform(ICharacterPositions position) const = 0;
};

/// The products that a character carries.
class ICharacterDepositAdapter {
public:
    virtual ~ICharacterDepositAdapter() = default;
    /// The id of its deposit in the deposits system.
    virtual const std::string& Id() const = 0;
    /// Units still flying to the character count.
    virtual bool HasAnyProduct() const = 0;
    virtual bool IsFull() const = 0;
    virtual void AddProduct(std::string_view product, int amount) = 0;
    virtual void AddOneProduct(std::string_view product) = 0;
    virtual bool CanSpendProduct(std::string_view product, int amount) const = 0;
    virtual bool AllowsProduct(std::string_view product) const = 0;
    virtual bool CanAddProduct(std::string_view product, int amount) const = 0;
    virtual void InitializeDeposit(ICharacterController& character) = 0;
    virtual bool RemoveOneProduct(std::string_view product) = 0;
    virtual Vec3 GetFirstProductGlobalPosition(std::string_view product) const = 0;
    virtual void SetMaxCapacity(int capacity) = 0;
    virtual int GetProductAmount(std::string_view productID) const = 0;
    virtual bool SubstractProduct(std::string_view productID, int amount) = 0;
    virtual void AddIncomingProducts(std::string_view product, int amount) = 0;
    virtual void SubstractIncomingProduct(std::string_view product, int amount) = 0;
};

class ICharacterFarmingProcessor {
public:
    virtual ~ICharacterFarmingProcessor() = default;
    virtual void Initialize(ICharacterController& character) = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void OnCharacterFarmingHit() = 0;
    virtual void OnFarmingSpotAdded(std::string_view id) = 0;
    virtual void OnFarmingSpotRemoved(std::string_view id) = 0;
};

class ICharacterFarmingAvailability {
public:
    virtual ~ICharacterFarmingAvailability() = default;
    virtual void Initialize(ICharacterController& character) = 0;
    virtual bool CanFarm(std::string_view farmingSpotType) = 0;
};

/// The root component of a character: gathers the parts of its object and initialises the controller with them.
class ICharacterControllerResolver {
public:
    virtual ~ICharacterControllerResolver() = default;
    virtual void InitializeCharacter(std::shared_ptr<ICharacterController> character, std::string_view id) = 0;
};

class IInputBehaviour {
public:
    virtual ~IInputBehaviour() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// The wanted direction on the ground, as (x, z).
    virtual Vec2 GetInputMovement() = 0;
};

/// Any part may be absent.
struct CharacterControllerConfig : ControllerConfig {
    Ref<ICharacterNavigator> navigator;
    Ref<ICharacterBrain> brain;
    Ref<ICharacterGetPositions> positions;
    Ref<ICharacterAnimations> animations;
    Ref<ICharacterDepositAdapter> deposit;
    /// Set by a root component that leaves ticking and disposing it to the default controller.
    Ref<ICharacterFarmingProcessor> farmingProcessor;
};

/// True when the walk reached its target, false when it was cancelled.
using WalkCallback = std::function<void(bool)>;

class ICharacterController {
public:
    virtual ~ICharacterController() = default;
    virtual const std::string& Id() const = 0;
    virtual Ref<ICharacterNavigator> Navigator() const = 0;
    virtual Ref<ICharacterDepositAdapter> Deposit() const = 0;
    virtual Ref<ICharacterAnimations> Animations() const = 0;
    virtual void Initialize(std::string_view id, const CharacterControllerConfig& config) = 0;
    virtual void Dispose() = 0;
    /// The character's kind, such as "PLAYER".
    virtual const std::string& GetTag() const = 0;
    virtual void SetTag(std::string_view tag) = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void FixedTick(float deltaTime) = 0;
    /// Cancels the running walk first. The callback may be empty.
    virtual void WalkTo(Vec3 targetPosition, Quat targetRotation, WalkCallback onCompletedOrCanceled) = 0;
    virtual void CancelWalk() = 0;
    virtual Vec3 GetPosition(ICharacterPositions position) const = 0;
    virtual Transform& GetTransform(ICharacterPositions position) const = 0;
};

}  // namespace Norvane::Zandor
