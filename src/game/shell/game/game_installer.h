#pragma once

#include <variant>

#include "framework/core/save/save_services.h"
#include "framework/core/save/save_system.h"
#include "game/shell/game/kestro_game_system.h"
#include "platform/di/layers.h"
#include "platform/engine.h"
#include "services/statistics/statistics.h"

namespace Norvane::Engine {
class Camera;
}
namespace Norvane::Zandor {
class IMainCameraBehaviour;
}

namespace Norvane::Kestro {

class ITutorialsSystem;

/// The cities come last, so that a city is loaded only when every other system has its saved state.
class KestroSystemsPersistenceOrderService : public Zandor::ISystemsPersistenceOrderService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::vector<Zandor::ISystemPersistenceService*> GetSaveOrder() override { return _saveOrder; }
    std::vector<Zandor::ISystemPersistenceService*> GetLoadOrder() override { return _loadOrder; }

private:
    std::vector<Zandor::ISystemPersistenceService*> _saveOrder, _loadOrder;
};

/// Any statistic may be what a tutorial is waiting for.
class StatisticsEventsListener : public Core::IStatisticsEventsListener, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    void OnStatisticIntValueChanged(std::string_view, int) override { TryTutorials(); }
    void OnStatisticFloatValueChanged(std::string_view, float) override { TryTutorials(); }
    void OnStatisticDoubleValueChanged(std::string_view, double) override { TryTutorials(); }

private:
    void TryTutorials();

    ITutorialsSystem* _tutorialsSystem{};
};

using SaveDomainInstaller = Zandor::SaveDomainInstaller;  // the framework's
struct SaveServicesInstaller {
    static void Install(Container& container);
};
using SaveUseCasesInstaller = BindsNothing;
/// Its layers, then the save settings and the save core for the framework's save model.
struct SaveModuleInstaller {
    static void Install(Container& container);
};

using StatisticsDomainInstaller = BindsNothing;  // the framework's
struct StatisticsServicesInstaller {
    static void Install(Container& container);
};
using StatisticsUseCasesInstaller = BindsNothing;
/// The framework's statistics domain and use cases, then the game's layers.
struct StatisticsModuleInstaller {
    static void Install(Container& container);
};

using GameServicesInstaller = BindsNothing;  // the scene installer binds them itself
using GameUseCasesInstaller = BindsNothing;  // they are the scene's tasks
/// Its layers bind nothing: the static models come from `GameDomainInstaller`, which stands in the scene by itself.
using GameModuleInstaller = BindsNothing;

/// Binds the game scene's own objects, and installs every module that carries no scene data of its own.
class KestroGameInstaller : public Component, public IInstaller {
public:
    /// A module installer; the framework's camera module takes the scene's main camera behaviour besides.
    using ModuleInstall = std::variant<void (*)(Container&), void (*)(Container&, Zandor::IMainCameraBehaviour&)>;

    /// The module installers, in the order of installation.
    static std::span<const ModuleInstall> ModuleInstallers();

    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<SceneObject> _mainCameraBehaviour;
    Ref<Camera> _worldCamera;
    Ref<Transform> _poolTransform, _characterParentTransform;
    Ref<KestroGameSystem> _kestroGameSystem;
};

}  // namespace Norvane::Kestro
