/*
 * Turns rows of the game's tables into farming spot definitions, and gives each spot in a city its
 * looks, pickups and cooldown. A group behaviour creates the controller and passes itself as
 * emitter, so the controller's events come back to its handlers, which update the visual and pass
 * most of them on to an optional events processor. The processor launches products and, when a
 * spot is exhausted, starts a timed job whose end activates the spot again. Both work with the
 * visual that was last set on the controller, so one must have been chosen before anything is
 * launched.
 */
#include "game/shell/farming/farming_spots.h"

#include "framework/core/vips/vip_area_behaviours.h"
#include "game/progression/economy/vips.h"
#include "game/shell/game/static_tables.h"
#include "game/shell/game/timed_job_view.h"
#include "game/shell/production/pickups.h"

namespace Norvane::Kestro {

using Zandor::IFarmingSpotController;

void FarmingSpotsRepository::InjectDependencies(Injector& inject) {
    inject(_gameStaticModel);
}

Zandor::FarmingSpotStaticModelPointer FarmingSpotsRepository::CreateStaticModel(std::string_view id) {
    const auto row = _gameStaticModel->farmingSpots.Get(id);
    if (!row) {
        Log::Error("#FARMING SPOTS# Cannot find static model with id {}", id);
        return nullptr;
    }
    // Copied field by field, so a new column reaches the framework only when a line is added here.
    // The row's id becomes the model's type, which is what a spot in a scene refers to.
    auto model = std::make_shared<Zandor::FarmingSpotStaticModel>();
    model->type = row->id;
    model->toolType = row->tool_type;
    model->initialState = row->initial_state;
    model->productId = row->product_id;
    model->breakingPoints = row->breaking_points;
    model->healthPoints = row->health_points;
    model->activationCooldown = row->activation_cooldown;
    model->cannotRegenerate = row->cannot_regenerate;
    model->finalProductId = row->final_product_id;
    model->finalProductMinAmount = row->final_product_min_amount;
    model->finalProductMaxAmount = row->final_product_max_amount;
    return model;
}

std::vector<Zandor::FarmingSpotStaticModelPointer> FarmingSpotsRepository::GetAllStaticModels() {
    std::vector<Zandor::FarmingSpotStaticModelPointer> models;
    // Builds new models at each call. The ids come from the table itself, so each lookup has a row
    // to find.
    for (const auto& [id, row] : _gameStaticModel->farmingSpots) models.push_back(CreateStaticModel(id));
    return models;
}

void FarmingSpotGroupBehaviour::InitializeComponent() {
    const std::string id = GetObject().RequireComponent<Zandor::IUniqueIdProvider>().GetUniqueId();
    // Optional, hence the null checks wherever it is used.
    _eventsProcessor = GetComponent<Zandor::IFarmingSpotBehaviourEventsProcessor>();
    // Includes inactive objects, because a visual may be switched off in the scene and is still a
    // candidate for the draw.
    const auto visuals = GetObject().GetComponentsInChildren<Zandor::IFarmingSpotVisual>(Inactive::Include);
    _visuals.assign(visuals.begin(), visuals.end());

    Zandor::FarmingSpotControllerConfig config;
    config.emitter = this;
    config.DebugData = Zandor::DebugDataOf(*this);
    _controller = _farmingSpotsSystem->Create(id, _type, config);
    // Without a controller the visuals stay as the scene has them, and GetFarmingSpotController
    // returns null.
    if (!_controller) return;
    // Comes before the processor is initialised, so that an active spot already has its view on
    // the controller.
    InitializeRandomVisual();
    if (_eventsProcessor) _eventsProcessor->Initialize(*_controller);
}

void FarmingSpotGroupBehaviour::InitializeRandomVisual() {
    for (const auto& visual : _visuals) visual->GetTransform().GetObject().SetActive(false);
    // An exhausted spot shows none of its visuals. The choice is put off until
    // OnFarmingSpotActivated calls this method again.
    if (_controller->State() != Zandor::eFarmingSpotState::ACTIVE) return;
    // The upper bound has to be exclusive: three visuals give index 0, 1 or 2. An active spot with
    // no visuals throws here.
    _currentVisual = _visuals.at(GetRandom().Range(0, static_cast<int>(_visuals.size())));
    _currentVisual->GetTransform().GetObject().SetActive(true);
    // The processor takes the spawn point and radius of its pickups from this view.
    _controller->SetView(_currentVisual);
}

// Needs a current visual, so it may run only after one has been drawn for an active spot.
void FarmingSpotGroupBehaviour::Redraw(const Zandor::IFarmingSpotModel& model) {
    _currentVisual->RefreshState(model.BreakPoints(), model.Health(), model.StaticModel().BreakingPoints(), false);
}

// Leaves the visual alone; it is redrawn in OnFarmingDamageEnd, when the damage has been dealt.
void FarmingSpotGroupBehaviour::OnFarmingSpotDamaged(IFarmingSpotController& spot, float damage) {
    if (_eventsProcessor) _eventsProcessor->OnFarmingSpotDamaged(spot, damage);
}

void FarmingSpotGroupBehaviour::OnFarmingSpotBroken(IFarmingSpotController& spot, int multiplier) {
    if (_eventsProcessor) _eventsProcessor->OnFarmingSpotBroken(spot, multiplier);
}

void FarmingSpotGroupBehaviour::OnFarmingSpotActivated(IFarmingSpotController& spot) {
    // The controller must already report ACTIVE at this point, or no visual is drawn. Redraw comes
    // second so that it refreshes the new visual and not the last one.
    InitializeRandomVisual();
    Redraw(spot.Model());
    if (_eventsProcessor) _eventsProcessor->OnFarmingSpotActivated(spot);
}

void FarmingSpotGroupBehaviour::OnFarmingSpotDeactivated(IFarmingSpotController& spot) {
    // Only hidden: _currentVisual is kept, because the final product still spawns from it and the
    // VIP variant reads its position.
    _currentVisual->GetTransform().GetObject().SetActive(false);
    if (_eventsProcessor) _eventsProcessor->OnFarmingSpotDeactivated(spot);
    _consequenceRunner->RunAllConsequencesOn(GetTransform());
}

void FarmingSpotVipBehaviour::Fields(FieldList& field) {
    FarmingSpotGroupBehaviour::Fields(field);
    field("_vipArea", _vipArea);
}

void FarmingSpotVipBehaviour::InitializeComponent() {
    FarmingSpotGroupBehaviour::InitializeComponent();
    _vipArea->Disable();
}

void FarmingSpotVipBehaviour::OnFarmingSpotActivated(IFarmingSpotController& spot) {
    FarmingSpotGroupBehaviour::OnFarmingSpotActivated(spot);
    _vipArea->Disable();
}

void FarmingSpotVipBehaviour::OnFarmingSpotDeactivated(IFarmingSpotController& spot) {
    // The base runs first and hides the visual, whose transform still gives the place where the
    // VIP has to appear.
    FarmingSpotGroupBehaviour::OnFarmingSpotDeactivated(spot);
    _vipArea->Enable();
    _vipArea->GetTransform().SetPosition(_currentVisual->GetTransform().Position());
    // The area's controller must be an IKestroBaseVipController; with any other, the cast gives
    // null and Require fails.
    Require(std::dynamic_pointer_cast<IKestroBaseVipController>(_vipArea->VipController())).ForceActivate();
}

void KestroFarmingSpotBehaviourEventsProcessor::InjectDependencies(Injector& inject) {
    inject(_timedJobsSystem, _pickupUseCases, _listenersSystem);
}

void KestroFarmingSpotBehaviourEventsProcessor::WhenDestroyed() {
    // The job is shown in the world apart from this component, so it has to be removed explicitly
    // when the spot goes.
    if (_timedJob) _timedJob->DespawnFromWorld();
}

void KestroFarmingSpotBehaviourEventsProcessor::Initialize(IFarmingSpotController& spot) {
    _spot = spot;
    spot.SetCooldownProvider(this);
    // A negative value means that no cooldown was running, matching the -1 of TimeElapsed. Zero
    // counts as a cooldown that has just begun, so it is resumed too.
    if (spot.Model().LastTimeElapsed() >= 0) SetTimeElapsed(spot.Model().LastTimeElapsed());
}

// Starts a job of the full duration and then moves it forward. With a cooldown of 60 and 45
// already elapsed, 15 remain.
void KestroFarmingSpotBehaviourEventsProcessor::SetTimeElapsed(float timeElapsed) {
    const auto duration = static_cast<float>(_spot->Model().StaticModel().ActivationCooldown());
    _timedJob =
        StartVisibleJob(*_timedJobsSystem, duration, this, _timedJobPosition->Position(), kCooldownTimeJobVisual);
    _timedJob->model.timeElapsed = timeElapsed;
}

void KestroFarmingSpotBehaviourEventsProcessor::OnFarmingSpotBroken(IFarmingSpotController& spot, int multiplier) {
    // A multiplier of 3 launches three pickups of one unit each, not one pickup of three.
    // Listeners are then told once, with a multiplier of 1.
    for (int i = 0; i < multiplier; ++i) Launch(spot.Model().StaticModel().ProductId(), 1);
    _listenersSystem->PropagateListener<Zandor::IFarmingSpotsEventsEmitter>(
        [&](Zandor::IFarmingSpotsEventsEmitter& listener) { listener.OnFarmingSpotBroken(spot, 1); });
}

void KestroFarmingSpotBehaviourEventsProcessor::OnFarmingSpotDeactivated(IFarmingSpotController& spot) {
    // A spot that can't regenerate gets neither a cooldown nor a final product.
    if (spot.Model().StaticModel().CannotRegenerate()) return;
    SetTimeElapsed(0);
    TryGiveFinalProductReward();
}

void KestroFarmingSpotBehaviourEventsProcessor::TryGiveFinalProductReward() {
    const Zandor::IFarmingSpotStaticModel& kind = _spot->Model().StaticModel();
    // An empty id means that this kind of spot has no final product.
    if (kind.FinalProductId().empty()) return;
    Launch(kind.FinalProductId(), GetRandom().Range(kind.FinalProductMinAmount(), kind.FinalProductMaxAmount()));
}

void KestroFarmingSpotBehaviourEventsProcessor::Launch(std::string_view product, int amount) {
    // Dereferenced unchecked, so a view must have been set on the controller. A hidden one will
    // do, as when the final product is launched.
    const Zandor::IFarmingSpotVisual& visual = *_spot->Visual();
    _pickupUseCases->LaunchPickup(product, amount, visual.ProductSpawnTransform(), CurrencyPickupsTier::kDefault,
                                  visual.SpawnRadius());
}

// A clock that was set back gives a negative time, which would undo the cooldown that has passed.
void KestroFarmingSpotBehaviourEventsProcessor::SimulateOffline(float timeAway) {
    // With 20 elapsed, 100 away gives 120, while -30 counts as 0 and leaves 20. There is no upper
    // limit here, so the result may exceed the duration. Without a running job nothing happens.
    if (_timedJob)
        _timedJob->model.timeElapsed = std::max(0.0f, _timedJob->model.timeElapsed + std::max(timeAway, 0.0f));
}

void KestroFarmingSpotBehaviourEventsProcessor::OnJobFinished(Zandor::TimedJobController& job) {
    _spot->Activate();
    job.DespawnFromWorld();
    // Dropped last, since it may be what keeps the job alive while it is being despawned. From
    // here TimeElapsed gives -1 again.
    _timedJob = nullptr;
}

void FarmingSpotsServicesInstaller::Install(Container& container) {
    container.Single<FarmingSpotsRepository, Zandor::IFarmingSpotsRepository>();
}

void FarmingSpotsModuleInstaller::Install(Container& container) {
    InstallLayers<FarmingSpotsDomainInstaller, FarmingSpotsServicesInstaller, FarmingSpotsUseCasesInstaller,
                  Zandor::FarmingSpotsDomainInstaller>(container);
    container.Single<Zandor::FarmingSpotsEventsEmitter, Zandor::IFarmingSpotsEventsEmitter>();
    container.Single<Zandor::FarmingSpotsFactory, Zandor::IFarmingSpotsFactory>();
}

void RegisterFarmingSpotsTypes(TypeRegistry& types) {
    // Lists the four component classes of the header. The repository is no component and is bound
    // in the container instead.
    types.Add<FarmingSpotGroupBehaviour, FarmingSpotVipBehaviour, FarmingSpotSensorDetectable,
              KestroFarmingSpotBehaviourEventsProcessor>();
}

}  // namespace Norvane::Kestro
