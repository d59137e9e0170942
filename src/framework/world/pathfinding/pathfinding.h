// Keeps the walking grid up to date, and drives the batched walking of characters.
#pragma once

#include "framework/core/components/components_system.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Core {
class UnitWalkSystem;
}

namespace Norvane::Zandor {

class IPathfindingUpdaterService {
public:
    virtual ~IPathfindingUpdaterService() = default;
    /// Rescans every grid, at once.
    virtual void UpdatePathfinding() = 0;
};

class PathfindingUpdaterService : public IPathfindingUpdaterService {
public:
    void UpdatePathfinding() override;
};

class IPathfindingWalkingService {
public:
    virtual ~IPathfindingWalkingService() = default;
    virtual void Initialize() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void Dispose() = 0;
};

class PathfindingWalkingService : public IPathfindingWalkingService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void Initialize() override;
    void Tick(float deltaTime) override;
    void Dispose() override;

private:
    Core::UnitWalkSystem* _unitWalkSystem{};
};

class IPathfindingSystem {
public:
    virtual ~IPathfindingSystem() = default;
    /// Leaves rebuilding forbidden.
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void SetRebuildingAllowed(bool isAllowed) = 0;
    /// Requests are merged, and served by one scan a frame after rebuilding is allowed.
    virtual void Rebuild() = 0;
};

class PathfindingSystem : public IPathfindingSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_updaterService, _walkingService); }

    void Initialize() override;
    void Dispose() override { _walkingService->Dispose(); }
    void Tick(float deltaTime) override { _walkingService->Tick(deltaTime); }
    void SetRebuildingAllowed(bool isAllowed) override;
    void Rebuild() override;

private:
    Routine RebuildAfterAFrame();

    IPathfindingUpdaterService* _updaterService{};
    IPathfindingWalkingService* _walkingService{};
    bool _isRebuildingAllowed = false;
    bool _rebuildQueried = false;
};

/// For an object whose appearing or vanishing changes where characters can walk.
class PathfindingUpdater : public Component, public IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_pathfindingSystem); }
    void InitializeComponent() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    bool _updateOnEnable = false;
    bool _updateOnDisable = false;
    Ref<IPathfindingSystem> _pathfindingSystem;
    bool _initialized = false;
};

struct PathfindingDomainInstaller {
    static void Install(Container& container);
};
/// The walking of units and the services over it.
struct PathfindingServicesInstaller {
    static void Install(Container& container);
};
using PathfindingUseCasesInstaller = BindsNothing;
struct PathfindingModuleInstaller {
    static void Install(Container& container);
};

void RegisterPathfindingTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
