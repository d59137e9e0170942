#pragma once

// Speech bubbles, exclamation marks and tutorial arrows.

#include "framework/world/alerts/alerts.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

class CameraPointsUseCases;

/// The pools that the game scene must have.
struct AlertTypes {
    static constexpr std::string_view kBubble = "BUBBLE";
    static constexpr std::string_view kExclamation = "EXCLAMATION";
    static constexpr std::string_view kArrow = "ARROW";
};

class AlertsUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_alertsSystem); }

    /// Replaces the owner's alerts. Null, changing nothing, while the owner has one of this type.
    Zandor::IAlertController* ShowAlert(Transform& parent, const Zandor::IAlertControllerConfig& config);
    /// The entity id of a bubble is its text.
    Zandor::IAlertController* ShowAlert(Transform& parent, std::string_view alertType, std::string_view entityId,
                                        std::string_view ownerId);

private:
    Zandor::IAlertsSystem* _alertsSystem{};
};

/// One arrow for each key. An arrow that went with its city counts as removed.
class TutorialArrowAlertUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    /// Plays the camera point that the key names, and raises the arrow when the camera is there.
    void TryCreateTutorialArrow(std::string_view tutorialKey, float cameraForcedDuration, Transform& arrowPosition);
    bool IsAlertCreated(std::string_view id) const { return static_cast<bool>(_alerts.Get(id)); }
    /// The arrow recorded under the key, or null.
    Zandor::IAlertController* Arrow(std::string_view id) const { return _alerts.Get(id).Get(); }
    /// The arrows on show whose keys do not start with the prefix, oldest first.
    std::vector<Transform*> ShownArrowsBut(std::string_view prefix) const;
    /// The key of the arrow whose view that is; empty when none is.
    std::string KeyOf(const Transform& arrowView) const;
    RoutineHandle HideAndRemoveAlert(std::string_view tutorialKey);
    Zandor::IAlertController& CreateArrowAlert(std::string_view tutorialKey, Transform& parent, Vec3 offset);
    /// A key keeps its first arrow, unless that one is hiding.
    void AddAlert(std::string_view id, Zandor::IAlertController& alert);

private:
    Routine HideAndRemove(std::string tutorialKey);

    Zandor::IAlertsSystem* _alertsSystem{};
    CameraPointsUseCases* _cameraPointsUseCases{};
    OrderedMap<std::string, Ref<Zandor::IAlertController>> _alerts;
    /// The ids of the arrows that are hiding, to be removed once hidden.
    std::vector<int> _hiding;
};

/// Hangs the alert under the parent, with its view at that offset.
void PlaceAlert(Zandor::IAlertController& alert, Transform& parent, Vec3 offset);

using AlertsDomainInstaller = BindsNothing;  // the framework's, whose installer stands in the scene
using AlertsServicesInstaller = BindsNothing;
struct AlertsUseCasesInstaller {
    static void Install(Container& container);
};
struct AlertsModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
