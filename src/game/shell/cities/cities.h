// Each city is a scene of its own, loaded into the game scene one at a time.
#pragma once

#include "framework/core/save/system_record_adapter.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

class KestroGameStaticModel;
struct CityGameStaticModel;

class ICityStaticModel {
public:
    virtual ~ICityStaticModel() = default;
    virtual const std::string& SceneName() const = 0;
    virtual int Level() const = 0;
    virtual const std::string& LevelsGroup() const = 0;
};

// Shares ownership of one row of the city table. The accessors are defined out of line because
// CityGameStaticModel is only declared in this header, so its members can't be read here.
class CityStaticModel : public ICityStaticModel {
public:
    explicit CityStaticModel(std::shared_ptr<CityGameStaticModel> row) : _row(std::move(row)) {}
    const std::string& SceneName() const override;
    int Level() const override;
    const std::string& LevelsGroup() const override;

private:
    std::shared_ptr<CityGameStaticModel> _row;
};

class ICityModel {
public:
    virtual ~ICityModel() = default;
    virtual const ICityStaticModel& StaticModel() const = 0;
    virtual int Level() const = 0;
    /// The text key of the city's name.
    virtual std::string CityNameKey() const = 0;
};

// The pointer given to the constructor must not be null: StaticModel and Level dereference it with
// no check. Level and name key are both derived from the static model, so nothing here can fall
// out of step with it.
class CityModel : public ICityModel {
public:
    explicit CityModel(std::shared_ptr<ICityStaticModel> staticModel) : _staticModel(std::move(staticModel)) {}
    const ICityStaticModel& StaticModel() const override { return *_staticModel; }
    int Level() const override { return _staticModel->Level(); }
    // The key is built from the level as it stands, without padding, so level 3 gives CT_CITY_3. A
    // new city therefore needs a text under the key for its level.
    std::string CityNameKey() const override { return fmt::format("CT_CITY_{}", Level()); }

private:
    std::shared_ptr<ICityStaticModel> _staticModel;
};

// Works with one scene at a time, which is why UnloadScene takes no name.
class ICitiesSceneService {
public:
    virtual ~ICitiesSceneService() = default;
    /// Unloads the previous one first, and injects the new one.
    virtual Routine LoadScene(std::string sceneName) = 0;
    virtual Routine UnloadScene() = 0;
};

class CitiesSceneService : public ICitiesSceneService, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_diContainer); }
    Routine LoadScene(std::string sceneName) override;
    Routine UnloadScene() override;

private:
    // Not owned, and null until InjectDependencies has run.
    Container* _diContainer{};
    std::string _loadedScene;
};

class ICityController {
public:
    virtual ~ICityController() = default;
    virtual const ICityModel& Model() const = 0;
    virtual Routine Load() = 0;
    virtual Routine Unload() = 0;
};

// Joins a city's model to the shared scene service. It must be injected before Load or Unload,
// since both go straight through _sceneService.
class CityController : public ICityController, public Injectable {
public:
    explicit CityController(CityModel model) : _model(std::move(model)) {}
    void InjectDependencies(Injector& inject) override { inject(_sceneService); }

    const ICityModel& Model() const override { return _model; }
    // LoadScene takes the name by value, so a routine that suspends works on its own copy and not
    // on the reference that SceneName returns.
    Routine Load() override { return _sceneService->LoadScene(_model.StaticModel().SceneName()); }
    // Names no city: what is unloaded is whatever the scene service holds, so call it on the
    // controller of the city that is loaded.
    Routine Unload() override { return _sceneService->UnloadScene(); }

private:
    CityModel _model;
    ICitiesSceneService* _sceneService{};
};

class ICitiesRepository {
public:
    virtual ~ICitiesRepository() = default;
    virtual std::vector<std::shared_ptr<ICityStaticModel>> GetStaticModels() = 0;
};

class CitiesRepository : public ICitiesRepository, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;
    std::vector<std::shared_ptr<ICityStaticModel>> GetStaticModels() override;

private:
    KestroGameStaticModel* _gameStaticModel{};
};

// Only AfterCityLoaded has to be implemented. The other three hooks do nothing unless overridden.
class ICitiesEventsEmitter {
public:
    virtual ~ICitiesEventsEmitter() = default;
    virtual void BeforeCityLoaded(ICityController& city) {}
    virtual void AfterCityLoaded(ICityController& city) = 0;
    virtual void BeforeCityUnloaded(ICityController& city) {}
    virtual void AfterCityUnloaded(ICityController& city) {}
};

struct CitiesPersistentData : Zandor::SystemPersistentData {
    CitiesPersistentData() { id = "CITY"; }
    void Fields(FieldList& field) override;

    // Starts at 0, the lowest level that IsLoadable accepts, so a record without a stored level
    // points to the first city.
    int currentCityLevel = 0;
};

class CitiesSettings : public Core::ProjectWideSettings<CitiesSettings> {};

class ICitiesSystem {
public:
    using City = std::shared_ptr<ICityController>;

    virtual ~ICitiesSystem() = default;
    /// Of the city that is about to be loaded, if any, else of the loaded one. Throws when there is neither.
    virtual int CurrentCityLevel() const = 0;
    /// May be null.
    virtual City CurrentLoadedCity() const = 0;
    virtual std::vector<City> Cities() const = 0;
    virtual bool HasCity(int level) const = 0;
    virtual bool HasNewCity() const = 0;
    virtual void Initialize() = 0;
    virtual Routine Dispose() = 0;
    /// Null, with nothing changed, for an unknown level.
    virtual Async<City> LoadCity(int level) = 0;
    virtual void SetCityToLoad(int cityLevel) = 0;
    virtual std::shared_ptr<CitiesPersistentData> GeneratePersistentData() const = 0;
    virtual Routine LoadPersistentData(CitiesPersistentData data) = 0;
};

// Keeps the cities by level, the one that is loaded, and the level of the one to load next. The
// last two are separate because a destination is chosen before its scene is there.
class CitiesSystem : public ICitiesSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_diContainer, _emitter, _repository); }

    int CurrentCityLevel() const override;
    // Hands out a shared pointer, so a caller that keeps it also keeps the controller alive, even
    // after the system has moved on to another city.
    City CurrentLoadedCity() const override { return _currentLoadedCity; }
    std::vector<City> Cities() const override { return _cities.Values(); }
    bool HasCity(int level) const override { return _cities.Contains(level); }
    // Compares with the number of cities instead of looking up the next level, so levels must run
    // from 0 without gaps. With three cities, level 1 gives 2 < 3 and there is a next one; level 2
    // gives 3 < 3 and there is none. It throws whenever CurrentCityLevel does.
    bool HasNewCity() const override { return CurrentCityLevel() + 1 < std::ssize(_cities); }
    void Initialize() override;
    Routine Dispose() override;
    Async<City> LoadCity(int level) override;
    // Only notes the level; nothing is loaded or checked here. Callers should ask HasCity first,
    // as CitiesUseCases::GoToCity does.
    void SetCityToLoad(int cityLevel) override { _cityToLoad = cityLevel; }
    std::shared_ptr<CitiesPersistentData> GeneratePersistentData() const override;
    Routine LoadPersistentData(CitiesPersistentData data) override;

private:
    // Lies below every valid level, since levels start at 0, and so can't be mistaken for a city.
    static constexpr int kNoCity = -1;

    Routine UnloadCurrentCity();

    Container* _diContainer{};
    ICitiesEventsEmitter* _emitter{};
    ICitiesRepository* _repository{};
    City _currentLoadedCity;
    // Keyed by city level, which is what HasCity looks up.
    OrderedMap<int, City> _cities;
    int _cityToLoad = kNoCity;
};

class ICitiesPersistenceService : public Zandor::ISystemPersistenceService {};

// Ties the cities system to its save record through the adapter, adding just the id and the check
// on the stored level.
class CitiesPersistenceService
    : public Zandor::SystemRecordAdapter<ICitiesPersistenceService, ICitiesSystem, CitiesPersistentData> {
public:
    std::string PersistenceID() const override { return "CITIES"; }
    /// No city level below zero, nor above the last city's once the cities are known.
    bool IsLoadable(const Zandor::SystemPersistentData& data) const override;
};

struct CitiesDomainInstaller {
    static void Install(Container& container);
};
struct CitiesServicesInstaller {
    static void Install(Container& container);
};
struct CitiesUseCasesInstaller {
    static void Install(Container& container);
};
struct CitiesModuleInstaller {
    static void Install(Container& container);
};

void RegisterCitiesTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
