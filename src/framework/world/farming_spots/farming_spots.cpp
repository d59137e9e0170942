/*
 * Keeps the farming spots by id and runs the life of each one: damage lowers health, spent health
 * costs a break point, and the last break point makes the spot inactive until it is activated
 * again. The system gets a controller from the factory, which takes the fixed values of its type
 * from the settings repository, then initializes it and lays any saved entry on top. Controllers
 * report changes to the emitter from their config, and touch the view directly only to redraw it
 * at once.
 */
#include "framework/world/farming_spots/farming_spots.h"

#include "framework/world/farming_spots/farming_spot_behaviours.h"

namespace Norvane::Zandor {

void FarmingSpotPersistentData::Fields(FieldList& field) {
    field("id", id);
    field("breakingPoints", breakingPoints);
    field("healthPoints", healthPoints);
    field("timeElapsed", timeElapsed);
}

void FarmingSpotsSystemPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("entities", entities);
}

void FarmingSpotStaticData::Fields(FieldList& field) {
    field("type", type);
    field("productId", productId);
    field("breakingPoints", breakingPoints);
    field("healthPoints", healthPoints);
    field("activationCooldown", activationCooldown);
}

void FarmingSpotsEventsEmitter::Refuse() {
    throw Core::NotImplementedException();
}

// Sends no event; the view is drawn last, from the finished model. A spot that starts inactive is
// not refilled and keeps the break points and health its model came with.
void FarmingSpotController::Initialize(const FarmingSpotControllerConfig& config) {
    _emitter = config.emitter;
    _state = _model.StaticModel().InitialState();
    if (_state == eFarmingSpotState::ACTIVE) {
        Refill();
    } else {
        _model.lastTimeElapsed = 0;
    }
    SetView(config.visual);
}

void FarmingSpotController::Refill() {
    _model.breakPoints = _model.StaticModel().BreakingPoints();
    _model.health = _model.StaticModel().HealthPoints();
}

// With 10 health per break point and 3 break points, 25 damage that keeps applying breaks twice
// (25, then 15 left over) and takes the last 5 from the third point, leaving 1 break point and 5
// health. Without carrying over, the same damage breaks once and the surplus is lost, leaving 2
// break points and 10 health.
void FarmingSpotController::ApplyDamage(float damage, bool keepApplyingDamageAfterBreak,
                                        int breakConsequenceMultiplier) {
    for (float remaining = damage; remaining > 0 && _state == eFarmingSpotState::ACTIVE;) {
        const float healthBefore = _model.health;
        _model.health -= remaining;
        if (_emitter) _emitter->OnFarmingSpotDamaged(*this, damage);
        // Must be worked out before Break, which resets the health; healthBefore is what this
        // round used up.
        remaining = keepApplyingDamageAfterBreak ? remaining - healthBefore : 0;
        if (_model.health <= 0) Break(breakConsequenceMultiplier);
    }
    // Sent once per call, however many breaks there were and even if the spot was inactive, so a
    // listener can redraw the final state here.
    if (_emitter) _emitter->OnFarmingDamageEnd(*this);
}

// Health is refilled before the events, even on the last break. Listeners to that break still find
// the spot active; it turns inactive just before the deactivation event.
void FarmingSpotController::Break(int breakConsequenceMultiplier) {
    --_model.breakPoints;
    _model.health = _model.StaticModel().HealthPoints();
    if (_emitter) _emitter->OnFarmingSpotBroken(*this, breakConsequenceMultiplier);
    if (_model.breakPoints > 0) return;
    _state = eFarmingSpotState::INACTIVE;
    if (_emitter) _emitter->OnFarmingSpotDeactivated(*this);
}

// State and model are complete before the event, because its listener draws from the model.
void FarmingSpotController::Activate() {
    _state = eFarmingSpotState::ACTIVE;
    Refill();
    if (_emitter) _emitter->OnFarmingSpotActivated(*this);
}

FarmingSpotPersistentData FarmingSpotController::GeneratePersistentData() const {
    // An elapsed time of -1 marks a spot without a cooldown provider.
    return {_model.id, _model.breakPoints, _model.health, _cooldownProvider ? _cooldownProvider->TimeElapsed() : -1};
}

void FarmingSpotController::SetView(Ref<IFarmingSpotVisual> view) {
    _visual = std::move(view);
    if (_visual) _visual->RefreshState(_model.breakPoints, _model.health, _model.StaticModel().BreakingPoints(), true);
}

// The state is not saved but derived: 0 break points means inactive. It needs Initialize to have
// run, since it redraws the view set there, and it raises no events.
void FarmingSpotController::LoadPersistentData(const FarmingSpotPersistentData& record) {
    _model.breakPoints = record.breakingPoints;
    _model.health = record.healthPoints;
    _model.lastTimeElapsed = record.timeElapsed;
    _state = _model.breakPoints > 0 ? eFarmingSpotState::ACTIVE : eFarmingSpotState::INACTIVE;
    SetView(_visual);
}

void FarmingSpotController::SimulateOffline(float timeAway) {
    if (_state == eFarmingSpotState::INACTIVE && _cooldownProvider) _cooldownProvider->SimulateOffline(timeAway);
}

// The id is matched against the row's type; the first match wins and an unknown one throws. Each
// call builds a new model, so two lookups do not share a pointer.
FarmingSpotStaticModelPointer FarmingSpotsSettingsRepository::CreateStaticModel(std::string_view id) {
    const auto& rows = Require(_settings).spots;
    const auto row = std::ranges::find(rows, id, &FarmingSpotStaticData::type);
    if (row == rows.end()) throw std::out_of_range(fmt::format("FarmingSpotsSettings has no spot of type {}", id));

    auto model = std::make_shared<FarmingSpotStaticModel>();
    model->type = id;
    model->productId = row->productId;
    model->breakingPoints = row->breakingPoints;
    model->healthPoints = row->healthPoints;
    model->activationCooldown = row->activationCooldown;
    return model;
}

std::vector<FarmingSpotStaticModelPointer> FarmingSpotsSettingsRepository::GetAllStaticModels() {
    std::vector<FarmingSpotStaticModelPointer> models;
    for (const FarmingSpotStaticData& row : Require(_settings).spots) models.push_back(CreateStaticModel(row.type));
    return models;
}

std::shared_ptr<FarmingSpotController> FarmingSpotsFactory::CreateController(std::string_view id,
                                                                             std::string_view type) {
    FarmingSpotModel model;
    model.id = id;
    model.staticModel = _repository->CreateStaticModel(type);
    return _container->Create<FarmingSpotController>(std::move(model));
}

std::vector<FarmingSpotPointer> FarmingSpotsSystem::Spots() const {
    return Find([](IFarmingSpotController&) { return true; });
}

FarmingSpotPointer FarmingSpotsSystem::Create(std::string_view id, std::string_view type,
                                              const FarmingSpotControllerConfig& config) {
    if (_byId.Contains(id)) {
        Log::Error("#FARMING SPOTS# Farming spot with id {} alreadt exists", id);
        return nullptr;
    }
    // An unknown type throws here, before the registry is touched.
    const auto spot = _factory->CreateController(id, type);
    _byId.Add(id, spot);
    spot->Initialize(config);
    // Must come after Initialize, which would overwrite the saved values with full ones.
    if (const auto* saved = SavedEntry(id)) spot->LoadPersistentData(*saved);
    return spot;
}

// The filter runs during the walk over the registry itself, so it must not add or remove spots.
std::vector<FarmingSpotPointer> FarmingSpotsSystem::Find(
    const std::function<bool(IFarmingSpotController&)>& filter) const {
    std::vector<FarmingSpotPointer> passed;
    for (const auto& [id, spot] : _byId) {
        if (filter(*spot)) passed.push_back(spot);
    }
    return passed;
}

FarmingSpotStaticModelPointer FarmingSpotsSystem::FindStaticModel(std::string_view templateId) {
    return _repository->CreateStaticModel(templateId);
}

std::vector<FarmingSpotStaticModelPointer> FarmingSpotsSystem::GetAllStaticModels() {
    return _repository->GetAllStaticModels();
}

// A walk that calls out runs over a copy.
void FarmingSpotsSystem::SimulateOffline(int timeAway) {
    for (const auto& spot : _byId.Values()) spot->SimulateOffline(static_cast<float>(timeAway));
}

// One negative value refuses the whole record. Zero break points are valid, as a broken spot is
// saved that way, and the elapsed time is not checked because it can be -1.
bool FarmingSpotsSystem::IsLoadable(const SystemPersistentData& data) const {
    return IsLoadableAs<FarmingSpotsSystemPersistentData>(data, [](const FarmingSpotsSystemPersistentData& record) {
        return std::ranges::all_of(record.entities.Values(), [](const FarmingSpotPersistentData& spot) {
            return spot.breakingPoints >= 0 && spot.healthPoints >= 0;
        });
    });
}

void FarmingSpotsShortcuts::Methods(MethodList& method) {
    method("DamageAll", [this] { DamageAll(); });
}

// Spots returns a separate list, so listeners may change the registry during the walk.
void FarmingSpotsShortcuts::DamageAll() {
    for (const FarmingSpotPointer& spot : _farmingSpotsSystem->Spots()) {
        if (spot->CanApplyDamage(_damage)) spot->ApplyDamage(_damage, false, 1);
    }
}

void FarmingSpotsDomainInstaller::Install(Container& container) {
    container.Single<FarmingSpotsSystem, IFarmingSpotsSystem, IFarmingSpotPersistenceService>();
}

void FarmingSpotsServicesInstaller::Install(Container& container) {
    container.Single<FarmingSpotsEventsEmitter, IFarmingSpotsEventsEmitter>();
    container.Single<FarmingSpotsSettingsRepository, IFarmingSpotsRepository>();
    container.Single<FarmingSpotsFactory, IFarmingSpotsFactory>();
}

void FarmingSpotsModuleInstaller::Install(Container& container) {
    InstallLayers<FarmingSpotsDomainInstaller, FarmingSpotsServicesInstaller, FarmingSpotsUseCasesInstaller>(container);
}

// Also covers the scene components, so a new kind of view has to be added to this list.
void RegisterFarmingSpotsTypes(TypeRegistry& types) {
    types.Add<FarmingSpotsSettings, FarmingSpotsShortcuts, FarmingSpotBehaviour, FarmingSpotBehaviourEventsProcessor,
              FarmingSpotVisual, FarmingSpotVisualAnimator, FarmingSpotVisualAnimatorPerPiece,
              CharacterFarmingProcessor>();
    types.AddTagged<FarmingSpotsSystemPersistentData>();
}

}  // namespace Norvane::Zandor
