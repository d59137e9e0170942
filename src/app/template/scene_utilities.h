// Small components for a game's scenes.
#pragma once

#include "kernel/boot/kernel.h"
#include "platform/camera/camera.h"
#include "platform/canvas/label.h"

namespace Norvane::Core {

class IGameDynamicModel;

class SetWelcomeMsg : public Component {
public:
    void Fields(FieldList& field) override { field("_label", _label); }
    void InjectDependencies(Injector& inject) override;
    void WhenStarted() override;

private:
    Ref<Label> _label;
    IGameDynamicModel* _gameDynamicModel{};
};

/// Its operation "Enter" takes the kernel to "sceneId".
class SceneLink : public Component {
public:
    void Fields(FieldList& field) override { field("sceneId", _sceneId); }
    void Methods(MethodList& method) override;
    void InjectDependencies(Injector& inject) override { inject(_kernel); }

private:
    int _sceneId = 0;
    Ref<Kernel> _kernel;
};

/// Lets the camera on its object draw into "targetTexture" for a moment; the picture then stays.
class SnapshotCamera : public Component {
public:
    void Fields(FieldList& field) override;
    void Methods(MethodList& method) override;
    void WhenCreated() override;

    void TakeSnapshot();

private:
    void Update() override;

    int _resolutionDownsampling = 1;
    float _exposureTime = 0;
    std::string _targetTexture;
    Ref<Camera> _camera;
    float _elapsedTime = 0;
    bool _isOpen = false;
};

/// While enabled, the picture of the camera on its object is drawn through "EffectMaterial".
class CameraImageEffect : public Component {
public:
    void Fields(FieldList& field) override { field("EffectMaterial", _effectMaterial); }
    void WhenEnabled() override { GetObject().RequireComponent<Camera>().SetEffect(_effectMaterial); }
    void WhenDisabled() override;

private:
    ImageEffect _effectMaterial;
};

/// Turns the rigid body on its object by "RotationSpeed" degrees a second.
class Rotate : public Component {
public:
    void Fields(FieldList& field) override;

private:
    void FixedUpdate() override;

    float _rotationSpeed = 0;
    Vec3 _axis{0};
};

// These three are for a game to fill in.
class CopyToClipboard : public Component {
public:
    void Fields(FieldList& field) override;
    void Copy() {}

private:
    Ref<Label> _text, _textMesh;
};

class UINotificationController : public Component {
public:
    void OnGameEvent(const IMessageBusEvent& gameEvent) {}
};

class GameTemplateMenu : public Component {};

}  // namespace Norvane::Core
