/*
 * Raises alerts over things in the world and takes them down again, by way of the alerts system,
 * which creates them and removes them by id. AlertsUseCases asks that system what an owner already
 * has, while the arrows are recorded here by key, beside the ids of those being hidden. An arrow
 * is created, placed, shown and recorded once the camera animation calls back; later it is hidden,
 * waited for and removed.
 */
#include "game/progression/alerts/alerts.h"

#include "game/progression/guidance/camera_points.h"
#include "platform/tween/tween.h"

namespace Norvane::Kestro {

Zandor::IAlertController* AlertsUseCases::ShowAlert(Transform& parent, const Zandor::IAlertControllerConfig& config) {
    const auto current = _alertsSystem->FindOwnerAlerts(config.OwnerId());
    // Refused before anything is hidden, so the owner's alerts stay as they were.
    if (std::ranges::any_of(current, [&](const auto* alert) { return alert->Model().Type() == config.Type(); })) {
        return nullptr;
    }
    for (Zandor::IAlertController* replaced : current) {
        replaced->Hide();
        // By its id: a timed alert may remove itself first, and be taken from the pool again.
        const auto remove = [this, id = replaced->Model().Id()] { _alertsSystem->RemoveAlert(id); };
        // Removal waits for the hide to play out, while the new alert below is raised at once: an
        // owner going from a BUBBLE to an EXCLAMATION has both for that time.
        Tween::After(replaced->View().GetHideDuration(), remove, this);
    }
    Zandor::IAlertController& alert = _alertsSystem->CreateAlert(config);
    alert.SetParent(parent);
    alert.Show();
    return &alert;
}

Zandor::IAlertController* AlertsUseCases::ShowAlert(Transform& parent, std::string_view alertType,
                                                    std::string_view entityId, std::string_view ownerId) {
    return ShowAlert(parent, Zandor::AlertControllerConfig(std::string(alertType), std::string(entityId),
                                                           std::string(ownerId), Zandor::DebugDataOf(parent)));
}

void TutorialArrowAlertUseCases::InjectDependencies(Injector& inject) {
    inject(_alertsSystem, _cameraPointsUseCases);
}

void TutorialArrowAlertUseCases::TryCreateTutorialArrow(std::string_view tutorialKey, float cameraForcedDuration,
                                                        Transform& arrowPosition) {
    // An arrow that is still hiding holds its key, so it too turns the call away.
    if (IsAlertCreated(tutorialKey)) return;
    // The callback may run after this call has returned, so it keeps its own copy of the key, and
    // a reference that it tests in case the transform has gone meanwhile.
    const auto onShown = [this, key = std::string(tutorialKey), position = Ref(&arrowPosition)] {
        if (position) CreateArrowAlert(key, *position, Vec3(0));
    };
    _cameraPointsUseCases->PlayCameraAnimation(tutorialKey, cameraForcedDuration, Guarded(this, onShown));
}

std::vector<Transform*> TutorialArrowAlertUseCases::ShownArrowsBut(std::string_view prefix) const {
    std::vector<Transform*> shown;
    for (const auto& [key, arrow] : _alerts) {
        // Every key starts with an empty prefix, so passing one gives no arrows at all.
        if (key.starts_with(prefix) || !arrow) continue;
        SceneObject& view = arrow->View().GetSceneObject();
        if (view.IsActiveInHierarchy()) shown.push_back(&view.GetTransform());
    }
    return shown;
}

RoutineHandle TutorialArrowAlertUseCases::HideAndRemoveAlert(std::string_view tutorialKey) {
    // Copied, as the routine may outlive the text that the caller's view points to.
    return StartDetached(HideAndRemove(std::string(tutorialKey)));
}

Routine TutorialArrowAlertUseCases::HideAndRemove(std::string tutorialKey) {
    const Ref<Zandor::IAlertController> arrow = _alerts.Get(tutorialKey);
    if (!arrow) co_return;
    const int id = arrow->Model().Id();
    // Say arrow 7 hides under a key and arrow 9 is raised there meanwhile: AddAlert finds 7 in
    // _hiding and gives the key to 9. After the wait, 7 is removed by its id, and the key stays,
    // as 9 is not 7.
    _hiding.push_back(id);
    arrow->Hide();
    co_await Seconds(arrow->View().GetHideDuration());
    std::erase(_hiding, id);
    _alertsSystem->RemoveAlert(id);
    // Unless the key holds another arrow by now, raised while this one hid.
    const Ref<Zandor::IAlertController> held = _alerts.Get(tutorialKey);
    if (!held || held->Model().Id() == id) _alerts.Remove(tutorialKey);
}

std::string TutorialArrowAlertUseCases::KeyOf(const Transform& arrowView) const {
    for (const auto& [key, arrow] : _alerts) {
        // Compared by address, so only the view's own transform matches, not a child of it or
        // another at the same place.
        if (arrow && &arrow->View().GetSceneObject().GetTransform() == &arrowView) return key;
    }
    return {};
}

Zandor::IAlertController& TutorialArrowAlertUseCases::CreateArrowAlert(std::string_view tutorialKey, Transform& parent,
                                                                       Vec3 offset) {
    Zandor::IAlertController& arrow = _alertsSystem->CreateAlert(Zandor::AlertControllerConfig(
        std::string(AlertTypes::kArrow), {}, std::string(tutorialKey), Zandor::DebugDataOf(parent)));
    PlaceAlert(arrow, parent, offset);
    arrow.Show();
    AddAlert(tutorialKey, arrow);
    return arrow;
}

void TutorialArrowAlertUseCases::AddAlert(std::string_view id, Zandor::IAlertController& alert) {
    // One that is hiding gives its key up: left under it, it would be removed in place of the new one once hidden,
    // and the new one stay on show, held by no key.
    const Ref<Zandor::IAlertController> held = _alerts.Get(id);
    if (!held || std::ranges::find(_hiding, held->Model().Id()) != _hiding.end()) _alerts.Set(id, alert);
}

void PlaceAlert(Zandor::IAlertController& alert, Transform& parent, Vec3 offset) {
    // The parent comes first, as the offset is in its space.
    alert.SetParent(parent);
    alert.View().GetSceneObject().GetTransform().SetLocalPosition(offset);
}

void AlertsUseCasesInstaller::Install(Container& container) {
    container.Single<AlertsUseCases>();
    // Holds the keys and the hiding ids, so all its users have to share one.
    container.Single<TutorialArrowAlertUseCases>();
}

void AlertsModuleInstaller::Install(Container& container) {
    InstallLayers<AlertsDomainInstaller, AlertsServicesInstaller, AlertsUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
