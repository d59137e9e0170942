// Debugging aids for a scene: keys bound to operations, some operations to bind, and a tester of the asset provider.
#pragma once

#include "platform/engine.h"
#include "platform/input/input.h"

namespace Norvane::Core {
class IAssetProvider;
class IMessageBus;
}  // namespace Norvane::Core

namespace Norvane::Zandor {
class IAlertController;
class IAlertsSystem;
class IZonesSystem;
}  // namespace Norvane::Zandor

namespace Norvane::Samples {

struct EditorShortcutHandler {
    void Fields(FieldList& field);

    std::vector<Key> keys;
    AuthoredEvent callback;
};

/// Fires a handler in the frame in which the last of its keys goes down, unless a text is being typed.
class EditorShortcutsService : public Component {
public:
    void Fields(FieldList& field) override { field("_shortcutHandlers", _shortcutHandlers); }

private:
    void Update() override;

    std::vector<std::shared_ptr<EditorShortcutHandler>> _shortcutHandlers;
};

class TimeShortcuts : public Component {
public:
    void Methods(MethodList& method) override;
    /// Leaves a scale alone whose whole part is that already.
    void SetTimeScale(int timeScale);
    void IncreaseTimeScale() { GetClock().SetTimeScale(GetClock().TimeScale() + 1); }
};

/// Drives the alert that it created last, until that is removed.
class AlertShortcuts : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void CreateNewAlert();
    void HideAlert();
    void ShowAlert();
    void RemoveAlert();

private:
    struct Config {
        void Fields(FieldList& field);
        std::string type, typeEntityId, ownerId;
    };

    Zandor::IAlertController* LastAlert() const;

    Config _alertControllerConfig;
    Ref<Transform> _alertParent;
    Zandor::IAlertsSystem* _alertsSystem{};
    /// By id: once removed, by whomever, its controller may be serving another alert.
    std::optional<int> _lastAlertId;
};

class ZoneShortcuts : public Component {
public:
    void Fields(FieldList& field) override { field("_zoneId", _zoneId); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override;

    void LevelUpZone();
    void LevelUpAllZones();

private:
    std::string _zoneId;
    Zandor::IZonesSystem* _zonesSystem{};
};

NAMED_ENUM(TestedAssetName, redGoldIcon = 0, goldIcon = 1, Slime_Blue = 2);

/// Places a copy of an asset every `maxTime` seconds. The key 1 posts `ExitSceneEvent`, and 2 unloads the last copy's
/// asset; the copy itself stays.
class AtlasBundleTester : public Component {
public:
    using AssetName = TestedAssetName;

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;
    /// The copies whose asset has not been unloaded.
    const std::vector<Ref<SceneObject>>& Spawned() const { return _gos; }

private:
    void Update() override;
    void Spawn();

    Core::IAssetProvider* _assetProvider{};
    Core::IMessageBus* _bus{};
    float _maxTime = 5, _time = 0;
    Ref<Transform> _parent;
    AssetName _asset = AssetName::redGoldIcon;
    std::vector<Ref<SceneObject>> _gos;
};

/// Starts the whole game, and adds a scene to the game's each time that is loaded: shortcuts that need its systems.
class GameSceneExtras : public Component {
public:
    void Fields(FieldList& field) override;
    void WhenStarted() override;

private:
    std::string _bootScene, _gameScene, _extrasScene;
    Connection _loads;
};

void RegisterShortcutsTypes(TypeRegistry& types);

}  // namespace Norvane::Samples
