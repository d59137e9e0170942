/*
 * Ties a place in the scene to one VIP. Initialisation finds the area's parts, then enables or
 * disables it by the saved record, or by the scene's value when there is none. An enabled area is
 * registered with the area service, which shows and hides the areas it knows, and the sensor
 * adapter reports a character standing inside. Both the visual at enabling and the menu depend on
 * the VIP being active.
 */
#include "framework/core/vips/vip_area_behaviours.h"

#include "platform/animation/animator.h"

namespace Norvane::Zandor {

void VipAreaPersistentData::Fields(FieldList& field) {
    ComponentPersistentData::Fields(field);
    field("isEnable", isEnable);
}

void VipAreaBehaviour::Fields(FieldList& field) {
    field("_vipId", _vipId);
    field("_uniqueId", _uniqueId);
    field("_isEnable", _isEnable);
}

void VipAreaBehaviour::InjectDependencies(Injector& inject) {
    PersistableBase::InjectDependencies(inject);
    inject(_vipsSystem, _vipAreaService);
}

void VipAreaBehaviour::InitializeComponent() {
    PersistableBase::InitializeComponent();
    _visual = GetObject().GetComponentInChildren<IVipAreaVisual>(Inactive::Include);
    _uiAdapter = GetComponent<IVipAreaUIAdapter>();
    _vipController = _vipsSystem->GetVip(_vipId);
    if (const auto record = LoadRecord<VipAreaPersistentData>()) _isEnable = record->isEnable;
    // Runs even when the flag does not change, since these calls also register the area and set
    // its visual. The controller must be known by now, or the area of an active VIP would start
    // out hidden.
    _isEnable ? Enable() : Disable();
}

std::shared_ptr<ComponentPersistentData> VipAreaBehaviour::Save() {
    auto record = std::make_shared<VipAreaPersistentData>();
    record->id = _uniqueId;
    record->isEnable = _isEnable;
    return record;
}

void VipAreaBehaviour::OnCharacterInside() {
    // Called for as long as a character stays inside, so a menu that is already up is left alone.
    if (IsVipActive() && !_uiAdapter->IsMenuVisible()) _uiAdapter->ShowMenu(_vipId);
}

void VipAreaBehaviour::Show() {
    if (_visual) _visual->OnShow();
}

void VipAreaBehaviour::Hide() {
    if (_visual) _visual->OnHide();
}

void VipAreaBehaviour::ShowInstantly() {
    if (_visual) _visual->OnShowInstantly();
}

void VipAreaBehaviour::HideInstantly() {
    if (_visual) _visual->OnHideInstantly();
}

void VipAreaBehaviour::Enable() {
    _isEnable = true;
    GetObject().SetActive(true);
    _vipAreaService->RegisterVipArea(*this);
    IsVipActive() ? ShowInstantly() : HideInstantly();
}

void VipAreaBehaviour::Disable() {
    _isEnable = false;
    // The visual is set while the object is still active, as it is in Enable.
    HideInstantly();
    GetObject().SetActive(false);
    _vipAreaService->UnregisterVipArea(*this);
}

void SensorToVipAreaAdapter::WhenLoaded() {
    if (!_vipArea) _vipArea = GetObject().GetComponentInParents<VipAreaBehaviour>();
}

void VipAreaVisualDefault::Fields(FieldList& field) {
    field("_activeContent", _activeContent);
    field("_inactiveContent", _inactiveContent);
}

void VipAreaVisualDefault::SetShown(bool shown) {
    if (_activeContent) _activeContent->SetActive(shown);
    if (_inactiveContent) _inactiveContent->SetActive(!shown);
}

void VipAreaVisualToAnimator::Fields(FieldList& field) {
    field("_showState", _showState);
    field("_idleState", _idleState);
    field("_hideState", _hideState);
    field("_hiddenState", _hiddenState);
}

void VipAreaVisualToAnimator::Play(std::string_view state) {
    GetObject().RequireComponent<Animator>().Play(state);
}

void RegisterVipsTypes(TypeRegistry& types) {
    types.Add<VipAreaBehaviour, SensorToVipAreaAdapter, VipAreaVisualDefault, VipAreaVisualToAnimator>();
    types.AddTagged<VipAreaPersistentData>();
}

}  // namespace Norvane::Zandor
