// A zone is a buildable area that goes from hidden to unbuilt to built, and then climbs levels.
#pragma once

#include "framework/core/requirements/requirements.h"
#include "framework/core/save/controllers_by_id.h"
#include "framework/core/save/persistence.h"
#include "framework/core/shared/shared.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

// Needed ahead of its definition by the processor and the events emitter, which refer to
// controllers.
class IZoneController;

// A saved status outside these names makes `ZonesSystem::IsLoadable` refuse the record.
NAMED_ENUM(eZoneStatus, HIDDEN = 0, UNBUILT = 1, BUILT = 2);

struct ZoneType {
    void Fields(FieldList& field) { field("Name", Name); }
    // Lets `FindZonesByType` compare with plain text. The match is exact, including case.
    bool operator==(std::string_view name) const { return Name == name; }
    const std::string& ToString() const { return Name; }

    std::string Name;
};

struct ZoneConstants {
    /// "farm_1" gives "FARM_1_LVL".
    static std::string GetZoneLvlStatistic(std::string_view zoneId);
};

class ZoneIDDuplicatedException : public ZandorBaseException {
public:
    ZoneIDDuplicatedException(const std::string& zoneID, const std::shared_ptr<IDebugData>& debugData);
    // Kept apart from the message, so that a handler can read the id without parsing text.
    std::string ZoneID;
};

class IZoneStaticModel {
public:
    virtual ~IZoneStaticModel() = default;
    virtual std::string ID() const = 0;
    virtual int MaxLevel() const = 0;
};

class IZonesStaticModelsService {
public:
    virtual ~IZonesStaticModelsService() = default;
    // The id is a template id, not a zone's own. `ZoneModel` needs the result for its maximum, so
    // return a fallback model for an unknown id instead of null, as
    // `ZonesStaticModelsSettingsService` does.
    virtual std::shared_ptr<IZoneStaticModel> GetZoneStaticModel(std::string_view id) = 0;
};

/// A game's own logic on a zone.
class IZoneProcessor {
public:
    virtual ~IZoneProcessor() = default;
    // The controller has its model by now, but not its saved state. That arrives before the first
    // `SetNewStatus`, so work that depends on the final status or level belongs there.
    virtual void Initialize(IZoneController& zoneController) = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    // May repeat the current status: `SetStatus` and `SetFastStatus` pass it on without comparing.
    virtual void SetNewStatus(eZoneStatus newStatus) = 0;
    // Runs after the model has been updated and the visual told. If the same step built the zone,
    // `SetNewStatus` came earlier.
    virtual void OnLevelUp(int targetLevel) = 0;
};

/// Both forms call `onVisualUpdated` once the look has settled.
class IZoneVisual {
public:
    virtual ~IZoneVisual() = default;
    // Called after the processor's `Initialize` and without any state; the first look comes from
    // `SetFastStatus` during registration.
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void SetFastStatus(eZoneStatus status, int level, Action onVisualUpdated) = 0;
    // The callback may come before this returns or much later, when an animation has ended.
    virtual void SetStatus(eZoneStatus status, int level, Action onVisualUpdated) = 0;
};

class IZonesEventsEmitter {
public:
    virtual ~IZonesEventsEmitter() = default;
    // Its order relative to `OnZoneLevelUp` depends on the visual. One that calls back immediately
    // causes this event first; an animated one causes it after the level-up.
    virtual void OnZoneVisualUpdated(IZoneController& zone) = 0;
    virtual void OnZoneLevelUp(IZoneController& zone) = 0;
};

struct ZoneControllerConfig : ControllerConfig {
    // Must be unique among the registered zones, as it is also the key of the saved entry.
    std::string id;
    /// Names the static model.
    std::string templateId;
    // Status and level count only for a zone without saved data.
    eZoneStatus initialStatus = eZoneStatus::HIDDEN;
    int initialLevel = 0;
    ZoneType zoneType;
    // Either may be absent.
    Ref<IZoneProcessor> processor;
    Ref<IZoneVisual> visual;
};

// The part of a zone that is saved. Type and maximum level are absent because they come from the
// configuration and the static model.
struct ZonePersistentData {
    void Fields(FieldList& field);

    std::string id;
    eZoneStatus status = eZoneStatus::HIDDEN;
    int level = 0;
};

struct ZonesSystemPersistentData : SystemPersistentData {
    void Fields(FieldList& field) override;

    // Keyed by zone id.
    OrderedMap<std::string, ZonePersistentData> zones;
};

// A read-only view. The setters exist on `ZoneModel` alone, so outside code has to go through the
// controller, which also informs the visual and the requirements.
class IZoneModel {
public:
    virtual ~IZoneModel() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& TemplateId() const = 0;
    virtual eZoneStatus Status() const = 0;
    virtual int Level() const = 0;
    virtual int MaxLevel() const = 0;
    virtual const std::shared_ptr<IZoneStaticModel>& StaticModel() const = 0;
};

class ZoneModel : public IZoneModel {
public:
    ZoneModel(const ZoneControllerConfig& config, std::shared_ptr<IZoneStaticModel> staticModel);

    const std::string& Id() const override { return _id; }
    const std::string& TemplateId() const override { return _templateId; }
    eZoneStatus Status() const override { return _status; }
    int Level() const override { return _level; }
    // Asked from the static model at each call, not stored.
    int MaxLevel() const override { return Require(_staticModel).MaxLevel(); }
    const std::shared_ptr<IZoneStaticModel>& StaticModel() const override { return _staticModel; }

    // Stores the value and tells nobody; that is the work of `ZoneController`.
    void SetStatus(eZoneStatus newStatus) { _status = newStatus; }
    /// Refuses a level above the maximum, with an error in the log.
    void SetLevel(int newLevel);

private:
    std::string _id, _templateId;
    eZoneStatus _status;
    int _level;
    std::shared_ptr<IZoneStaticModel> _staticModel;
};

class IZoneController {
public:
    virtual ~IZoneController() = default;
    /// Null before `Initialize`.
    virtual std::shared_ptr<IZoneModel> Model() const = 0;
    virtual const ZoneType& GetZoneType() const = 0;
    virtual void Initialize(const ZoneControllerConfig& config) = 0;
    virtual void Dispose() = 0;
    virtual void Tick(float deltaTime) = 0;
    /// Builds the zone if need be. At the maximum the level stays, but everyone is told all the same.
    virtual void LevelUp() = 0;
    /// Without animation.
    virtual void SetFastStatus(eZoneStatus newStatus) = 0;
    /// Building a zone at level 0 is a level-up.
    virtual void SetStatus(eZoneStatus newStatus) = 0;
    // Holds id, status and level, the same values that `LoadPersistentData` takes back, though
    // that method ignores the id.
    virtual ZonePersistentData GeneratePersistentData() const = 0;
    virtual void LoadPersistentData(const ZonePersistentData& data) = 0;
};

// Virtual inheritance lets a game's controller extend this class and also implement an interface
// derived from `IZoneController`, with only one such part in the object.
class ZoneController : public virtual IZoneController, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    std::shared_ptr<IZoneModel> Model() const override { return _model; }
    const ZoneType& GetZoneType() const override { return _config.zoneType; }
    void Initialize(const ZoneControllerConfig& config) override;
    void Dispose() override;
    void Tick(float deltaTime) override;
    void LevelUp() override;
    void SetFastStatus(eZoneStatus newStatus) override;
    void SetStatus(eZoneStatus newStatus) override;
    ZonePersistentData GeneratePersistentData() const override;
    void LoadPersistentData(const ZonePersistentData& data) override;

protected:
    // Override to give a zone its own model class. `Initialize` calls it when `_config` is set and
    // the services are injected, but before the processor exists for the zone.
    virtual std::shared_ptr<ZoneModel> CreateModel();

    ZoneControllerConfig _config;
    std::shared_ptr<ZoneModel> _model;
    // Injected and not owned. They must be set before `Initialize`, which fetches the static
    // model, and before any change of level or status, which reports to the requirements.
    IZonesEventsEmitter* _eventsEmitter{};
    IZonesStaticModelsService* _staticModelsService{};
    IRequirementsSystem* _requirementsSystem{};

private:
    // Makes the callback handed to the visual with each change; it raises `OnZoneVisualUpdated`
    // for this zone.
    Action VisualUpdatedHandler();
};

using ZoneList = std::vector<std::shared_ptr<IZoneController>>;
using ZoneFilter = std::function<bool(IZoneController&)>;

/// Lists are in the order of registration.
class IZonesSystem {
public:
    virtual ~IZonesSystem() = default;
    // Another name for `GetAllZones`. It is not virtual, so implementations override that method.
    ZoneList Zones() const { return GetAllZones(); }
    virtual void Initialize() = 0;
    /// Also forgets the loaded record.
    virtual void Dispose() = 0;
    /// Injects the controller (a `ZoneController` when none is given), applies its saved state and shows that at once.
    /// Throws `ZoneIDDuplicatedException`.
    virtual std::shared_ptr<IZoneController> CreateZone(const ZoneControllerConfig& config,
                                                        std::shared_ptr<IZoneController> customController) = 0;
    virtual std::shared_ptr<IZoneController> FindZoneById(std::string_view id) const = 0;
    // Null when no zone of this type passes the filter.
    virtual std::shared_ptr<IZoneController> FindFirstZone(std::string_view typeName,
                                                           const ZoneFilter& filter) const = 0;
    virtual ZoneList FindZonesByType(std::string_view typeName) const = 0;
    virtual ZoneList GetAllZones() const = 0;
    virtual ZoneList Find(const ZoneFilter& filter) const = 0;
    /// Does not dispose it.
    virtual void RemoveZone(IZoneController& zone) = 0;
    virtual void Tick(float deltaTime) = 0;
};

// A type of its own, so that the container can tell the zones' persistence from that of other
// systems.
class IZonesPersistenceService : public ISystemPersistenceService {};

// The member pointer names the map inside the record that holds the zones' entries, which lets the
// base class work with ids and records of this kind.
class ZonesSystem : public IZonesSystem,
                    public ControllersById<IZonesPersistenceService, IZoneController, ZonesSystemPersistentData,
                                           &ZonesSystemPersistentData::zones>,
                    public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }

    void Initialize() override;
    void Dispose() override;
    std::shared_ptr<IZoneController> CreateZone(const ZoneControllerConfig& config,
                                                std::shared_ptr<IZoneController> customController) override;
    std::shared_ptr<IZoneController> FindZoneById(std::string_view id) const override { return _byId.Get(id); }
    std::shared_ptr<IZoneController> FindFirstZone(std::string_view typeName, const ZoneFilter& filter) const override;
    ZoneList FindZonesByType(std::string_view typeName) const override;
    ZoneList GetAllZones() const override { return _byId.Values(); }
    ZoneList Find(const ZoneFilter& filter) const override;
    // Looks the zone up by its model's id, so the controller must have been initialised.
    void RemoveZone(IZoneController& zone) override { _byId.Remove(zone.Model()->Id()); }
    void Tick(float deltaTime) override;

    std::string PersistenceID() const override { return "zones"; }
    /// Its own id is left unset.
    std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() override;
    bool IsLoadable(const SystemPersistentData& data) const override;

private:
    using ControllersById::_byId;
    using ControllersById::_lastLoadedData;
    using ControllersById::SavedEntry;

    // Kept because controllers are made while the game runs, and `CreateZone` has to inject each
    // of them itself.
    Container* _container{};
};

/// Binds the system alone, for a game with services of its own.
struct ZonesDomainInstaller {
    static void Install(Container& container);
};
// Separate from the domain installer, so that a game can bind its own static models and events
// emitter instead.
struct ZonesServicesInstaller {
    static void Install(Container& container);
};
using ZonesUseCasesInstaller = BindsNothing;
// Binds the system together with the framework's own services.
struct ZonesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
