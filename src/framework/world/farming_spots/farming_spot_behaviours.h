// The scene side of farming: the spot, what its events cause, its views, and the character who works it.
#pragma once

#include "framework/core/camera/pooled_fx.h"
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/world/characters/character_parts.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Animator;
}

namespace Norvane::Zandor {

class PickupProductUseCases;

NAMED_ENUM(eFarmingSpotType, TREE = 0, ROCK = 1);

/// Registers its object as a spot, and relays the spot's events to the view and the processor beside it.
class FarmingSpotBehaviour : public Component,
                             public IComponentInitializable,
                             public IFarmingSpotsEventsEmitter,
                             public IFarmingSpotSensorDetectable {
public:
    static constexpr std::string_view kTag = "FARMING_SPOT";

    void Fields(FieldList& field) override { field("_type", _type); }
    void InjectDependencies(Injector& inject) override { inject(_farmingSpotsSystem); }
    void InitializeComponent() override;

    FarmingSpotPointer GetFarmingSpotController() const override { return _controller; }
    SceneObject& GetSceneObject() const override { return GetObject(); }
    std::string GetTag() const override { return std::string(kTag); }

    void OnFarmingSpotDamaged(IFarmingSpotController& controller, float damage) override;
    void OnFarmingSpotBroken(IFarmingSpotController& controller, int breakConsequenceMultiplier) override;
    void OnFarmingSpotActivated(IFarmingSpotController& controller) override;
    void OnFarmingSpotDeactivated(IFarmingSpotController& controller) override;
    void OnFarmingDamageEnd(IFarmingSpotController& controller) override { RefreshView(controller.Model()); }

private:
    void RefreshView(const IFarmingSpotModel& model);

    std::string _type;
    IFarmingSpotsSystem* _farmingSpotsSystem{};
    Ref<IFarmingSpotVisual> _visual;
    Ref<IFarmingSpotBehaviourEventsProcessor> _eventsProcessor;
    FarmingSpotPointer _controller;
};

/// Drops pickups at each break, and brings the spot back after a countdown that is not saved.
class FarmingSpotBehaviourEventsProcessor : public Component,
                                            public IFarmingSpotBehaviourEventsProcessor,
                                            public ITimedJobEventsListener {
public:
    void Fields(FieldList& field) override { field("_timedJobPosition", _timedJobPosition); }
    void InjectDependencies(Injector& inject) override;

    void Initialize(IFarmingSpotController& controller) override { _controller = controller; }
    void OnFarmingSpotDamaged(IFarmingSpotController& controller, float damage) override {}
    void OnFarmingSpotBroken(IFarmingSpotController& controller, int breakConsequenceMultiplier) override;
    void OnFarmingSpotActivated(IFarmingSpotController& controller) override {}
    void OnFarmingSpotDeactivated(IFarmingSpotController& controller) override;

    void OnJobStarted(TimedJobController& job) override {}
    void OnJobProgress(TimedJobController& job) override {}
    void OnJobFinished(TimedJobController& job) override;

private:
    Ref<Transform> _timedJobPosition;
    ITimedJobsSystem* _timedJobsSystem{};
    PickupProductUseCases* _pickupProductUseCases{};
    Ref<IFarmingSpotController> _controller;
};

/// Shows the one of its `_pieces` whose index is the number of break points left.
class FarmingSpotVisual : public Component, public IFarmingSpotVisual, public IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_diContainer, _componentsSystem); }
    void InitializeComponent() override;

    Transform& GetTransform() const override { return Component::GetTransform(); }
    Transform& ProductSpawnTransform() const override;
    float SpawnRadius() const override { return _spawnRadius; }
    void RefreshState(int currentBreakPoints, float currentHealth, int totalBreakPoints, bool instantly) override;
    void PlayHitFX();

protected:
    virtual void RefreshOnNewPiece(int pieceIndex, float currentHealth, int totalBreakPoints, bool instantly);
    virtual void RefreshOnSamePiece(int pieceIndex, float currentHealth, int totalBreakPoints, bool instantly);
    /// The index is clamped to the list; null when that is empty.
    SceneObject* PieceAt(int pieceIndex) const;
    /// During a refresh: whether the spot has grown back.
    bool IsRevival(int pieceIndex) const { return _prevPieceIndex && *_prevPieceIndex < pieceIndex; }

    std::vector<Ref<SceneObject>> _pieces;
    std::optional<int> _prevPieceIndex;
    float _health = 0;

private:
    Ref<Transform> _productSpawnTransform;
    float _spawnRadius = 2;
    Ref<Transform> _parentHitFX, _templateHitFX;
    bool _playHitFXAlsoOnBreak = true;

    Container* _diContainer{};
    IComponentsSystem* _componentsSystem{};
    std::optional<PoolBehaviour<PooledFX>> _poolHitFXs;
};

/// One animator for the whole spot. Its states for resting, breaking and being hit end in the two-digit index of what
/// is shown; two default triggers stand in for the names that the graph lacks.
class FarmingSpotVisualAnimator : public FarmingSpotVisual {
public:
    void Fields(FieldList& field) override;

protected:
    void RefreshOnNewPiece(int pieceIndex, float currentHealth, int totalBreakPoints, bool instantly) override;
    void RefreshOnSamePiece(int pieceIndex, float currentHealth, int totalBreakPoints, bool instantly) override;

private:
    void TryState(std::string_view name, std::string_view lastFallback);
    void TryTrigger(std::string_view name, std::string_view lastFallback);

    Ref<Animator> _animator;
    std::string _hitDefaultTrigger = "Hit";
    std::string _toNextPieceDefaultTrigger = "ToNextPiece";
};

/// An animator on every piece, with the state "Idle", and "Hit" and "Revive" as triggers or states.
class FarmingSpotVisualAnimatorPerPiece : public FarmingSpotVisual {
protected:
    void RefreshOnNewPiece(int pieceIndex, float currentHealth, int totalBreakPoints, bool instantly) override;
    void RefreshOnSamePiece(int pieceIndex, float currentHealth, int totalBreakPoints, bool instantly) override;

private:
    Animator& AnimatorOf(int pieceIndex) const;
};

/// Sets the animator's "Farming_<tool>" once its character stands by an active spot, and deals damage at each "Hit".
class CharacterFarmingProcessor : public Component, public ICharacterFarmingProcessor {
public:
    void Fields(FieldList& field) override { field("_damage", _damage); }
    void InjectDependencies(Injector& inject) override { inject(_farmingSpotsSystem); }

    void Initialize(ICharacterController& character) override;
    void Dispose() override { _farmingSpotsNear.clear(); }
    void Tick(float deltaTime) override;
    void OnCharacterFarmingHit() override;
    void OnFarmingSpotAdded(std::string_view id) override;
    void OnFarmingSpotRemoved(std::string_view id) override;

protected:
    static bool LaunchSuccessRandom(float successProbability) { return successProbability >= GetRandom().Value(); }

private:
    IFarmingSpotController* FirstActiveSpot() const;
    void SetFarming(bool farming);

    float _damage = 5;
    IFarmingSpotsSystem* _farmingSpotsSystem{};
    Ref<ICharacterController> _character;
    std::vector<FarmingSpotPointer> _farmingSpotsNear;
    std::string _farmingTool;
    bool _isFarming = false;
};

}  // namespace Norvane::Zandor
