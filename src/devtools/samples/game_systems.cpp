/*
 * Runs the sample scenes: takes the framework's modules from the injector, initialises them in a
 * set order, reads the save and, where a class lists any, ticks them each frame. In
 * SampleGameSystem, Preload answers in OnSavePreloaded, which leads to EnterRuntime, and Save does
 * nothing until that has set RUNTIME. Derived classes choose the modules, their order and whether
 * to wait for the systems' records. A class has to inject what it initialises and ticks, because
 * the helpers do not check for null. CurrenciesTestGameSystem and SaveTestGameSystem stand outside
 * this base and its state check.
 */
#include "devtools/samples/sample_input.h"
#include "devtools/samples/samples_types.h"
#include "framework/core/bonuses/bonuses_system.h"
#include "framework/core/camera/camera_service.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/employees/employees.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spots.h"
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/requirements/requirements.h"
#include "framework/core/save/save_system.h"
#include "framework/core/timed_jobs/timed_jobs.h"
#include "framework/core/vips/vips.h"
#include "framework/core/zones/zones.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/flying_products/flying_products.h"
#include "framework/world/particle_animations/particle_animations.h"
#include "framework/world/pathfinding/pathfinding.h"
#include "framework/world/pickups/pickups.h"
#include "framework/world/queues/queues.h"
#include "framework/world/sensors/sensors.h"
#include "framework/world/slots/slots.h"
#include "game/ui/genre/ui_system.h"

namespace Norvane::Samples {

using namespace Zandor;

/// The steps that the sample systems share. Each injects only the modules that it uses; the rest stay null.
class SampleGameSystem : public Component {
public:
    // Goes through the same state check as a save on losing the focus, so quitting before RUNTIME
    // writes nothing.
    void WhenQuitting() override { Save(); }

protected:
    static constexpr std::string_view kPlayer = "PLAYER";

    // The fold over the comma runs from left to right, so the order of the arguments is the order
    // of initialisation. Raw pointers and a Ref can be mixed, since only -> is used on them.
    static void InitializeInOrder(auto&... systems) { (systems->Initialize(), ...); }
    static void TickInOrder(auto&... systems) {
        const float deltaTime = GetClock().DeltaTime();
        (systems->Tick(deltaTime), ...);
    }

    // Brings both outcomes to OnSavePreloaded, at once or through the routine below. Callers make
    // it their last step, so that even an answer that comes during the call finds the modules
    // initialised and the player, if there is one, created.
    void Preload() {
        _saveSystem->Preload(Guarded(this, [this](bool hasBeenLoaded) {
            // A failed preload answers before the save system ends the load, and that end would also end what the
            // answer starts: a load of the systems, and the saves held for it.
            if (hasBeenLoaded || _saveSystem->IsLoaded()) return OnSavePreloaded(hasBeenLoaded);
            StartRoutine(AnswerOnceTheLoadHasEnded());
        }));
    }
    // Only a failed preload gets here, hence the fixed false.
    Routine AnswerOnceTheLoadHasEnded() {
        co_await Until([this] { return _saveSystem->IsLoaded(); });
        OnSavePreloaded(false);
    }
    /// Does not wait for the systems to load.
    virtual void OnSavePreloaded(bool hasBeenLoaded) {
        // With no callback, nothing here learns how the load ends, and EnterRuntime follows as
        // soon as the call returns. A class that needs the records first overrides this, as
        // BlockingGameSystem does.
        _saveSystem->LoadSystems(nullptr);
        EnterRuntime();
    }
    void LoadSystemsThenEnterRuntime() {
        // The result is dropped: RUNTIME begins when the load answers, be it true or false.
        _saveSystem->LoadSystems(Guarded(this, [this](bool) { EnterRuntime(); }));
    }
    void EnterRuntime() {
        // RUNTIME has to be set first, because the components system initialises nothing before
        // it; with the two calls swapped, the scene's components would be passed over.
        _gameStateSystem->SetGameState(EGameState::RUNTIME);
        _componentsSystem->InitializeCurrentSceneComponents();
        // Null in a system that does not inject path finding, such as CustomGameSystem. Coming
        // last, it allows rebuilding only after the scene's components have had their turn.
        if (_pathfindingSystem) _pathfindingSystem->SetRebuildingAllowed(true);
    }
    /// Not before the load, which would put empty systems in place of the saved ones.
    void Save() {
        if (_gameStateSystem->GetGameState() == EGameState::RUNTIME) _saveSystem->Save(false, nullptr);
    }

    /// What every system with characters and a whole world starts from.
    void InjectWorld(Injector& inject) {
        // InitializeWorld and EnterRuntime use these without a null check, so a class that injects
        // a shorter list of its own, such as EmployeesTestGameSystem, cannot call InitializeWorld.
        inject(_sensorsSystem, _charactersSystem, _flyingProducts, _currenciesSystem, _componentsSystem,
               _gameStateSystem, _zonesSystem, _queuesSystem, _saveSystem, _depositsSystem);
    }
    void InitializeWorld() {
        // Set before the first module is initialised, so that none of them starts under an earlier
        // state. The components system is not in the list below; its work begins in EnterRuntime.
        _gameStateSystem->SetGameState(EGameState::INITIALIZATION);
        InitializeInOrder(_sensorsSystem, _currenciesSystem, _zonesSystem, _flyingProducts, _charactersSystem,
                          _queuesSystem, _saveSystem, _depositsSystem);
    }

    // Set by the injector and not deleted here. This base tests only _charactersSystem and
    // _pathfindingSystem for null before use; the others have to be injected by a class whose
    // steps touch them.
    ISensorsSystem* _sensorsSystem{};
    ICharactersSystem* _charactersSystem{};
    IFlyingProductsSystem* _flyingProducts{};
    ICurrenciesSystem* _currenciesSystem{};
    Ref<IZandorUISystem> _uiSystem;
    IComponentsSystem* _componentsSystem{};
    IGameStateSystem* _gameStateSystem{};
    IZonesSystem* _zonesSystem{};
    IQueuesSystem* _queuesSystem{};
    ISaveSystem* _saveSystem{};
    IDepositsSystem* _depositsSystem{};
    ICameraService* _cameraService{};
    ITimedJobsSystem* _timedJobsSystem{};
    IParticleAnimationsSystem* _particleAnimationsSystem{};
    IPriceAreaSystem* _priceAreaSystem{};
    ISlotsSystem* _slotsSystem{};
    IBonusesSystem* _bonusesSystem{};
    IRequirementsSystem* _requirementsSystem{};
    IPathfindingSystem* _pathfindingSystem{};

private:
    void FixedUpdate() override {
        // Derived classes get the fixed step of their characters from here and list only the frame
        // tick. The check serves CustomGameSystemWithPersistence, which injects no characters.
        if (_charactersSystem) _charactersSystem->FixedTick(GetClock().DeltaTime());
    }
};

/// The reference wiring of the framework, without a game on top.
class CustomGameSystem : public SampleGameSystem {
public:
    void InjectDependencies(Injector& inject) override {
        InjectWorld(inject);
        inject(_uiSystem, _cameraService, _timedJobsSystem, _particleAnimationsSystem, _priceAreaSystem, _slotsSystem,
               _bonusesSystem, _vipsSystem, _fixedWorkerSpotSystem, _requirementsSystem, _pickupProductSystem);
    }
    void WhenStarted() override {
        InitializeWorld();
        InitializeInOrder(_timedJobsSystem, _particleAnimationsSystem, _priceAreaSystem, _slotsSystem, _bonusesSystem,
                          _vipsSystem, _fixedWorkerSpotSystem, _requirementsSystem, _pickupProductSystem, _uiSystem);
        _charactersSystem->Create(kPlayer);
        _cameraService->Initialize();
        Preload();
    }

private:
    void OnSavePreloaded(bool) override {
        // The base's two steps with the header between them, so it appears only once the preload
        // has answered; CustomGameSystemPathfinding shows it before. Both answers take the same
        // path.
        _saveSystem->LoadSystems(nullptr);
        _uiSystem->ShowHeader();
        EnterRuntime();
    }
    void Update() override {
        // Not tied to the state, so the modules tick even while the save is still being read. The
        // sensors go ahead of the characters, and the camera after both.
        TickInOrder(_sensorsSystem, _charactersSystem, _flyingProducts, _cameraService, _timedJobsSystem,
                    _depositsSystem, _uiSystem, _vipsSystem, _zonesSystem, _pickupProductSystem);
    }

    IVipsSystem* _vipsSystem{};
    IFixedWorkerSpotSystem* _fixedWorkerSpotSystem{};
    IPickupProductSystem* _pickupProductSystem{};
};

// Adds path finding and the UI to the shared world. It keeps the base's OnSavePreloaded, and as
// _pathfindingSystem is set here, EnterRuntime also allows the rebuilding.
class CustomGameSystemPathfinding : public SampleGameSystem {
public:
    void InjectDependencies(Injector& inject) override {
        InjectWorld(inject);
        inject(_uiSystem, _pathfindingSystem);
    }
    void WhenStarted() override {
        InitializeWorld();
        InitializeInOrder(_pathfindingSystem, _uiSystem);
        _uiSystem->ShowHeader();
        _charactersSystem->Create(kPlayer);
        Preload();
    }
    void WhenDestroyed() override { _pathfindingSystem->Dispose(); }

private:
    void Update() override { TickInOrder(_sensorsSystem, _charactersSystem, _flyingProducts, _pathfindingSystem); }
};

class CustomGameSystemWithSlots : public SampleGameSystem {
public:
    void InjectDependencies(Injector& inject) override {
        InjectWorld(inject);
        inject(_uiSystem, _pathfindingSystem, _slotsSystem, _cameraService, _timedJobsSystem, _bonusesSystem);
    }
    void WhenStarted() override {
        InitializeWorld();
        InitializeInOrder(_slotsSystem, _pathfindingSystem, _timedJobsSystem, _bonusesSystem, _uiSystem);
        _uiSystem->ShowHeader();
        _charactersSystem->Create(kPlayer);
        _cameraService->Initialize();
        Preload();
    }
    void WhenDestroyed() override {
        _pathfindingSystem->Dispose();
        _slotsSystem->Dispose();
        _bonusesSystem->Dispose();
    }

private:
    void Update() override {
        TickInOrder(_sensorsSystem, _charactersSystem, _flyingProducts, _pathfindingSystem, _cameraService,
                    _timedJobsSystem, _bonusesSystem);
    }
};

/// Saves and reloads the scene's persistable components; it has no player and ticks nothing.
class CustomGameSystemWithPersistence : public SampleGameSystem {
public:
    void InjectDependencies(Injector& inject) override {
        // The characters and path finding stay null, which the base's FixedUpdate and EnterRuntime
        // allow for.
        inject(_uiSystem, _saveSystem, _componentsSystem, _gameStateSystem);
    }
    // Has to come before WhenCreated, whose preload already calls the save system that is
    // initialised here.
    void WhenInjected() override { Initialize(); }
    void WhenCreated() override { StartGameplayFlow(); }
    void WhenFocusChanged(bool focused) override {
        if (!focused) Save();
    }

private:
    void Initialize() { InitializeInOrder(_gameStateSystem, _saveSystem, _uiSystem); }
    void StartGameplayFlow() { Preload(); }
    // When nothing has been preloaded, the load of the systems is skipped and the flow goes
    // straight to RUNTIME. After a good preload, RUNTIME waits for the load to answer, unlike in
    // the base.
    void OnSavePreloaded(bool hasBeenLoaded) override { hasBeenLoaded ? LoadSystems() : OnSystemsLoaded(false); }
    void LoadSystems() {
        // Shared by the start and by Shift+L, so a reload also ends in EnterRuntime and asks again
        // for the scene's components to be initialised.
        _saveSystem->LoadSystems(Guarded(this, [this](bool loaded) { OnSystemsLoaded(loaded); }));
    }
    void OnSystemsLoaded(bool hasLoadedSystems) { EnterRuntime(); }
    void OnComponentsLoaded(bool hasLoadedComponents) {}

    void Update() override { CheckInputForSave(); }
    void CheckInputForSave() {
        if (WasReleasedWithShift(Key::S)) Save();
        // A reload during the preload would enter `RUNTIME`, and so allow saves, with nothing loaded.
        if (WasReleasedWithShift(Key::L) && _gameStateSystem->GetGameState() == EGameState::RUNTIME) LoadSystems();
    }
};

/// Waits for every system's record before it plays, and saves only on losing the focus.
class BlockingGameSystem : public SampleGameSystem {
public:
    // Has no sensors, flying products, queues or deposits, so InitializeWorld cannot be used: it
    // would call Initialize through null pointers. WhenStarted sets the state and lists the
    // modules itself.
    void InjectDependencies(Injector& inject) override {
        inject(_charactersSystem, _currenciesSystem, _componentsSystem, _gameStateSystem, _pathfindingSystem,
               _cameraService, _zonesSystem, _saveSystem);
    }
    void WhenStarted() override {
        _gameStateSystem->SetGameState(EGameState::INITIALIZATION);
        InitializeInOrder(_saveSystem, _zonesSystem, _charactersSystem, _currenciesSystem, _pathfindingSystem,
                          _cameraService);
        _charactersSystem->Create(kPlayer);
        Preload();
    }
    void WhenFocusChanged(bool focused) override {
        if (!focused) Save();
    }
    // Replaces the base's save on quitting.
    void WhenQuitting() override {}
    void WhenDestroyed() override { _zonesSystem->Dispose(); }

private:
    // A failed preload asks for the systems' load too. Until that load answers, Save writes
    // nothing, although Update already ticks.
    void OnSavePreloaded(bool) override { LoadSystemsThenEnterRuntime(); }
    void Update() override { TickInOrder(_charactersSystem, _pathfindingSystem, _cameraService, _zonesSystem); }
};

/// A world that runs on timed jobs and slots, without path finding.
class ServiceWorldGameSystem : public SampleGameSystem {
public:
    void InjectDependencies(Injector& inject) override {
        InjectWorld(inject);
        inject(_cameraService, _timedJobsSystem, _particleAnimationsSystem, _priceAreaSystem, _slotsSystem,
               _bonusesSystem);
    }

protected:
    // For derived classes to call first in WhenStarted. This class has no WhenStarted of its own,
    // so without that call its modules would be ticked uninitialised.
    void InitializeServiceWorld() {
        InitializeWorld();
        InitializeInOrder(_timedJobsSystem, _particleAnimationsSystem, _priceAreaSystem, _slotsSystem, _bonusesSystem);
    }

private:
    void Update() override {
        TickInOrder(_sensorsSystem, _charactersSystem, _flyingProducts, _cameraService, _timedJobsSystem,
                    _bonusesSystem);
    }
};

/// Has no UI, and creates no character.
class CleanersTestGameSystem : public ServiceWorldGameSystem {
public:
    void WhenStarted() override {
        InitializeServiceWorld();
        _cameraService->Initialize();
        Preload();
    }
};

class CustomerOfficeTestGameSystem : public ServiceWorldGameSystem {
public:
    void Fields(FieldList& field) override { field("_patientInitialPosition", _patientInitialPosition); }
    void InjectDependencies(Injector& inject) override {
        // The override replaces the base's list, so the base has to be called; otherwise the
        // modules that InitializeServiceWorld uses would be null.
        ServiceWorldGameSystem::InjectDependencies(inject);
        inject(_uiSystem);
    }
    void WhenStarted() override {
        InitializeServiceWorld();
        _uiSystem->Initialize();
        _uiSystem->ShowHeader();
        _charactersSystem->Create(kPlayer);
        // Only the position comes from the scene. The rotation is fixed at zero angles, so turning
        // _patientInitialPosition has no effect, unlike _playerSpawn in EmployeesTestGameSystem.
        Require(_charactersSystem->Create("PATIENT"))
            .Navigator()
            ->PlaceAt(_patientInitialPosition->Position(), FromEuler(Vec3(0)));
        _cameraService->Initialize();
        Preload();
    }

private:
    Ref<Transform> _patientInitialPosition;
};

// Centres on the employees. It has no zones or queues, so it injects its own list and repeats the
// INITIALIZATION step of InitializeWorld.
class EmployeesTestGameSystem : public SampleGameSystem {
public:
    void Fields(FieldList& field) override { field("_playerSpawn", _playerSpawn); }
    void InjectDependencies(Injector& inject) override {
        inject(_sensorsSystem, _charactersSystem, _employeesSystem, _flyingProducts, _componentsSystem,
               _gameStateSystem, _saveSystem, _cameraService, _priceAreaSystem, _slotsSystem, _currenciesSystem,
               _requirementsSystem, _depositsSystem);
    }
    void WhenStarted() override {
        _gameStateSystem->SetGameState(EGameState::INITIALIZATION);
        InitializeInOrder(_sensorsSystem, _currenciesSystem, _flyingProducts, _charactersSystem, _saveSystem,
                          _priceAreaSystem, _slotsSystem, _requirementsSystem, _depositsSystem, _employeesSystem);
        Require(_charactersSystem->Create(kPlayer))
            .Navigator()
            ->PlaceAt(_playerSpawn->Position(), _playerSpawn->Rotation());
        _cameraService->Initialize();
        Preload();
    }

private:
    void Update() override {
        TickInOrder(_sensorsSystem, _charactersSystem, _cameraService, _flyingProducts, _depositsSystem);
    }

    Ref<Transform> _playerSpawn;
    IEmployeesSystem* _employeesSystem{};
};

/// A header, one menu and one timed job. The scene initialises the currencies, before this system is injected.
class CurrenciesTestGameSystem : public Component, public ITimedJobEventsListener {
public:
    void Fields(FieldList& field) override { field("_menu", _menu); }
    void Methods(MethodList& method) override {
        method("ShowMenu", [this] { ShowMenu(); });
        method("HideMenu", [this] { HideMenu(); });
    }
    void InjectDependencies(Injector& inject) override { inject(_uiSystem, _timedJobsSystem); }
    void WhenInjected() override { Initialize(); }

    void ShowMenu() { _uiSystem->ShowMenu(_menu); }
    void HideMenu() { _uiSystem->HideMenu(_menu); }

    // ITimedJobEventsListener asks for these three, because this object is passed as the job's
    // listener; nothing here reacts to the job.
    void OnJobStarted(TimedJobController&) override {}
    void OnJobProgress(TimedJobController&) override {}
    void OnJobFinished(TimedJobController&) override {}

private:
    void Initialize() {
        constexpr float kJobSeconds = 10;
        _uiSystem->Initialize();
        _uiSystem->ShowHeader();
        _timedJobsSystem->Initialize();
        const auto job = _timedJobsSystem->Create(kJobSeconds, {}, this);
        job->SpawnInWorld();
        job->Start();
    }
    void Update() override {
        const float deltaTime = GetClock().DeltaTime();
        _uiSystem->Tick(deltaTime);
        _timedJobsSystem->Tick(deltaTime);
    }

    std::string _menu;
    Ref<IZandorUISystem> _uiSystem;
    ITimedJobsSystem* _timedJobsSystem{};
};

/// Has no preload: it loads only what was saved in this run.
class SaveTestGameSystem : public Component {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem, _zandorSaveSystem); }
    void WhenInjected() override { Initialize(); }

private:
    void Initialize() {
        _zandorSaveSystem->Initialize();
        _uiSystem->Initialize();
        _uiSystem->ShowHeader();
    }
    void Update() override {
        // Goes straight to the save system: no game state is injected here, so a save is not held
        // back until RUNTIME.
        if (WasReleasedWithShift(Key::S)) _zandorSaveSystem->Save(false, nullptr);
        if (WasReleasedWithShift(Key::L)) {
            _zandorSaveSystem->LoadSystems(Guarded(this, [this](bool) { _uiSystem->ShowHeader(); }));
        }
    }

    Ref<IZandorUISystem> _uiSystem;
    ISaveSystem* _zandorSaveSystem{};
};

// SampleGameSystem and ServiceWorldGameSystem are left out, as they serve only as bases. A new
// sample system has to be listed here for the registry to know it.
void RegisterSampleGameSystemTypes(TypeRegistry& types) {
    types.Add<CustomGameSystem, CustomGameSystemPathfinding, CustomGameSystemWithSlots, CustomGameSystemWithPersistence,
              BlockingGameSystem, CleanersTestGameSystem, CustomerOfficeTestGameSystem, EmployeesTestGameSystem,
              CurrenciesTestGameSystem, SaveTestGameSystem>();
}

}  // namespace Norvane::Samples
