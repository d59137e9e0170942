#pragma once

// The tutorials that wait for an event of the game. A listener only notes what happened; the completion follows in the
// next tick, outside the walk of the listeners.

#include "framework/core/bonuses/bonuses_system.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "game/contracts/ui_events.h"
#include "game/progression/guidance/tutorial_controller.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/selling.h"
#include "platform/engine.h"

namespace Norvane::Zandor {
class IAlertsSystem;
class ICharacterController;
class ICharactersSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Kestro {

class AlertsUseCases;
class CameraPointBehaviour;
class IRotatingOrdersService;

/// Points at a tree until the player's stack is full, or the floor is built.
class InitialTutorialController : public KestroTutorialController {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    std::string CameraPointId() const override { return _secondCameraPointId; }
    void StartTutorial() override;
    void Tick(float deltaTime) override;
    void CompleteTutorial() override;

protected:
    bool IsStepDone() const override;

private:
    void PlaySecondShot();
    void MoveOnFromFelledSpot();

    std::string _farmingTreeId = "FARMING_SPOT_TREE_5";
    std::string _firstCameraPointId = "INITIAL_TUTO_CAMERA_01";
    std::string _secondCameraPointId = "INITIAL_TUTO_CAMERA_02";
    std::string _floorPriceAreaId = "PA_HOUSE_1_FLOOR_LVL1";
    Vec3 _offstet = kArrowOffset;
    Zandor::ICharactersSystem* _charactersSystem{};
    Zandor::IPriceAreaSystem* _priceAreaSystem{};
    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
    std::shared_ptr<Zandor::ICharacterController> _mainPlayer;
    std::shared_ptr<Zandor::IPriceAreaController> _priceArea;
    Zandor::FarmingSpotPointer _farmingSpot;
    Ref<Zandor::IAlertController> _arrow;
};

/// Base of the kinds that put a speech bubble over a camera point.
class SpeakingTutorialController : public KestroTutorialController {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

protected:
    void ShowMessage(std::string_view key, Transform* parent);

private:
    Vec3 _msgOffset{0, 1.8f, 0};
    AlertsUseCases* _alertsUseCases{};
};

/// Introduces the selling stand, and points at it until something is sold.
class MoneyConversorlTutorialController : public SpeakingTutorialController, public IRecyclingEventsListener {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    std::string CameraPointId() const override { return _entryConversorCameraPointId; }
    void StartTutorial() override;
    void Tick(float deltaTime) override;
    void CompleteTutorial() override;

    void OnAmountAdded(std::string_view productId, int amount) override;

private:
    Routine Present();

    std::string _conversotCameraPointId = "MONEY_CONVERSOR_TUTO_CAMERA_01";
    std::string _entryConversorCameraPointId = "MONEY_CONVERSOR_TUTO_CAMERA_02";
    Vec3 _offset = kArrowOffset;
    Zandor::IAlertsSystem* _alertsSystem{};
    bool _canComplete = false;
};

/// Holds the scene while the first order customer walks in and speaks. Shots and open menus do not keep it waiting.
class RotatingOrderTutorialController : public SpeakingTutorialController {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    bool CanStart() override { return IsInTutorialCity() && CheckRequirements(); }
    void StartTutorial() override;

private:
    Routine Present();
    bool IsCustomerOnTheWay() const;

    std::string _cameraPointId;
    IRotatingOrdersService* _rotatingOrdersService{};
};

/// Base of the kinds that lead to an upgrade pad, and point at one row whenever the upgrades menu is on top.
class UpgradeTutorialController : public KestroTutorialController, public IMenuEventsListener {
public:
    void Fields(FieldList& field) override;

    std::string CameraPointId() const override { return _cameraPointId; }
    void StartTutorial() override;
    void CompleteTutorial() override;

    void OnMenuShowStarted(IKestroMenuController& menu) override;
    void OnMenuShowFinished(IKestroMenuController& menu) override;
    void OnMenuHideFinished(IKestroMenuController& menu) override;
    void OnMenuHideStarted(IKestroMenuController& menu) override;

protected:
    UpgradeTutorialController(std::string cameraPointId, std::string targetableId, float startDelay)
        : _targetableId(std::move(targetableId)), _startDelay(startDelay), _cameraPointId(std::move(cameraPointId)) {}

    std::string _targetableId;
    float _startDelay;
    bool _canComplete = false;

private:
    bool IsUpgradesMenuOnTop() const;

    std::string _cameraPointId;
    Vec3 _offstet = kArrowOffset;
};

/// A player who has bought capacity already never sees it.
class UpgradeCapacityTutorialController : public UpgradeTutorialController, public Zandor::IBonusEventsEmitter {
public:
    UpgradeCapacityTutorialController() : UpgradeTutorialController("UPGRADE_CAPACITY_TUTO_CAMERA_01", kBonusId, 2) {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void Tick(float deltaTime) override;

    void OnBonusActivated(Zandor::IBonusController&) override {}
    void OnBonusDeactivated(Zandor::IBonusController&) override {}
    void OnBonusLevelUpdated(Zandor::IBonusController& bonus) override;
    void OnBonusDurationUpdated(Zandor::IBonusController&) override {}

protected:
    /// A player who has bought capacity already never sees it.
    bool IsStepDone() const override;

private:
    static constexpr const char* kBonusId = "PLAYER_CAPACITY";

    Zandor::IBonusesSystem* _bonusesSystem{};
};

/// The key of the tool's row is also the tool's id. A player who has upgraded that tool already never sees it.
class UpgradeToolTutorialController : public UpgradeTutorialController, public IFarmingToolEventsListener {
public:
    UpgradeToolTutorialController() : UpgradeTutorialController("UPGRADE_TOOL_TUTO_CAMERA_01", "PLAYER_AXE", 1) {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void Tick(float deltaTime) override;
    void CompleteTutorial() override;

    void OnFarmingToolGoldTemporalFinished(std::string_view) override {}
    void OnFarmingToolGoldTemporalStarted(std::string_view) override {}
    void OnFarmingToolGoldUnlocked(std::string_view) override {}
    void OnFarmingToolLevelUp(std::string_view toolId) override;

protected:
    bool IsStepDone() const override;

private:
    IFarmingToolsSystem* _farmingToolsSystem{};
};

/// Moves its own camera point to the nearest spot of a tool, and waits for any such spot to break.
class UseFarmingSpotTutorialController : public KestroTutorialController, public Zandor::IFarmingSpotsEventsEmitter {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    std::string CameraPointId() const override;
    void StartTutorial() override;
    void Tick(float deltaTime) override;
    void CompleteTutorial() override;

    void OnFarmingSpotDamaged(Zandor::IFarmingSpotController&, float) override {}
    void OnFarmingSpotBroken(Zandor::IFarmingSpotController& spot, int breakConsequenceMultiplier) override;
    void OnFarmingSpotActivated(Zandor::IFarmingSpotController&) override {}
    void OnFarmingSpotDeactivated(Zandor::IFarmingSpotController&) override {}
    void OnFarmingDamageEnd(Zandor::IFarmingSpotController&) override {}

private:
    Routine Present(Ref<Transform> spot);

    Ref<CameraPointBehaviour> _cameraPoint;
    std::string _toolType;
    Vec3 _arrowOffset = kArrowOffset;
    Zandor::ICharactersSystem* _charactersSystem{};
    Zandor::IFarmingSpotsSystem* _farmingSpotsSystem{};
    bool _canComplete = false;
};

void RegisterTutorialsTypes(TypeRegistry& types);

}  // namespace Norvane::Kestro
