/*
 * Offers debugging operations by name and runs some aids by themselves. `EditorShortcutsService`
 * checks the held keys each frame and fires the callbacks of the handlers that match. The
 * components for time, alerts, zones and the shop do nothing until one of their methods is called,
 * and the latter three pass the work to an injected system. `AtlasBundleTester` works on a timer
 * and two keys of its own, and `GameSceneExtras` reacts to scenes being loaded.
 */
#include "devtools/overlay/shortcuts.h"

#include "framework/core/zones/zones.h"
#include "framework/world/alerts/alerts.h"
#include "game/contracts/ui_system.h"
#include "game/ui/game/shop/shop_menu.h"
#include "kernel/messaging/message_bus.h"
#include "services/assets/asset_manager.h"

namespace Norvane::Samples {
namespace {

/// Runs the alerts in a scene whose game system does not.
class SampleAlertsDriver : public Component {
public:
    void InjectDependencies(Injector& inject) override { inject(_alertsSystem); }
    // Where something else already runs the alerts, this component would initialize and tick them
    // a second time.
    void WhenStarted() override { _alertsSystem->Initialize(); }

private:
    void Update() override { _alertsSystem->Tick(GetClock().DeltaTime()); }

    Zandor::IAlertsSystem* _alertsSystem{};
};

/// Opens the game's shop scrolled to one of its sections, as another menu of the game may.
class ShopShortcuts : public Component {
public:
    void InjectDependencies(Injector& inject) override { inject(_uiSystem); }
    void Methods(MethodList& method) override {
        method.With<Kestro::eShopSection>("OpenShopAt", [this](Kestro::eShopSection section) { OpenShopAt(section); });
    }

private:
    void OpenShopAt(Kestro::eShopSection section) {
        // The controller is looked up when the menu has been shown, not before. If there is none,
        // the shop stays where it is.
        _uiSystem->ShowMenu(Zandor::ZandorMenus::SHOP).OnComplete(Guarded(this, [this, section] {
            if (auto* shop = _uiSystem->FindController<Kestro::KestroShopMenuController>())
                shop->ScrollToSection(section);
        }));
    }

    Ref<Kestro::IKestroUISystem> _uiSystem;
};

}  // namespace

void EditorShortcutHandler::Fields(FieldList& field) {
    field("keys", keys);
    field("callback", callback);
}

void EditorShortcutsService::Update() {
    const Input& input = GetModule<Input>();
    if (!input.WasAnyKeyPressed() || input.IsEditingText()) return;
    for (const auto& handler : _shortcutHandlers) {
        // All keys must be held and at least one must have gone down in this frame, so holding
        // them does not repeat the call and their order is free. Further held keys do not matter:
        // a handler for T also fires on Ctrl+T. A handler without keys never fires, as `any_of` is
        // false for an empty list.
        if (std::ranges::all_of(handler->keys, [&](Key key) { return input.IsKeyHeld(key); }) &&
            std::ranges::any_of(handler->keys, [&](Key key) { return input.WasKeyPressed(key); })) {
            handler->callback();
        }
    }
}

void TimeShortcuts::Methods(MethodList& method) {
    method.With<int>("SetTimeScale", [this](int timeScale) { SetTimeScale(timeScale); });
    method("IncreaseTimeScale", [this] { IncreaseTimeScale(); });
}

void TimeShortcuts::SetTimeScale(int timeScale) {
    // The cast drops the fraction: at 1.5, a request for 1 changes nothing and a request for 2
    // sets 2.
    if (static_cast<int>(GetClock().TimeScale()) != timeScale) GetClock().SetTimeScale(timeScale);
}

void AlertShortcuts::Config::Fields(FieldList& field) {
    field("Type", type);
    field("TypeEntityId", typeEntityId);
    field("OwnerId", ownerId);
}

void AlertShortcuts::Fields(FieldList& field) {
    field("_alertControllerConfig", _alertControllerConfig);
    field("_alertParent", _alertParent);
}

void AlertShortcuts::Methods(MethodList& method) {
    method("CreateNewAlert", [this] { CreateNewAlert(); });
    method("HideAlert", [this] { HideAlert(); });
    method("ShowAlert", [this] { ShowAlert(); });
    method("RemoveAlert", [this] { RemoveAlert(); });
}

void AlertShortcuts::InjectDependencies(Injector& inject) {
    inject(_alertsSystem);
}

void AlertShortcuts::CreateNewAlert() {
    // Bound by the order of the fields in `Config`. All three are strings, so reordering them
    // there would swap the values without an error.
    const auto& [type, typeEntityId, ownerId] = _alertControllerConfig;
    Zandor::IAlertController& alert =
        _alertsSystem->CreateAlert(Zandor::AlertControllerConfig(type, typeEntityId, ownerId));
    // From here on the other operations act on this alert. An earlier one stays, but they no
    // longer reach it.
    _lastAlertId = alert.Model().Id();
    alert.SetParent(*_alertParent);
    alert.Show();
}

void AlertShortcuts::HideAlert() {
    if (auto* alert = LastAlert()) alert->Hide();
}

void AlertShortcuts::ShowAlert() {
    if (auto* alert = LastAlert()) alert->Show();
}

void AlertShortcuts::RemoveAlert() {
    if (auto* alert = LastAlert()) _alertsSystem->RemoveAlert(*alert);
    // Also forgotten when the alert was already gone, so that the id cannot match again later.
    _lastAlertId.reset();
}

Zandor::IAlertController* AlertShortcuts::LastAlert() const {
    // The search goes by the configured owner, so changing `ownerId` after the creation can hide
    // the alert from it.
    for (Zandor::IAlertController* alert : _alertsSystem->FindOwnerAlerts(_alertControllerConfig.ownerId)) {
        // An empty `_lastAlertId` equals no id, so before the first alert and after a removal the
        // result is null.
        if (alert->Model().Id() == _lastAlertId) return alert;
    }
    return nullptr;
}

void ZoneShortcuts::Methods(MethodList& method) {
    method("LevelUpZone", [this] { LevelUpZone(); });
    method("LevelUpAllZones", [this] { LevelUpAllZones(); });
}

void ZoneShortcuts::InjectDependencies(Injector& inject) {
    inject(_zonesSystem);
}

void ZoneShortcuts::LevelUpZone() {
    if (const auto zone = _zonesSystem->FindZoneById(_zoneId)) zone->LevelUp();
}

void ZoneShortcuts::LevelUpAllZones() {
    for (const auto& zone : _zonesSystem->Zones()) zone->LevelUp();
}

void AtlasBundleTester::Fields(FieldList& field) {
    field("maxTime", _maxTime);
    field("parent", _parent);
    field("asset", _asset);
}

void AtlasBundleTester::InjectDependencies(Injector& inject) {
    inject(_assetProvider, _bus);
}

void AtlasBundleTester::Update() {
    _time += GetClock().DeltaTime();
    if (_time > _maxTime) {
        // Starts again from zero instead of keeping the excess, so a long frame places one copy
        // and not several.
        _time = 0;
        Spawn();
    }
    const Input& input = GetModule<Input>();
    if (input.WasKeyPressed(Key::Digit1)) _bus->Notify(Core::ExitSceneEvent{});
    if (input.WasKeyPressed(Key::Digit2) && !_gos.empty()) {
        // Unloads by the name of the copy, which therefore has to be the one the asset was
        // provided under. If the copy is gone, just its entry is dropped.
        if (const Ref<SceneObject>& last = _gos.back()) _assetProvider->UnloadResource(last->Name());
        _gos.pop_back();
    }
}

void AtlasBundleTester::Spawn() {
    const auto original =
        _assetProvider->ProvideResourceByName<SceneObject>(EnumName(_asset), false, Core::CleanType::ON_EXIT_SCENE);
    // The timer has already been reset, so a missing asset is tried and logged again after the
    // next `_maxTime`.
    if (!original) return Log::Error("AtlasBundleTester: there is no asset {}", EnumName(_asset));
    SceneObject& copy = Instantiate(*original);
    copy.GetTransform().SetParent(_parent.Get());
    _gos.emplace_back(copy);
}

void GameSceneExtras::Fields(FieldList& field) {
    field("_bootScene", _bootScene);
    field("_gameScene", _gameScene);
    field("_extrasScene", _extrasScene);
}

void GameSceneExtras::WhenStarted() {
    // Must come before the boot scene is loaded, which would otherwise take this object away, and
    // `_loads` with it.
    GetScenes().KeepAcrossLoads(GetObject());
    // Connected before the first load, so that none is missed. The extras scene is reported here
    // too, and needs a name other than `_gameScene` or it would load itself again and again.
    _loads = GetScenes().loaded.Connect([this](Scene& scene) {
        if (scene.Name() == _gameScene) GetScenes().LoadAsync(_extrasScene, LoadMode::Additive);
    });
    GetScenes().LoadAsync(_bootScene);
}

void RegisterShortcutsTypes(TypeRegistry& types) {
    types.Add<EditorShortcutsService, TimeShortcuts, AlertShortcuts, ZoneShortcuts, AtlasBundleTester, GameSceneExtras,
              SampleAlertsDriver, ShopShortcuts>();
}

}  // namespace Norvane::Samples
