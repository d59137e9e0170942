// Leaving a finished city for the next.
#pragma once

#include "framework/core/components/components_system.h"
#include "framework/world/sensors/sensors.h"
#include "game/progression/economy/experience.h"
#include "game/shell/cities/cities.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"

namespace Norvane::Engine {
class Slider;
}
namespace Norvane::Core {
class Kernel;
}
namespace Norvane::UI {
class UIVisibilityAnimationBase;
class ParallaxEffect;
class BaseButton;
}  // namespace Norvane::UI
namespace Norvane::Zandor {
class IAlertView;
class IListenersSystem;
class ISaveSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class IExperienceSystem;
class IGameSystem;

class CitiesUseCases : public Injectable {
public:
    static constexpr std::string_view kTravelSceneName = "Kestro - Travel Animation";

    void InjectDependencies(Injector& inject) override;

    /// Every zone is built, and the last experience level is reached and its rewards claimed.
    bool MeetRequirementsToNextCity() const;
    bool HasNextCity() const { return _citiesSystem->HasNewCity(); }
    Routine GoToNextCity() { return GoToCity(_citiesSystem->CurrentCityLevel() + 1); }
    /// Refuses a level that has no city, and a second journey during the first.
    Routine GoToCity(int level);

private:
    Routine Travel(int level);

    ICitiesSystem* _citiesSystem{};
    Ref<Core::Kernel> _kernel;
    Zandor::ISaveSystem* _saveSystem{};
    Ref<IGameSystem> _gameSystem;
    Zandor::IZonesSystem* _zonesSystem{};
    IExperienceSystem* _experienceSystem{};
    RoutineHandle _journey;
};

/// Stands on the first root of the travel scene.
class TravelSceneAnimation : public Component {
public:
    static constexpr float kProgressFixedDuration = 0.5f;

    void Fields(FieldList& field) override;

    void Show();
    void Hide();
    float ShowDuration() const;
    float HideDuration() const;

private:
    void Update() override;

    Ref<UI::UIVisibilityAnimationBase> _animation;
    Ref<Slider> _progressBar;
    Ref<UI::ParallaxEffect> _parallaxEffect;
    Tween _progressAnimation;
};

/// The travel point, which calls for attention once the city is finished.
class TravelBehaviour : public Component, public Zandor::IComponentInitializable, public ITravelConditionListener {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;
    void WhenDestroyed() override;

    void OnConditionSupplied() override { CheckAlert(); }
    void OnPlayerEntered();
    void OnPlayerExit();

private:
    Routine CheckAlertOnceCityStarted();
    void CheckAlert();

    Ref<SceneObject> _exclamationAlert, _switchCameraZone;
    Ref<Zandor::IListenersSystem> _listenersSystem;
    CitiesUseCases* _citiesUseCases{};
    Ref<Zandor::IAlertView> _alertView;
};

/// Offers the travel button in a finished city, or says that the next one is still to come.
class TravelSensorEventsEmitter : public Component,
                                  public Zandor::ISensorEventsEmitter,
                                  public Zandor::IComponentInitializable {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_citiesUseCases); }
    void InitializeComponent() override;

    void OnTagEntered(Zandor::ISensorDetectable& detectable) override;
    void OnTagExited(Zandor::ISensorDetectable& detectable) override;
    void TravelToNextCity();

private:
    Zandor::IAlertView& ViewToOffer() const;

    Ref<SceneObject> _travelAlert, _upcommingAlert;
    Ref<UI::BaseButton> _travelButton;
    CitiesUseCases* _citiesUseCases{};
    Ref<Zandor::IAlertView> _travelView, _upcommingView;
    Connection _click;
};

/// Operations for debug controls to call by name.
class CitiesShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("city", city); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void GoToCity();
    void GoToNextCity();
    void PrintCanMoveToNextCity() const;
    std::vector<std::string> GetCities() const;

    std::string city;

private:
    KestroGameStaticModel* _gameStaticModel{};
    CitiesUseCases* _citiesUseCases{};
    ICitiesSystem* _citiesSystem{};
};

}  // namespace Norvane::Kestro
