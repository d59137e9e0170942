#pragma once

// What all of the game's tutorials share, and the three simplest kinds.

#include "framework/core/requirements/requirements.h"
#include "game/progression/guidance/tutorials.h"
#include "platform/engine.h"

namespace Norvane::Core {
class FilteredInputModule;
}
namespace Norvane::Zandor {
class IAlertController;
class IDepositController;
class IDepositsSystem;
class IListenersSystem;
class IPriceAreaController;
class IPriceAreaSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class CameraPointsUseCases;
class ICameraPointsSystem;
class ICitiesSystem;
class IFarmingToolsSystem;
class PointersUseCases;
class TutorialArrowAlertUseCases;

/// Belongs to one city, and waits for the requirements on its own object.
class KestroTutorialController : public TutorialController {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    std::string Id() const override { return EnumName(_tutorial); }
    bool CanStart() override { return CanStartBase(); }
    /// Also once the player has done what it would ask for, so that it never asks for what is done already.
    bool ShouldBeCompleted() const override { return ShouldBeCompletedBase() || IsStepDone(); }
    void Initialize() override;
    /// The shot that shows what the tutorial is about, for the compass to replay; may be empty.
    virtual std::string CameraPointId() const { return {}; }

protected:
    static constexpr float kShotSeconds = 2;
    static inline const Vec3 kArrowOffset{0, 3.5f, 0};

    bool CanStartBase();
    bool ShouldBeCompletedBase() const { return IsOverTutorialCity(); }
    /// What the tutorial leads to is there already.
    virtual bool IsStepDone() const { return false; }
    /// A tutorial completed without having run, because its step was done beforehand, leaves the screen as it is.
    bool IsSkippedAsDone() const { return !IsRunning() && !IsOverTutorialCity(); }
    bool IsInTutorialCity() const;
    bool IsOverTutorialCity() const;
    bool IsAnyCameraPointTransitioning() const;
    bool CheckRequirements();

    /// Locks input, waits, and shows the point with an arrow over it; the header and the main menu then return.
    Routine PresentCameraPoint(std::string cameraPointId, float delay, Vec3 arrowOffset);
    /// The same shot, at once.
    void PlayShotWithArrow(const std::string& cameraPointId, Vec3 arrowOffset);
    /// The object of a camera point; null when there is no such point.
    Transform* FindCameraPointTransform(std::string_view cameraPointId) const;
    /// Null without a parent, and once the tutorial has ended, when nobody would take the arrow away again.
    Zandor::IAlertController* CreateArrow(Transform* parent, Vec3 offset);
    bool HasArrow() const;
    void RemoveArrow();
    void ShowHeaderAndMainMenu();

    ICameraPointsSystem* _cameraPointsSystem{};
    CameraPointsUseCases* _cameraPointsUseCases{};
    Zandor::IListenersSystem* _listenersSystem{};
    IKestroUISystem* _uiSystem{};
    PointersUseCases* _pointersUseCases{};
    Core::FilteredInputModule* _filteredInputModule{};

private:
    eTutorial _tutorial = eTutorial::INITIAL_TUTORIAL;
    int _city = 0;
    TutorialArrowAlertUseCases* _arrowAlertUseCases{};
    ICitiesSystem* _citiesSystem{};
    Ref<Zandor::IRequirementsBehaviour> _requirementsBehaviour;
};

/// Nothing notifies its channel, so only its group checks it.
class RequirementTutorialCompleted : public Zandor::RequirementBase {
public:
    void Fields(FieldList& field) override { field("tutorial", _tutorial); }
    void InjectDependencies(Injector& inject) override;

private:
    std::string_view Channel() const override;
    bool IsMet() override { return _tutorialsSystem->IsTutorialCompleted(EnumName(_tutorial)); }

    eTutorial _tutorial = eTutorial::INITIAL_TUTORIAL;
    ITutorialsSystem* _tutorialsSystem{};
};

/// Ends with its shot.
class CameraPointTutorialController : public KestroTutorialController {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void StartTutorial() override;
    void CompleteTutorial() override;

protected:
    bool IsStepDone() const override;

private:
    Routine Present();

    std::string _cameraPointId;
    /// A tool that it shows where to get; once the player has it, there is nothing to show.
    std::string _farmingToolId;
    IFarmingToolsSystem* _farmingToolsSystem{};
    bool _showArrow = false;
    float _duration = kShotSeconds;
    Vec3 _arrowOffset = kArrowOffset;
};

/// Shows a camera point with an arrow over it, and completes once the arrow is up and what the tutorial points at is
/// done. One whose target the scene lacks completes as soon as its arrow is up.
class PointingTutorialController : public KestroTutorialController {
public:
    void Fields(FieldList& field) override;

    std::string CameraPointId() const override { return _cameraPointId; }
    void StartTutorial() override;
    void Tick(float deltaTime) override;
    void CompleteTutorial() override;

protected:
    /// The field `targetField` holds the target's id, and the log calls the target a `targetKind`. One that
    /// `restoresScreen` brings the header and the main menu back as it completes.
    PointingTutorialController(std::string_view targetField, std::string_view targetKind, bool restoresScreen)
        : _targetField(targetField), _targetKind(targetKind), _restoresScreen(restoresScreen) {}

    const std::string& TargetId() const { return _targetId; }
    /// Looks the target up now: a test of whether it is done, or null when the scene lacks it.
    virtual std::function<bool()> FindTarget() const = 0;
    bool IsStepDone() const override;

private:
    std::string_view _targetField, _targetKind;
    bool _restoresScreen;
    std::string _cameraPointId, _targetId;
    Vec3 _offstet = kArrowOffset;
    /// Of the target found at the start.
    std::function<bool()> _isTargetDone;
};

/// A pointing tutorial whose target is found by its id in `Targets`.
template <class Targets>
class PointingTutorialOver : public PointingTutorialController {
public:
    void InjectDependencies(Injector& inject) override;

protected:
    using PointingTutorialController::PointingTutorialController;

    Targets* _targets{};
};
extern template class PointingTutorialOver<Zandor::IDepositsSystem>;
extern template class PointingTutorialOver<Zandor::IPriceAreaSystem>;

/// Points at a deposit until it holds two units.
class CarpentryTutorialController : public PointingTutorialOver<Zandor::IDepositsSystem> {
public:
    CarpentryTutorialController() : PointingTutorialOver("carpentryDepositId", "deposit", false) {}

private:
    std::function<bool()> FindTarget() const override;
};

/// Points at a price area until it is completed.
class CompletePriceAreaTutorialController : public PointingTutorialOver<Zandor::IPriceAreaSystem> {
public:
    CompletePriceAreaTutorialController() : PointingTutorialOver("priceAreaID", "price area", true) {}

private:
    std::function<bool()> FindTarget() const override;
};

}  // namespace Norvane::Kestro
