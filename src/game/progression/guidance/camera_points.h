#pragma once

// Scripted camera shots: the world camera blends to a point, holds, and blends back.

#include "framework/core/components/components_system.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Engine {
class CameraBrain;
}
namespace Norvane::UI {
class IFilterInputService;
}

namespace Norvane::Kestro {

class IKestroUISystem;

class ICameraPointController {
public:
    virtual ~ICameraPointController() = default;
    virtual const std::string& Id() const = 0;
    /// From the start of `Show` to the end of `Hide`.
    virtual bool IsTransitioning() const = 0;
    /// Null when the point has no virtual camera, or that camera stands at the root.
    virtual SceneObject* VirtualCameraParent() const = 0;
    virtual SceneObject& GetSceneObject() const = 0;
    // Each ends with its blend, or when the point is destroyed.
    virtual RoutineHandle Show() = 0;
    virtual RoutineHandle Hide() = 0;
};

class ICameraPointsSystem {
public:
    virtual ~ICameraPointsSystem() = default;
    virtual std::vector<ICameraPointController*> CameraPoints() const = 0;
    virtual bool AnyCameraTransitioning() const = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    /// Null, with an error in the log, when there is none.
    virtual ICameraPointController* Find(std::string_view id) const = 0;
    /// Of two with one id, the first stays.
    virtual void AddCameraPoint(ICameraPointController& cameraPoint) = 0;
    /// Removes whichever point has its id.
    virtual void RemoveCameraPoint(ICameraPointController& cameraPoint) = 0;
    /// Told by a point each time it begins or ends a transition.
    virtual void TransitionChanged(ICameraPointController& cameraPoint) = 0;
    /// Any hook may be empty. For a missing or hidden point only `onCameraHide` runs, a quarter of a second later.
    virtual void PlayCameraPointAnimation(std::string_view id, float duration, Action onCameraShow, Action onCameraHide,
                                          Action onCameraStartHide) = 0;
};

class CameraPointsSystem : public ICameraPointsSystem, public Tracked {
public:
    std::vector<ICameraPointController*> CameraPoints() const override;
    bool AnyCameraTransitioning() const override;
    void Initialize() override { _cameraPoints.Clear(); }
    void Dispose() override { _cameraPoints.Clear(); }
    ICameraPointController* Find(std::string_view id) const override;
    void AddCameraPoint(ICameraPointController& cameraPoint) override;
    void RemoveCameraPoint(ICameraPointController& cameraPoint) override { _cameraPoints.Remove(cameraPoint.Id()); }
    void TransitionChanged(ICameraPointController& cameraPoint) override;
    void PlayCameraPointAnimation(std::string_view id, float duration, Action onCameraShow, Action onCameraHide,
                                  Action onCameraStartHide) override;

private:
    Routine PlayShot(Ref<ICameraPointController> point, float duration, Action onShow, Action onHide,
                     Action onStartHide);

    OrderedMap<std::string, Ref<ICameraPointController>> _cameraPoints;
    /// The points that have begun a transition and not yet ended it, registered or not, so that whether any shot plays
    /// is told without walking every point.
    std::vector<Ref<ICameraPointController>> _moving;
};

class CameraPointBehaviour : public Component, public Zandor::IComponentInitializable, public ICameraPointController {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject(_cameraPointsSystem); }
    /// Registers the point, unless its id is empty.
    void InitializeComponent() override;
    void WhenDestroyed() override;

    const std::string& Id() const override { return _id; }
    bool IsTransitioning() const override { return _isTransitioning; }
    SceneObject* VirtualCameraParent() const override;
    SceneObject& GetSceneObject() const override { return GetObject(); }
    RoutineHandle Show() override { return StartDetached(Blend(true)); }
    RoutineHandle Hide() override { return StartDetached(Blend(false)); }

protected:
    std::string _id;

private:
    Routine Blend(bool toThisPoint);
    bool IsBlending() const;
    void SetTransitioning(bool isTransitioning);

    Ref<SceneObject> _virtualCamera;
    Ref<ICameraPointsSystem> _cameraPointsSystem;
    Ref<CameraBrain> _brain;
    bool _isTransitioning = false;
};

/// Takes the id of the nearest unique-id provider at or above it.
class AutoIdCameraPointBehaviour : public CameraPointBehaviour {
public:
    void InitializeComponent() override;
};

/// Plays shots with the stick off, input locked and the menus hidden, until the last of any that overlap has ended.
/// A shot that the game starts by itself waits for the player to close whatever menu is open over the main menu, so
/// that what that menu shows, or a tap on its buttons, is not lost to it.
class CameraPointsUseCases : public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    bool IsAnyCameraTransitioning() const { return _cameraPointsSystem->AnyCameraTransitioning(); }
    void PlayCameraAnimation(std::string_view cameraPointId, float duration, Action onCameraShow = nullptr,
                             Action onCameraHide = nullptr, Action onCameraStartHide = nullptr);
    /// For a shot that the player asks for from an open menu: the menus close as it begins.
    void PlayCameraAnimationClosingMenus(std::string_view cameraPointId, float duration);
    /// For a caller that hid the header and the main menu itself, and ends while shots are still playing.
    void ShowMenusAfterShots() { _wasMainMenuVisible = true; }

private:
    struct Shot {
        std::string cameraPointId;
        float duration = 0;
        Action onShow, onHide, onStartHide;
    };

    void Begin(Shot shot);
    Routine BeginOnceMenusClose(Shot shot);
    void EndShot();

    UI::IFilterInputService* _filterInputService{};
    IKestroUISystem* _uiSystem{};
    ICameraPointsSystem* _cameraPointsSystem{};
    int _runningShots = 0;
    bool _wasMainMenuVisible = false;
};

/// For debug controls.
class CameraShortcuts : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_pointsSystem, _pointsUseCases); }

    void PlayCameraPointAnimation() { _pointsUseCases->PlayCameraAnimation(_cameraPointId, _duration); }
    std::vector<std::string> GetCameraPoints() const;

private:
    std::string _cameraPointId;
    float _duration = 1;
    ICameraPointsSystem* _pointsSystem{};
    CameraPointsUseCases* _pointsUseCases{};
};

struct CameraDomainInstaller {
    static void Install(Container& container);
};
using CameraServicesInstaller = BindsNothing;
struct CameraUseCasesInstaller {
    static void Install(Container& container);
};
struct CameraModuleInstaller {
    static void Install(Container& container);
};

void RegisterCameraPointsTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
