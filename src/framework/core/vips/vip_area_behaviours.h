// The scene components of the place where a VIP waits for the player.
#pragma once

#include "framework/core/save/persistence.h"
#include "framework/core/vips/vips.h"
#include "framework/world/sensors/sensors.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

// An area uses the instant pair when it is enabled or disabled, where the state is simply put in
// place, and the plain pair when it is told to show or hide.
class IVipAreaVisual {
public:
    virtual ~IVipAreaVisual() = default;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    virtual void OnShowInstantly() = 0;
    virtual void OnHideInstantly() = 0;
};

/// The component by which an area opens the VIP menu.
class IVipAreaUIAdapter {
public:
    virtual ~IVipAreaUIAdapter() = default;
    // Asked before each ShowMenu, so it must turn true once the menu is up, or a character
    // standing inside would open it over and over.
    virtual bool IsMenuVisible() const = 0;
    virtual void ShowMenu(std::string_view vipId) = 0;
};

// Holds the area's own switch, not whether its VIP is present, which is worked out anew from the
// controller's state. The inherited id carries the area's _uniqueId.
struct VipAreaPersistentData : ComponentPersistentData {
    void Fields(FieldList& field) override;

    bool isEnable = false;
};

/// Shows its VIP's presence while it is enabled, which is saved.
class VipAreaBehaviour : public PersistableBase, public IVipArea {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    std::string ID() const override { return _uniqueId; }
    bool ShouldSave() const override { return true; }
    std::shared_ptr<ComponentPersistentData> Save() override;
    // Goes through Enable and Disable rather than setting the flag alone, so registration and
    // visual follow the record. The area service must be injected by then.
    void LoadPersistentData(const VipAreaPersistentData& record) { record.isEnable ? Enable() : Disable(); }

    std::string VipId() const override { return _vipId; }
    void OnCharacterInside() override;
    void Show() override;
    void Hide() override;
    void ShowInstantly() override;
    void HideInstantly() override;
    void Enable() override;
    void Disable() override;

    /// Null before initialisation, and for an unknown VIP id.
    const std::shared_ptr<IVipController>& VipController() const { return _vipController; }
    // False also without a controller, so an area with an unknown VIP id is hidden when enabled
    // and opens no menu.
    bool IsVipActive() const { return _vipController && _vipController->State() == eVipState::ACTIVE; }

private:
    // Several areas may name the same VIP, but each needs its own _uniqueId, under which its
    // record is saved.
    std::string _vipId, _uniqueId;
    bool _isEnable = false;

    IVipsSystem* _vipsSystem{};
    IVipAreaService* _vipAreaService{};
    Ref<IVipAreaVisual> _visual;
    Ref<IVipAreaUIAdapter> _uiAdapter;
    std::shared_ptr<IVipController> _vipController;
};

class SensorToVipAreaAdapter : public Component, public ISensorEventsEmitter {
public:
    void Fields(FieldList& field) override { field("_vipArea", _vipArea); }
    void WhenLoaded() override;
    // Staying counts, not entering, so the menu also opens for a VIP who turns active while the
    // character already stands there.
    void OnTagStayInside(ISensorDetectable&) override { _vipArea->OnCharacterInside(); }

private:
    Ref<VipAreaBehaviour> _vipArea;  // the nearest above when none is named
};

/// Switches between two objects.
class VipAreaVisualDefault : public Component, public IVipAreaVisual {
public:
    void Fields(FieldList& field) override;
    void OnShow() override { SetShown(true); }
    void OnHide() override { SetShown(false); }
    void OnShowInstantly() override { SetShown(true); }
    void OnHideInstantly() override { SetShown(false); }

private:
    void SetShown(bool shown);

    Ref<SceneObject> _activeContent, _inactiveContent;
};

/// Plays states of its object's animator.
class VipAreaVisualToAnimator : public Component, public IVipAreaVisual {
public:
    void Fields(FieldList& field) override;
    void OnShow() override { Play(_showState); }
    void OnHide() override { Play(_hideState); }
    void OnShowInstantly() override { Play(_idleState); }
    void OnHideInstantly() override { Play(_hiddenState); }

private:
    void Play(std::string_view state);

    // These names must exist in the animator; a scene can replace them through Fields.
    std::string _showState = "Show", _idleState = "Idle", _hideState = "Hide", _hiddenState = "Hidden";
};

void RegisterVipsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
