#pragma once

// The looks of the game's alerts, and the scene components that raise them; with them, the two that keep the bubbles
// and the marks over the world clear of what they give way to.

#include "framework/core/requirements/requirements.h"
#include "framework/world/alerts/alerts.h"
#include "framework/world/sensors/sensors.h"
#include "game/progression/alerts/keeps_off_the_player.h"
#include "game/progression/alerts/on_screen_bubble.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Label;
}  // namespace Norvane::Engine
namespace Norvane::UI {
class BaseButton;
class IUISystemBase;
}  // namespace Norvane::UI

namespace Norvane::Kestro {

class KestroDepositBehaviour;
class KestroZoneBehaviour;
class TutorialArrowAlertUseCases;

/// Stands in the scene rather than in a pool, and shows only while its requirements, if any, hold.
class KestroAnimatorAlertView : public Zandor::AnimatorAlertView {
public:
    void Fields(FieldList& field) override;

    void Show() override;
    void Hide() override;
    bool IsShown() const { return _isShown; }

private:
    Ref<Zandor::RequirementsBehaviour> _requirementsBehaviour;
    bool _isShown = false;
};

class DepositFullAlertView : public KestroAnimatorAlertView {};

/// A button over a machine or a storage, which opens its upgrades.
class UpgradeAlertView : public KestroAnimatorAlertView, public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    static std::vector<std::string> GetUpgradeTypes();

private:
    void OpenUpgrades();
    std::optional<std::string> UpgradedId() const;

    Ref<UI::BaseButton> _upgradeButton;
    std::string _upgradeType;
    Ref<KestroZoneBehaviour> _zoneBehaviour;
    Ref<KestroDepositBehaviour> _deposit;
    UI::IUISystemBase* _uiSystem{};
    Connection _clicked;
};

class ExclamationAlertView : public Zandor::AnimatorAlertView {};

class BubbleAlertView : public Zandor::AnimatorTimedAlertView {
public:
    void Fields(FieldList& field) override;
    void SetText(std::string text);

private:
    Ref<Label> _bubbleLabel;
};

/// Says its model's entity id.
class BubbleAlertController : public Zandor::BaseTimedAlertController<Zandor::AlertModel, BubbleAlertView> {
public:
    void Show() override;
};

class PlayerLevelUpAlertView : public Component {
public:
    void Fields(FieldList& field) override;
    void Show(int level);

private:
    Routine ShowForAWhile();

    Ref<Animator> _animator;
    Ref<Label> _levelLabel;
    float _showDuration = 0;
};

/// Shows its views while someone stands in the sensor.
class SensorToAlertVisibilityAdapter : public Component, public Zandor::ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override { field("_alertView", _alertView); }

    void OnTagEntered(Zandor::ISensorDetectable& detectable) override;
    void OnTagExited(Zandor::ISensorDetectable& detectable) override;

private:
    std::vector<Ref<KestroAnimatorAlertView>> _alertView;
};

/// Once its requirements hold, plays the camera point of its own unique id and raises an arrow.
class TutorialAlertBehaviour : public Component,
                               public Zandor::IComponentInitializable,
                               public Zandor::IAllRequirementsSatisfied {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    void OnAllRequirementsSatisfied() override;

private:
    Routine CheckRequirementsNextFrame();

    Ref<Zandor::RequirementsBehaviour> _requirementsBehaviour;
    bool _usePivot = false;
    Ref<Transform> _pivot;
    float _cameraForcedDuration = 2;
    TutorialArrowAlertUseCases* _tutorialUseCases{};
    Ref<Zandor::IUniqueIdProvider> _idProvider;
};

void RegisterAlertsTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
