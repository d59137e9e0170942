/*
 * Creates, tracks and removes alerts through pools that are looked up by type name. `AlertsSystem`
 * takes its pools in `Initialize`, numbers the alerts and files them twice, by id and by owner;
 * `RemoveAlert(int)` undoes both and hands the controller back to its pool. `AlertPool` spawns a
 * controller, gives it a model and injects it, while the views turn showing and hiding into
 * animator triggers. `Initialize` has to run before `CreateAlert`, which otherwise finds no pool.
 */
#include "framework/world/alerts/alerts.h"

#include "platform/animation/animator.h"
#include "platform/canvas/graphic.h"

namespace Norvane::Zandor {

AlertTypeNotFoundException::AlertTypeNotFoundException(std::string_view type,
                                                       const std::shared_ptr<IDebugData>& debugData)
    : ZandorBaseException(fmt::format("Alert type {} not found", type), debugData) {}

AlertControllerConfig::AlertControllerConfig(std::string type, std::string typeEntityId, std::string ownerId,
                                             std::shared_ptr<IDebugData> debugData)
    : _type(std::move(type)),
      _typeEntityId(std::move(typeEntityId)),
      _ownerId(std::move(ownerId)),
      _debugData(std::move(debugData)) {}

// Pools are read once, so one that joins the scene later stays unknown until the next call.
// Entries still registered are dropped without going back to their pools, so `Dispose` belongs
// before a repeated call.
void AlertsSystem::Initialize() {
    _alertPools = _alertPoolRepository->GetAlertPools();
    _alertControllersByOwner.Clear();
    _alertControllersById.Clear();
    _idCounter = 0;
}

void AlertsSystem::Dispose() {
    for (const int id : _alertControllersById.All().Keys()) RemoveAlert(id);
}

void AlertsSystem::Tick(float deltaTime) {
    _alertControllersById.ForEach([&](Entry& alert) {
        if (alert.controller) {
            alert.controller->Tick(deltaTime);
        } else {
            // The controller has been destroyed, so only the entries in the two maps are left to
            // clear; the pool gets nothing back.
            RemoveAlert(alert.model.Id());
        }
    });
}

IAlertController& AlertsSystem::CreateAlert(const IAlertControllerConfig& config) {
    const auto pool = _alertPools.Get(config.Type());
    if (!pool) throw AlertTypeNotFoundException(config.Type(), config.DebugData());
    // The pool comes first: if it throws, the counter and both maps are still as they were.
    IAlertController& controller = pool->CreateAlert(_idCounter, config);
    const int id = _idCounter++;
    _alertControllersByOwner[config.OwnerId()].push_back(id);
    _alertControllersById.Add(id, std::make_shared<Entry>(AlertModel(id, config), controller));
    return controller;
}

void AlertsSystem::RemoveAlert(IAlertController& controller) {
    const auto alert = _alertControllersById.Find(controller.Model().Id());
    // Ids start again at 0 after `Initialize`, so an old controller may carry the id of a newer
    // alert. Comparing the pointers keeps it from removing that one.
    if (alert && alert->controller == &controller) RemoveAlert(alert->model.Id());
}

// An unknown id is ignored, so a second removal does nothing.
void AlertsSystem::RemoveAlert(int id) {
    const auto alert = _alertControllersById.Find(id);
    if (!alert) return;
    // Both maps are cleaned before the pool takes the controller, so code that runs during the
    // despawn no longer finds this alert.
    _alertControllersById.Remove(id);
    auto& ofOwner = _alertControllersByOwner.At(alert->model.OwnerId());
    std::erase(ofOwner, id);
    // An owner with alerts 3 and 5 keeps {5} after 3 is removed, and loses its key after 5 is.
    if (ofOwner.empty()) _alertControllersByOwner.Remove(alert->model.OwnerId());

    const auto pool = _alertPools.Get(alert->model.Type());
    if (pool && alert->controller) pool->RemoveAlert(*alert->controller);
}

void AlertsSystem::RemoveAllOwnerAlerts(std::string_view ownerId) {
    for (const int id : _alertControllersByOwner.Get(ownerId)) RemoveAlert(id);
}

std::vector<IAlertController*> AlertsSystem::FindOwnerAlerts(std::string_view ownerId) const {
    std::vector<IAlertController*> alerts;
    for (const int id : _alertControllersByOwner.Get(ownerId)) {
        // A destroyed controller stays registered until the next `Tick`, so it is skipped.
        if (IAlertController* alert = _alertControllersById.Find(id)->controller.Get()) alerts.push_back(alert);
    }
    return alerts;
}

void AnimatorAlertView::Fields(FieldList& field) {
    field("_animator", _animator);
    field("_hideTrigger", _hideTrigger);
    field("_showTrigger", _showTrigger);
    field("_hideClip", _hideClip);
}

float AnimatorAlertView::GetHideDuration() const {
    return _animator->ClipLength(_hideClip);
}

void AnimatorAlertView::SwitchTrigger(std::string_view from, std::string_view to) {
    // On an inactive object the request is dropped, not kept for later.
    if (!GetObject().IsActiveInHierarchy()) return;
    // A trigger still pending from the opposite call could otherwise fire after the new one.
    _animator->ResetTrigger(from);
    _animator->SetTrigger(to);
}

void ProductAlertView::Fields(FieldList& field) {
    // The override replaces the base's list, so the animator fields are lost without this call.
    AnimatorAlertView::Fields(field);
    field("_spriteRenderer", _spriteRenderer);
}

void ProductAlertView::SetSprite(std::shared_ptr<Sprite> sprite) {
    _spriteRenderer->SetSprite(std::move(sprite));
}

void BaseAlertController::SetParent(Transform& parent) {
    GetTransform().SetParent(&parent);
    GetTransform().SetLocalPosition(Vec3(0));
    // The view may sit on an object of its own, whose offset the line above does not clear.
    View().GetSceneObject().GetTransform().SetLocalPosition(Vec3(0));
}

void ProductAlertController::Show() {
    // Looked up at each showing, because a pooled controller gets a new model, and perhaps another
    // product, with each use.
    _view->SetSprite(_productsSystem->GetProduct(Model().TypeEntityId()).GetSprite());
    BaseAlertControllerOf::Show();
}

void AlertPool::Fields(FieldList& field) {
    field("_type", _type);
    field("_container", _container);
    field("_controller", _controller);
    field("_initialSize", _initialSize);
}

// Waits for injection, since the internal pool needs `_injectionContainer` as well as the fields.
void AlertPool::WhenInjected() {
    _internalPool = std::make_unique<Core::InternalPool<BaseAlertController>>(_controller, _container, _initialSize,
                                                                              *_injectionContainer);
}

IAlertController& AlertPool::CreateAlert(int id, const IAlertControllerConfig& config) {
    BaseAlertController& alert = Require(_internalPool).Spawn();
    // The model is set before the injection, so code that runs on injection can already read
    // `Model()`.
    alert.SetModel(std::make_shared<AlertModel>(id, config));
    _injectionContainer->Inject(alert);
    return alert;
}

void AlertPool::RemoveAlert(IAlertController& controller) {
    Require(_internalPool).Despawn(dynamic_cast<BaseAlertController*>(&controller));
}

AlertPools AlertPoolRepository::GetAlertPools() {
    AlertPools pools;
    for (AlertPool* pool : GetObject().GetComponentsInChildren<AlertPool>(Inactive::Include)) {
        pools.Add(pool->Type(), pool);
    }
    return pools;
}

void AlertsDomainInstaller::Install(Container& container) {
    container.Single<AlertsSystem, IAlertsSystem>();
}

void AlertsServicesInstaller::Install(Container& container, AlertPoolRepository& alertPoolRepository) {
    container.Instance<AlertPoolRepository, IAlertPoolRepository>(alertPoolRepository);
}

// Some of its layers take arguments, so it installs them one by one.
void AlertsModuleInstaller::InstallBindings(Container& container) {
    AlertsDomainInstaller::Install(container);
    AlertsServicesInstaller::Install(container, *_alertPoolRepository);
    AlertsUseCasesInstaller::Install(container);
}

// A new component class must be added to this list before content can name it. The controller
// bases are left out, as they are abstract.
void RegisterAlertsTypes(TypeRegistry& types) {
    types.Add<AlertsModuleInstaller, AlertPoolRepository, AlertPool, AnimatorAlertController, EmotionAlertController,
              ProductAlertController, AnimatorAlertView, AnimatorTimedAlertView, EmotionAlertView, ProductAlertView>();
}

}  // namespace Norvane::Zandor
