// The game's side of farming spots: their definitions, and what a spot in a city shows and yields.
#pragma once

#include "framework/core/components/listeners_system.h"
#include "framework/core/consequences/consequences.h"
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class VipAreaBehaviour;
}

namespace Norvane::Kestro {

class KestroGameStaticModel;
class KestroPickupProductsUseCases;

class FarmingSpotsRepository : public Zandor::IFarmingSpotsRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    /// Null, with an error in the log, when there is no such row.
    Zandor::FarmingSpotStaticModelPointer CreateStaticModel(std::string_view id) override;
    std::vector<Zandor::FarmingSpotStaticModelPointer> GetAllStaticModels() override;

private:
    KestroGameStaticModel* _gameStaticModel{};
};

/// A spot that shows one of the visuals below it, drawn anew whenever it comes back. Exhausting it runs the
/// consequences of its object.
class FarmingSpotGroupBehaviour : public Component,
                                  public Zandor::IComponentInitializable,
                                  public Zandor::IFarmingSpotsEventsEmitter,
                                  public Zandor::IFarmingSpotSensorDetectable {
public:
    static constexpr std::string_view kTag = "FARMING_SPOT";

    void Fields(FieldList& field) override { field("_type", _type); }
    void InjectDependencies(Injector& inject) override { inject(_farmingSpotsSystem, _consequenceRunner); }
    void InitializeComponent() override;
    void InitializeRandomVisual();

    Zandor::FarmingSpotPointer GetFarmingSpotController() const override { return _controller; }
    SceneObject& GetSceneObject() const override { return GetObject(); }
    std::string GetTag() const override { return std::string(kTag); }

    void OnFarmingSpotDamaged(Zandor::IFarmingSpotController& spot, float damage) override;
    void OnFarmingSpotBroken(Zandor::IFarmingSpotController& spot, int multiplier) override;
    void OnFarmingSpotActivated(Zandor::IFarmingSpotController& spot) override;
    void OnFarmingSpotDeactivated(Zandor::IFarmingSpotController& spot) override;
    void OnFarmingDamageEnd(Zandor::IFarmingSpotController& spot) override { Redraw(spot.Model()); }

protected:
    Ref<Zandor::IFarmingSpotVisual> _currentVisual;

private:
    void Redraw(const Zandor::IFarmingSpotModel& model);

    std::string _type;
    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
    std::shared_ptr<Zandor::IConsequenceRunner> _consequenceRunner;
    std::vector<Ref<Zandor::IFarmingSpotVisual>> _visuals;
    Ref<Zandor::IFarmingSpotBehaviourEventsProcessor> _eventsProcessor;
    Zandor::FarmingSpotPointer _controller;
};

/// Reveals a VIP in its place while it is exhausted.
class FarmingSpotVipBehaviour : public FarmingSpotGroupBehaviour {
public:
    void Fields(FieldList& field) override;
    void InitializeComponent() override;
    void OnFarmingSpotActivated(Zandor::IFarmingSpotController& spot) override;
    void OnFarmingSpotDeactivated(Zandor::IFarmingSpotController& spot) override;

private:
    Ref<Zandor::VipAreaBehaviour> _vipArea;
};

/// A further collider by which sensors find a spot.
class FarmingSpotSensorDetectable : public Component, public Zandor::IFarmingSpotSensorDetectable {
public:
    void Fields(FieldList& field) override { field("_group", _group); }

    Zandor::FarmingSpotPointer GetFarmingSpotController() const override { return _group->GetFarmingSpotController(); }
    SceneObject& GetSceneObject() const override { return GetObject(); }
    std::string GetTag() const override { return std::string(FarmingSpotGroupBehaviour::kTag); }

private:
    Ref<FarmingSpotGroupBehaviour> _group;
};

/// Launches a spot's pickups, and brings it back after a cooldown that lasts across saves and the time away.
class KestroFarmingSpotBehaviourEventsProcessor : public Component,
                                                  public Zandor::IFarmingSpotBehaviourEventsProcessor,
                                                  public Zandor::ITimedJobEventsListener,
                                                  public Zandor::IFarmingSpotCooldownProvider {
public:
    static constexpr std::string_view kCooldownTimeJobVisual = "COOLDOWN";

    void Fields(FieldList& field) override { field("_timedJobPosition", _timedJobPosition); }
    void InjectDependencies(Injector& inject) override;
    void WhenDestroyed() override;

    void Initialize(Zandor::IFarmingSpotController& spot) override;
    void OnFarmingSpotDamaged(Zandor::IFarmingSpotController&, float) override {}
    void OnFarmingSpotBroken(Zandor::IFarmingSpotController& spot, int multiplier) override;
    void OnFarmingSpotActivated(Zandor::IFarmingSpotController&) override {}
    void OnFarmingSpotDeactivated(Zandor::IFarmingSpotController& spot) override;

    /// -1 while no cooldown runs.
    float TimeElapsed() const override { return _timedJob ? _timedJob->model.timeElapsed : -1; }
    void SimulateOffline(float timeAway) override;

    void OnJobStarted(Zandor::TimedJobController&) override {}
    void OnJobProgress(Zandor::TimedJobController&) override {}
    void OnJobFinished(Zandor::TimedJobController& job) override;

private:
    void SetTimeElapsed(float timeElapsed);
    void TryGiveFinalProductReward();
    void Launch(std::string_view product, int amount);

    Ref<Transform> _timedJobPosition;
    Zandor::ITimedJobsSystem* _timedJobsSystem{};
    KestroPickupProductsUseCases* _pickupUseCases{};
    Zandor::IListenersSystem* _listenersSystem{};
    Ref<Zandor::IFarmingSpotController> _spot;
    std::shared_ptr<Zandor::TimedJobController> _timedJob;
};

using FarmingSpotsDomainInstaller = BindsNothing;  // the framework's, installed after the game's layers
struct FarmingSpotsServicesInstaller {
    static void Install(Container& container);
};
using FarmingSpotsUseCasesInstaller = BindsNothing;
/// The game's layers, then the framework's domain with its events emitter and factory.
struct FarmingSpotsModuleInstaller {
    static void Install(Container& container);
};

void RegisterFarmingSpotsTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
