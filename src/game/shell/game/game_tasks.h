// The steps of the game scene's enter and exit graphs. They all run again after every journey.
#pragma once

#include "game/shell/game/game_system.h"
#include "kernel/boot/task.h"
#include "platform/engine.h"

namespace Norvane::Core {
class INativeInAppSystem;
class ISoundService;
struct KernelSettings;
class ServerTimeController;
}  // namespace Norvane::Core
namespace Norvane::Zandor {
class IFarmingSpotsSystem;
class ISaveSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class CameraPointsUseCases;
class EnsureExperienceUseCases;
class ICitiesSystem;
class IFarmingToolsSystem;
class IKestroUISystem;
class IMenuQueueService;
class ITutorialsSystem;

class GameSystemTask : public Core::Task {
public:
    void InjectDependencies(Injector& inject) override;

protected:
    Ref<IGameSystem> _gameSystem;
};

class TaskStartGameplay : public GameSystemTask {
    void DoStart() override;
};

class TaskPauseGame : public GameSystemTask {
    void DoStart() override;
};

class TaskResumeGame : public GameSystemTask {
    void DoStart() override;
};

class TaskDisposeGame : public GameSystemTask {
    void DoStart() override { StartDetached(DisposeGame()); }
    Routine DisposeGame();
};

/// Ends with a city loaded: the saved one, or the first when there is no save or it names no known city.
class TaskLoadGame : public Core::Task {
public:
    void InjectDependencies(Injector& inject) override;

private:
    void DoStart() override;
    Routine EnsureCity();

    Zandor::ISaveSystem* _zandorSaveSystem{};
    ICitiesSystem* _citiesSystem{};
};

/// Gives the time since the save, uncapped, to the golden tools, the exhausted spots and the machines.
class TaskSimulateOffline : public Core::Task {
public:
    void InjectDependencies(Injector& inject) override;

private:
    void DoStart() override;

    Zandor::ISaveSystem* _saveSystem{};
    Core::ServerTimeController* _serverTimeController{};
    IFarmingToolsSystem* _farmingToolsSystem{};
    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
    Zandor::IZonesSystem* _zonesSystem{};
    IGameSystem* _gameSystem{};
};

class TaskEnsureMaxLevel : public Core::Task {
public:
    void InjectDependencies(Injector& inject) override;

private:
    void DoStart() override;

    EnsureExperienceUseCases* _ensureExperienceUseCases{};
};

/// Leaves the screen to a tutorial that is running.
class TaskShowMainMenu : public Core::Task {
public:
    void InjectDependencies(Injector& inject) override;

private:
    void DoStart() override;

    IKestroUISystem* _uiSystem{};
    ITutorialsSystem* _tutorialsSystem{};
};

/// Queues the no-ads offer, unless it has been bought.
class TaskShowOfferMenu : public Core::Task {
public:
    static constexpr const char* kSkuId = "kestro_premium_noads_pack_20";
    static constexpr const char* kOfferId = "premium_noads";

    void InjectDependencies(Injector& inject) override;

private:
    void DoStart() override;

    IMenuQueueService* _menuQueueService{};
    IKestroUISystem* _uiSystem{};
    Core::INativeInAppSystem* _inAppSystem{};
};

/// Shows the customer's greeting, once for each city.
class TaskShowCustomerMessage : public Core::Task {
public:
    static constexpr float kShotSeconds = 2.5f;

    void InjectDependencies(Injector& inject) override;

private:
    void DoStart() override;

    CameraPointsUseCases* _cameraPointsUseCases{};
    ICitiesSystem* _citiesSystem{};
};

class TaskTryStartAnyTutorial : public Core::Task {
public:
    void InjectDependencies(Injector& inject) override;

private:
    void DoStart() override;

    ITutorialsSystem* _tutorialsSystem{};
};

/// The index is the scene's place in the kernel's settings.
class TaskSetActiveScene : public Core::Task {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    int SceneByBuildIndex = 1;

private:
    void DoStart() override;

    Core::KernelSettings* _kernelSettings{};
};

class TaskRefreshSoundsVolume : public Core::Task {
public:
    void InjectDependencies(Injector& inject) override;

private:
    void DoStart() override;

    Core::ISoundService* _soundService{};
};

void RegisterGameTaskTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
