#pragma once

// The character who hands out the level rewards, and the marks that announce a level-up.

#include "framework/core/components/components_system.h"
#include "framework/core/components/listeners_system.h"
#include "framework/world/sensors/sensors.h"
#include "game/progression/economy/experience.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class Animator;
}
namespace Norvane::UI {
class ISoundService;
}

namespace Norvane::Kestro {

class AlertsUseCases;
class CameraPointsUseCases;
class ICameraPointController;
class ICitiesSystem;
class KestroPickupProductsUseCases;
class PlayerLevelUpAlertView;

class CustomerSensorEventsEmitter : public Component, public Zandor::ISensorEventsEmitter {
public:
    static constexpr std::string_view kVanCameraPoint = "VAN_CAMERA_POINT";

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    /// Hands out the rewards that wait, if any.
    void OnTagEntered(Zandor::ISensorDetectable& detectable) override;
    /// The opening line of the current city.
    void ShowInitialMessage();

private:
    void Say(std::string_view key);
    Routine ShowVan();

    Ref<Transform> _bubblePosition;
    Ref<Animator> _animator;
    IExperienceSystem* _experienceSystem{};
    ICitiesSystem* _citiesSystem{};
    AlertsUseCases* _alertsUseCases{};
    KestroPickupProductsUseCases* _pickups{};
    CameraPointsUseCases* _cameraPointsUseCases{};
    UI::ISoundService* _soundService{};
};

/// Shows the main customer after a level-up, with an exclamation mark and her ring while rewards wait: standing on the
/// ring does nothing else, so it is not drawn meanwhile.
class LevelUpAlertBehaviour : public Component,
                              public IExperienceLevelUpListener,
                              public ITravelConditionListener,
                              public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;
    void WhenDestroyed() override;

    void OnLevelUp(const IExperienceModel& experienceModel) override;
    /// The rewards have been claimed.
    void OnConditionSupplied() override { ShowWhileRewardsWait(); }

private:
    /// The mark and the ring, or, once the rewards are taken, the ring hidden.
    void ShowWhileRewardsWait();
    Routine PlayCameraLater();

    Ref<Transform> _alertPosition;
    Ref<SceneObject> _ring;
    Ref<SceneObject> _cameraPointObject;
    float _cameraAnimationDelay = 3;
    IExperienceSystem* _experienceSystem{};
    Ref<IExperienceLevelUpListenersService> _listeners;
    Ref<Zandor::IListenersSystem> _listenersSystem;
    AlertsUseCases* _alertsUseCases{};
    CameraPointsUseCases* _cameraPointsUseCases{};
    Ref<ICameraPointController> _cameraPoint;
};

/// Pops the new level up over the player.
class PlayerLevelUpAlertBehaviour : public Component,
                                    public IExperienceLevelUpListener,
                                    public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_listeners); }
    void InitializeComponent() override;
    void WhenDestroyed() override;

    void OnLevelUp(const IExperienceModel& experienceModel) override;

private:
    Ref<PlayerLevelUpAlertView> _view;
    Ref<IExperienceLevelUpListenersService> _listeners;
    bool _isRegistered = false;
};

void RegisterMainCustomerTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
