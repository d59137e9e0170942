/*
 * Registers zones under unique ids, carries out their changes of status and level, and checks
 * their saved records. `CreateZone` injects a controller, initialises it, lays the saved state
 * over the configured one, shows the result and only then registers it. From there a
 * `ZoneController` changes its model and passes the news to the processor and visual, if present,
 * and to the requirements system. The visual reports back through a callback that ends at the
 * events emitter.
 */
#include "framework/core/zones/zones.h"

#include "framework/core/shared/utils.h"
#include "platform/text/strings.h"

namespace Norvane::Zandor {

std::string ZoneConstants::GetZoneLvlStatistic(std::string_view zoneId) {
    // Ids that differ only in case share one statistic.
    return ToUpper(zoneId) + "_LVL";
}

ZoneIDDuplicatedException::ZoneIDDuplicatedException(const std::string& zoneID,
                                                     const std::shared_ptr<IDebugData>& debugData)
    : ZandorBaseException("Trying to register an already registered zone with id " + zoneID, debugData),
      ZoneID(zoneID) {}

void ZonePersistentData::Fields(FieldList& field) {
    field("id", id);
    field("status", status);
    field("level", level);
}

void ZonesSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("zones", zones);
}

ZoneModel::ZoneModel(const ZoneControllerConfig& config, std::shared_ptr<IZoneStaticModel> staticModel)
    : _id(config.id),
      _templateId(config.templateId),
      _status(config.initialStatus),
      _level(config.initialLevel),
      _staticModel(std::move(staticModel)) {}

void ZoneModel::SetLevel(int newLevel) {
    // With a maximum of 5, level 5 is accepted and 6 leaves the old level in place.
    if (newLevel <= MaxLevel()) {
        _level = newLevel;
    } else {
        Log::Error("#Zones# Tried to set level {} to zone {} but max level is {}", newLevel, _id, MaxLevel());
    }
}

void ZoneController::InjectDependencies(Injector& inject) {
    inject(_eventsEmitter, _staticModelsService, _requirementsSystem);
}

void ZoneController::Initialize(const ZoneControllerConfig& config) {
    // The order matters: `CreateModel` reads the template id from `_config`, and the processor
    // receives this controller and may ask it for the model at once.
    _config = config;
    _model = CreateModel();
    if (_config.processor) _config.processor->Initialize(*this);
    if (_config.visual) _config.visual->Initialize();
}

void ZoneController::Dispose() {
    if (_config.processor) _config.processor->Dispose();
    if (_config.visual) _config.visual->Dispose();
}

void ZoneController::Tick(float deltaTime) {
    if (_config.processor) _config.processor->Tick(deltaTime);
}

void ZoneController::LevelUp() {
    // Adding 1.0 makes the sum a double, so the largest int does not overflow before the cast
    // brings it back into range.
    const int target = SaturatingCast(_model->Level() + 1.0);
    // A level-up also builds: an UNBUILT zone at level 0 gets target 1 and becomes BUILT at level
    // 1. From a negative level, say -3, the target is -2 and the status stays.
    if (_model->Status() != eZoneStatus::BUILT && target >= 1) {
        // The processor hears of the status before the model changes, so it can still read the old
        // one through the controller.
        if (_config.processor) _config.processor->SetNewStatus(eZoneStatus::BUILT);
        _model->SetStatus(eZoneStatus::BUILT);
    }
    _model->SetLevel(target);
    if (_config.visual) _config.visual->SetStatus(_model->Status(), _model->Level(), VisualUpdatedHandler());
    if (_config.processor) _config.processor->OnLevelUp(target);
    _eventsEmitter->OnZoneLevelUp(*this);
    _requirementsSystem->Notify(RequirementsCommonChannels::Zones);
}

void ZoneController::SetFastStatus(eZoneStatus newStatus) {
    // Level and status are independent here: BUILT at level 0 stays at level 0, whereas
    // `SetStatus` would turn it into a level-up. That lets `CreateZone` show a state exactly as it
    // was configured or saved.
    _model->SetStatus(newStatus);
    if (_config.visual) _config.visual->SetFastStatus(newStatus, _model->Level(), VisualUpdatedHandler());
    if (_config.processor) _config.processor->SetNewStatus(_model->Status());
    _requirementsSystem->Notify(RequirementsCommonChannels::Zones);
}

void ZoneController::SetStatus(eZoneStatus newStatus) {
    // An UNBUILT zone at level 0 thus ends at level 1, while one hidden at level 2 is built again
    // at level 2. The early return is needed because `LevelUp` already informs the visual, the
    // processor and the requirements.
    if (newStatus == eZoneStatus::BUILT && _model->Status() != newStatus && _model->Level() == 0) return LevelUp();
    _model->SetStatus(newStatus);
    if (_config.processor) _config.processor->SetNewStatus(newStatus);
    if (_config.visual) _config.visual->SetStatus(_model->Status(), _model->Level(), VisualUpdatedHandler());
    _requirementsSystem->Notify(RequirementsCommonChannels::Zones);
}

ZonePersistentData ZoneController::GeneratePersistentData() const {
    return {_model->Id(), _model->Status(), _model->Level()};
}

void ZoneController::LoadPersistentData(const ZonePersistentData& data) {
    // Only the model changes here, and nobody is told; the caller shows the result with
    // `SetFastStatus`. The level passes through the maximum check: a saved 7 with a maximum of 5
    // keeps the configured level, though the saved status still applies.
    _model->SetStatus(data.status);
    _model->SetLevel(data.level);
}

std::shared_ptr<ZoneModel> ZoneController::CreateModel() {
    return std::make_shared<ZoneModel>(_config, _staticModelsService->GetZoneStaticModel(_config.templateId));
}

Action ZoneController::VisualUpdatedHandler() {
    // A visual may hold this callback until an animation ends, long after the change, so it is
    // bound to the controller through `Guarded`.
    return Guarded(this, [this] { _eventsEmitter->OnZoneVisualUpdated(*this); });
}

void ZonesSystem::Initialize() {
    _byId.Clear();
    _lastLoadedData.reset();
}

void ZonesSystem::Dispose() {
    // Must come before the clearing, after which the controllers could no longer be reached.
    for (const auto& zone : _byId.Values()) zone->Dispose();
    _byId.Clear();
    _lastLoadedData.reset();
}

std::shared_ptr<IZoneController> ZonesSystem::CreateZone(const ZoneControllerConfig& config,
                                                         std::shared_ptr<IZoneController> customController) {
    // Tested first, so that a duplicate throws before any controller is created or touched.
    if (_byId.Contains(config.id)) throw ZoneIDDuplicatedException(config.id, config.DebugData);
    const auto zone = customController ? std::move(customController) : std::make_shared<ZoneController>();
    // Comes before `Initialize`, which already needs the static models service. A custom
    // controller that is not Injectable is left as it is.
    if (auto* injectable = dynamic_cast<Injectable*>(zone.get())) _container->Inject(*injectable);
    zone->Initialize(config);
    // Without a saved entry the zone keeps its configured status and level.
    if (const auto* saved = SavedEntry(config.id)) zone->LoadPersistentData(*saved);
    zone->SetFastStatus(zone->Model()->Status());
    return _byId.Add(zone->Model()->Id(), zone);
}

// The filter sees only zones of the given type and is called directly, so it must not be empty.
std::shared_ptr<IZoneController> ZonesSystem::FindFirstZone(std::string_view typeName, const ZoneFilter& filter) const {
    for (const auto& zone : FindZonesByType(typeName)) {
        if (filter(*zone)) return zone;
    }
    return nullptr;
}

ZoneList ZonesSystem::FindZonesByType(std::string_view typeName) const {
    return Find([&](IZoneController& zone) { return zone.GetZoneType() == typeName; });
}

ZoneList ZonesSystem::Find(const ZoneFilter& filter) const {
    return KeepWhere(_byId.Values(), filter);
}

void ZonesSystem::Tick(float deltaTime) {
    for (const auto& zone : _byId.Values()) zone->Tick(deltaTime);
}

std::shared_ptr<SystemPersistentData> ZonesSystem::GenerateDefaultPersistentData() {
    return std::make_shared<ZonesSystemPersistentData>();
}

bool ZonesSystem::IsLoadable(const SystemPersistentData& data) const {
    return IsLoadableAs<ZonesSystemPersistentData>(data, [](const ZonesSystemPersistentData& record) {
        // A single unnamed status or negative level refuses the whole record, while a record
        // without zones passes. The upper limit is not tested here, as it depends on each zone's
        // static model; `ZoneModel::SetLevel` applies it later.
        return std::ranges::all_of(record.zones.Values(), [](const ZonePersistentData& zone) {
            return IsNamedValue(zone.status) && zone.level >= 0;
        });
    });
}

void ZonesDomainInstaller::Install(Container& container) {
    // One instance answers to both interfaces, so saving works on the same zones that the game
    // plays with.
    container.Single<ZonesSystem, IZonesSystem, IZonesPersistenceService>().Eager();
}

}  // namespace Norvane::Zandor
