/*
 * Implements the steps that bring the game scene up and take it down. Each task receives its
 * collaborators by injection, does its work in DoStart and calls Complete to let the graph go on.
 * Short steps complete at once, while those that load, animate or unload complete from a callback
 * or at the end of a coroutine. Starting, loading and simulating the time away depend on each
 * other: the simulation reads the loaded save, and its last call lets the initialised game system
 * tick and save.
 */
#include "game/shell/game/game_tasks.h"

#include "app/purchases/native_store.h"
#include "framework/core/save/save_system.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/contracts/menu_constants.h"
#include "game/contracts/ui_system.h"
#include "game/progression/economy/experience.h"
#include "game/progression/economy/main_customer.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/tutorials.h"
#include "game/shell/cities/cities.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/zones.h"
#include "kernel/audio/audio_services.h"
#include "kernel/boot/kernel.h"
#include "platform/io/preferences.h"
#include "server_client/clock/server_time_controller.h"

namespace Norvane::Kestro {

void GameSystemTask::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_gameSystem);
}

void TaskStartGameplay::DoStart() {
    // This leaves the game system initialised but held, until TaskSimulateOffline reports that the
    // time away has been dealt with.
    _gameSystem->Initialize();
    Complete();
}

void TaskPauseGame::DoStart() {
    _gameSystem->Pause();
    Complete();
}

void TaskResumeGame::DoStart() {
    _gameSystem->Resume();
    Complete();
}

// A coroutine, so that the step stays open until the city is unloaded and the systems are
// disposed. If the game was not initialised, Dispose ends at once and the step still completes.
Routine TaskDisposeGame::DisposeGame() {
    co_await _gameSystem->Dispose();
    Complete();
}

void TaskLoadGame::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_zandorSaveSystem, _citiesSystem);
}

void TaskLoadGame::DoStart() {
    // The result of LoadSystems is ignored on purpose: however the load ends, EnsureCity looks at
    // whether a city is there and completes the step.
    const auto finish = Guarded(this, [this](bool) { StartDetached(EnsureCity()); });
    _zandorSaveSystem->Preload(Guarded(this, [this, finish](bool hasSave) {
        if (hasSave) {
            _zandorSaveSystem->LoadSystems(finish);
        } else {
            StartDetached(EnsureCity());
        }
    }));
}

Routine TaskLoadGame::EnsureCity() {
    // A city brought in by the save is kept. Otherwise city 0 is chosen and loaded, and Complete
    // waits for that load, so later steps find a city.
    if (!_citiesSystem->CurrentLoadedCity()) {
        _citiesSystem->SetCityToLoad(0);
        co_await _citiesSystem->LoadCity(0);
    }
    Complete();
}

void TaskSimulateOffline::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_saveSystem, _serverTimeController, _farmingToolsSystem, _farmingSpotsSystem, _zonesSystem, _gameSystem);
}

void TaskSimulateOffline::DoStart() {
    const int savedAt = Require(_saveSystem->CurrentPersistentData()).timestamp;
    // A timestamp of 0 gives nothing to measure from, so no time is simulated. With a save at 1000
    // and the server at 4600, 3600 is simulated; with the server at 900 the difference of -100
    // becomes 0.
    if (savedAt > 0) {
        // A save stamped after the server's time (a clock that was set back) has been away for no time at all.
        const int away = std::max(_serverTimeController->GetServerTimestamp() - savedAt, 0);
        // One part that fails is logged, and neither keeps the others from their time away nor the game from starting.
        const auto simulate = [](std::string_view what, const auto& step) {
            try {
                step();
            } catch (...) {
                Log::CurrentException(fmt::format("{} failed to simulate the time away", what));
            }
        };
        simulate("The farming tools", [&] { _farmingToolsSystem->SimulateOffline(away); });
        simulate("The farming spots", [&] { _farmingSpotsSystem->SimulateOffline(away); });
        for (const auto& zone : _zonesSystem->Zones()) {
            // Zones without a conversor are passed over. Each machine gets its own guarded call,
            // so one that throws does not cost the next its time away.
            if (IZoneConversor* machine = ConversorOf(*zone)) {
                simulate("A machine", [&] { machine->SimulateOffline(away); });
            }
        }
    }
    // Called even when nothing was simulated or a part failed, because the game system neither
    // ticks nor saves until it hears this.
    _gameSystem->OnTimeAwaySimulated();
    Complete();
}

void TaskEnsureMaxLevel::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_ensureExperienceUseCases);
}

void TaskEnsureMaxLevel::DoStart() {
    _ensureExperienceUseCases->CheckIfLevelUp();
    _ensureExperienceUseCases->EnsureMaxLevel();
    Complete();
}

void TaskShowMainMenu::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_uiSystem, _tutorialsSystem);
}

void TaskShowMainMenu::DoStart() {
    if (_tutorialsSystem->IsAnyTutorialRunning()) return Complete();
    // The menu's tween is joined to the header's, and the temporal bonuses load from the
    // completion callback, so the step stays open until the sequence has ended.
    const Tween show = Tween::Sequence().Append(_uiSystem->ShowHeader());
    show.Join(_uiSystem->ShowMainMenu()).OnComplete(Guarded(this, [this] {
        Require(_uiSystem->MainMenu()).LoadTemporalBonuses();
        Complete();
    }));
}

void TaskShowOfferMenu::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_menuQueueService, _uiSystem, _inAppSystem);
}

void TaskShowOfferMenu::DoStart() {
    if (!_inAppSystem->HasPurchased(kSkuId)) {
        auto& menu = Require(_uiSystem->FindController<IOfferMenuController>(MenuConstants::OFFER));
        _menuQueueService->AddToQueue(menu.Id(), &menu, {}, {std::string(kOfferId)});
    }
    // The step ends once the offer is queued and does not wait for the player to see or close it.
    Complete();
}

void TaskShowCustomerMessage::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_cameraPointsUseCases, _citiesSystem);
}

void TaskShowCustomerMessage::DoStart() {
    // Names both the preference and the camera point.
    const std::string key = fmt::format("CUSTOMER_INITIAL_MSG_{}", _citiesSystem->CurrentCityLevel());
    if (GetPreferences().HasKey(key)) return Complete();
    // Only the presence of the key is tested, so the number stored has no meaning here. It is
    // written before the shot starts, so a greeting that is cut short is not shown again. City
    // level 2 uses CUSTOMER_INITIAL_MSG_2.
    GetPreferences().SetInt(key, std::numeric_limits<int>::max());

    // The customer is looked up when the camera calls back, not when the step starts, and a scene
    // without one simply gets no greeting.
    const auto greet = [] {
        if (auto* customer = GetScenes().FindComponent<CustomerSensorEventsEmitter>()) customer->ShowInitialMessage();
    };
    _cameraPointsUseCases->PlayCameraAnimation(key, kShotSeconds, greet, Guarded(this, [this] { Complete(); }));
}

void TaskTryStartAnyTutorial::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_tutorialsSystem);
}

void TaskTryStartAnyTutorial::DoStart() {
    _tutorialsSystem->Enable();
    _tutorialsSystem->TryStartAnyTutorial();
    Complete();
}

void TaskSetActiveScene::Fields(FieldList& field) {
    Task::Fields(field);
    field("SceneByBuildIndex", SceneByBuildIndex);
}

void TaskSetActiveScene::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_kernelSettings);
}

void TaskSetActiveScene::DoStart() {
    // The index selects an entry in the settings, and the scene itself is then found by that
    // entry's name.
    const std::string& name = _kernelSettings->scenes.at(SceneByBuildIndex)->sceneName;
    GetScenes().SetActive(Require(GetScenes().Find(name)));
    Complete();
}

void TaskRefreshSoundsVolume::InjectDependencies(Injector& inject) {
    Task::InjectDependencies(inject);
    inject(_soundService);
}

void TaskRefreshSoundsVolume::DoStart() {
    // Applies the mute setting again as a volume. Unmuted means full volume, so a level in between
    // is not kept.
    _soundService->SetVolume(_soundService->IsMuted() ? 0 : 1);
    Complete();
}

void RegisterGameTaskTypes(TypeRegistry& types) {
    // GameSystemTask is only a base and is left out. A new task must be added here to be known to
    // the registry.
    types.Add<TaskStartGameplay, TaskLoadGame, TaskSimulateOffline, TaskEnsureMaxLevel, TaskShowMainMenu,
              TaskShowOfferMenu, TaskShowCustomerMessage, TaskTryStartAnyTutorial, TaskPauseGame, TaskResumeGame,
              TaskDisposeGame, TaskSetActiveScene, TaskRefreshSoundsVolume>();
}

}  // namespace Norvane::Kestro
