#pragma once

#include "kernel/messaging/message_bus.h"
#include "server_client/entities/entities.h"

namespace Norvane::Core {

class BuildingSystem;

struct BuildingCreatedEvent : IMessageBusEvent {
    explicit BuildingCreatedEvent(std::shared_ptr<Building> building) : building(std::move(building)) {}
    std::shared_ptr<Building> building;
};

struct BuildingFinishedEvent : IMessageBusEvent {
    explicit BuildingFinishedEvent(std::shared_ptr<Building> building) : building(std::move(building)) {}
    std::shared_ptr<Building> building;
};

/// While enabled, it finishes the constructions whose time is up, and announces new and finished buildings. Those that
/// the warehouse holds when its container starts are not new.
class BuildingsEventsDispatcher : public IContainerInitializable, public IContainerTickable, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void Initialize() override;
    void Tick() override;

    void Enable();
    void Disable() { _isEnabled = false; }

    /// Seconds between checks.
    float checkCycle = 1;

private:
    struct BuildingStateNode {
        std::string id;
        bool isBuilding = false;
    };

    void Check(const std::shared_ptr<Building>& building);
    void Remember();

    IWarehouse<Building>* _warehouse{};
    IMessageBus* _messageBus{};
    BuildingSystem* _buildingSystem{};
    bool _isInitialized = false, _isEnabled = false;
    float _timeElapsed = 0;
    OrderedMap<std::string, BuildingStateNode> _history;
};

class DIBuildingsEventsDispatcher : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override { container.Single<BuildingsEventsDispatcher>(); }
};

}  // namespace Norvane::Core
