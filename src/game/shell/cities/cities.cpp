/*
 * Keeps one city loaded at a time, starts play in it and records its level for saving. The
 * repository turns table rows into models, and CitiesSystem::Initialize makes a controller for
 * each, so it has to run before LoadCity. LoadCity unloads the present city, then loads the next
 * between the emitter's before and after calls; the after call creates the player and starts the
 * other systems. A saved level waits in _cityToLoad until its city is up. The scene service
 * separately tracks which scene it has loaded, by name.
 */
#include "game/shell/cities/cities.h"

#include "framework/world/sensors/sensors.h"
#include "framework/world/slots/slots.h"
#include "game/progression/economy/experience.h"
#include "game/progression/orders/goals.h"
#include "game/progression/orders/orders.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/travel.h"
#include "game/shell/game/game_system.h"
#include "game/shell/game/static_tables.h"
#include "kernel/audio/audio_services.h"
#include "platform/di/layers.h"

namespace Norvane::Kestro {
namespace {

/// Starts play in a city that has loaded.
class CitiesEventsEmitter : public ICitiesEventsEmitter, public Injectable {
public:
    void InjectDependencies(Injector& inject) override {
        inject(_gameSystem, _charactersSystem, _componentsSystem, _slotsSystem, _experienceSystem,
               _rotatingOrdersService, _musicService, _goalsSystem);
    }

    // The order matters. The player exists before the scene's components are initialized, and the
    // spawn slot, the deposits and the sensors are used only after that step.
    void AfterCityLoaded(ICityController& city) override {
        _gameSystem->Resume();
        const auto player = _charactersSystem->Create(CharacterConstants::kTypePlayer, CharacterConstants::kIdPlayer);
        _componentsSystem->InitializeAllCurrentScenesComponents();
        PlaceAtSpawn(Require(player));
        IntroduceCityToCharacters();
        _experienceSystem->Initialize(city.Model().StaticModel().LevelsGroup());
        _rotatingOrdersService->Initialize();
        _musicService->PlayMusic();
        // For a city of level 2 the goal sent is "START_2".
        _goalsSystem->SendGoal(fmt::format("START_{}", city.Model().Level()));
    }

private:
    void PlaceAtSpawn(Zandor::ICharacterController& player) const {
        const auto slot = _slotsSystem->FindFreeSlotByTypeAndValue("SPAWN", CharacterConstants::kTypePlayer);
        // Without a free spawn slot the player stays where it was created.
        if (!slot) return;
        player.Navigator()->PlaceAt(slot->GetData()->GetDefaultPosition(), slot->GetData()->GetDefaultRotation());
    }

    // Saved workers were created before the city's deposits, and met the spots in their reach before those were ready.
    void IntroduceCityToCharacters() const {
        for (const auto& character : _charactersSystem->Find([](Zandor::ICharacterController&) { return true; })) {
            // The cast throws for a controller that is not one of the game's, so every character
            // in the system must be a game character. One without allowed deposits is skipped
            // here, but its sensors are still handled.
            if (const auto allowed = AsKestroCharacter(*character).DepositsAllowed()) allowed->RefreshDeposits();
            SceneObject& body = character->GetTransform(Zandor::ICharacterPositions::CENTER).GetObject();
            for (const auto* behaviour : body.GetComponentsInChildren<Zandor::SensorBehaviour>()) {
                EnterAgain(Require(behaviour->Sensor()));
            }
        }
    }

    // Replays the meeting with whatever is already inside the sensor. The exit comes first, so
    // that a listener which keeps a list, as the farming processor does, can drop its entry before
    // it adds the same one again.
    static void EnterAgain(Zandor::ISensorController& sensor) {
        for (Zandor::ISensorDetectable* detectable : sensor.DetectablesInside()) {
            sensor.OnExitDetectable(*detectable);
            sensor.OnDetectableEnter(*detectable);
        }
    }

    Ref<IGameSystem> _gameSystem;
    Zandor::ICharactersSystem* _charactersSystem{};
    Zandor::IComponentsSystem* _componentsSystem{};
    Zandor::ISlotsSystem* _slotsSystem{};
    IExperienceSystem* _experienceSystem{};
    IRotatingOrdersService* _rotatingOrdersService{};
    Core::IMusicService* _musicService{};
    IKestroGoalsSystem* _goalsSystem{};
};

}  // namespace

const std::string& CityStaticModel::SceneName() const {
    return _row->scene_name;
}

int CityStaticModel::Level() const {
    return _row->level;
}

const std::string& CityStaticModel::LevelsGroup() const {
    return _row->levels_group;
}

// The name is taken by value, since the coroutine is suspended while scenes unload and load.
Routine CitiesSceneService::LoadScene(std::string sceneName) {
    // The old scene goes first, because _loadedScene can remember only one name.
    co_await UnloadScene();
    const SceneOperation load = GetScenes().LoadAsync(sceneName, LoadMode::Additive);
    co_await load;
    // The scene and its roots can be reached only once the load has been awaited. Each root is
    // injected with everything below it.
    for (SceneObject* root : Require(load.LoadedScene()).Roots()) InjectTree(*_diContainer, *root);
    // Recorded last, so the name stands for a scene that is loaded and injected.
    _loadedScene = sceneName;
}

Routine CitiesSceneService::UnloadScene() {
    // An empty name means that no scene is loaded, which makes the first load and a repeated
    // unload pass straight through.
    if (_loadedScene.empty()) co_return;
    co_await GetScenes().UnloadAsync(_loadedScene);
    _loadedScene.clear();
}

void CitiesRepository::InjectDependencies(Injector& inject) {
    inject(_gameStaticModel);
}

std::vector<std::shared_ptr<ICityStaticModel>> CitiesRepository::GetStaticModels() {
    std::vector<std::shared_ptr<ICityStaticModel>> models;
    for (const auto& [id, row] : _gameStaticModel->cities) models.push_back(std::make_shared<CityStaticModel>(row));
    return models;
}

void CitiesPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("currentCityLevel", currentCityLevel);
}

// A saved level that is still being loaded wins over the loaded city: with 3 waiting the answer is
// 3, whatever city is up. With none waiting there must be a loaded city. kNoCity has to be
// negative for this test to work.
int CitiesSystem::CurrentCityLevel() const {
    return _cityToLoad >= 0 ? _cityToLoad : Require(_currentLoadedCity).Model().Level();
}

void CitiesSystem::Initialize() {
    // Forgets any waiting level and rebuilds the controllers, keyed by level, from the tables.
    _cityToLoad = kNoCity;
    _cities.Clear();
    for (const auto& staticModel : _repository->GetStaticModels()) {
        _cities.Add(staticModel->Level(), _diContainer->Create<CityController>(CityModel(staticModel)));
    }
}

Routine CitiesSystem::Dispose() {
    // The current city is unloaded, with its before and after calls, while the controllers are
    // still listed.
    co_await UnloadCurrentCity();
    _cities.Clear();
}

Async<ICitiesSystem::City> CitiesSystem::LoadCity(int level) {
    // Looked up before anything is unloaded, so a failed lookup leaves the present city in place.
    const City city = _cities.Get(level);
    if (!city) {
        Log::Info("#CITIES# Cannot find city for level {}. Ignoring LoadCity.", level);
        co_return nullptr;
    }
    co_await UnloadCurrentCity();
    // Set ahead of the emitter's calls and the load, so code that runs during them already finds
    // the new city as the current one.
    _currentLoadedCity = city;
    _emitter->BeforeCityLoaded(*city);
    co_await city->Load();
    _emitter->AfterCityLoaded(*city);
    // The waiting level is dropped only after play has started; from here on CurrentCityLevel asks
    // the loaded city.
    _cityToLoad = kNoCity;
    co_return city;
}

Routine CitiesSystem::UnloadCurrentCity() {
    // A copy of its own, so the later steps work on the same city even if the member changes
    // during the unload.
    const City city = _currentLoadedCity;
    if (!city) co_return;
    _emitter->BeforeCityUnloaded(*city);
    co_await city->Unload();
    _emitter->AfterCityUnloaded(*city);
    // Cleared last, so that the emitter's unload calls still find this city as the current one.
    _currentLoadedCity = nullptr;
}

std::shared_ptr<CitiesPersistentData> CitiesSystem::GeneratePersistentData() const {
    auto record = std::make_shared<CitiesPersistentData>();
    record->currentCityLevel = CurrentCityLevel();
    return record;
}

Routine CitiesSystem::LoadPersistentData(CitiesPersistentData data) {
    // Set before the load begins, so a record generated while the city is loading carries the
    // saved level and not that of the city being left.
    _cityToLoad = data.currentCityLevel;
    co_await LoadCity(data.currentCityLevel);
}

bool CitiesPersistenceService::IsLoadable(const Zandor::SystemPersistentData& data) const {
    // A city that this build does not have is loaded as the first one, as loading any unknown city is.
    return Zandor::IsLoadableAs<CitiesPersistentData>(
        data, [](const CitiesPersistentData& record) { return record.currentCityLevel >= 0; });
}

void CitiesDomainInstaller::Install(Container& container) {
    container.Single<CitiesSystem, ICitiesSystem>();
}

void CitiesServicesInstaller::Install(Container& container) {
    container.Single<CitiesRepository, ICitiesRepository>();
    container.Single<CitiesSceneService, ICitiesSceneService>();
    // The emitter's class is local to this source file, so others get it through its interface.
    container.Single<CitiesEventsEmitter, ICitiesEventsEmitter>();
    container.Single<CitiesPersistenceService, ICitiesPersistenceService>();
}

void CitiesUseCasesInstaller::Install(Container& container) {
    container.Single<CitiesUseCases>();
}

void CitiesModuleInstaller::Install(Container& container) {
    InstallLayers<CitiesDomainInstaller, CitiesServicesInstaller, CitiesUseCasesInstaller>(container);
}

void RegisterCitiesTypes(TypeRegistry& types) {
    types.Add<CitiesSettings, TravelSceneAnimation, TravelBehaviour, TravelSensorEventsEmitter, CitiesShortcuts>();
    types.AddTagged<CitiesPersistentData>();
}

}  // namespace Norvane::Kestro
