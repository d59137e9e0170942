// Ways to keep the world camera on the player, who must exist by the time that these are initialised.
#pragma once

#include "framework/core/camera/camera_service.h"
#include "framework/core/components/components_system.h"
#include "platform/camera/camera_rig.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class ICharactersSystem;

/// Sits at its target plus an offset after every tick, without smoothing.
class FollowTarget : public Component {
public:
    void Fields(FieldList& field) override;

    void SetTarget(Ref<Transform> target) { _target = std::move(target); }
    void Tick(float deltaTime);
    Vec3 GetCurrentOffset() const { return _offset; }
    void SetOffset(Vec3 newOffset) { _offset = newOffset; }

private:
    Vec3 _offset{0};
    Ref<Transform> _target;
};

/// Moves its own object, through that object's `FollowTarget`.
class MainCameraBehaviour : public Component, public IMainCameraBehaviour, public IComponentInitializable {
public:
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    void Initialize() override { _followTarget = GetComponent<FollowTarget>(); }
    void Dispose() override {}
    void Tick(float deltaTime) override;

private:
    ICharactersSystem* _charactersSystem{};
    Ref<FollowTarget> _followTarget;
};

/// Only points a virtual camera at the player; the rig does the rest.
class RigCameraBehaviour : public Component, public IMainCameraBehaviour, public IComponentInitializable {
public:
    void Fields(FieldList& field) override { field("_rigCamera", _rigCamera); }
    void InjectDependencies(Injector& inject) override;
    void InitializeComponent() override;

    void Initialize() override {}
    void Dispose() override {}
    void Tick(float) override {}

private:
    ICharactersSystem* _charactersSystem{};
    Ref<VirtualCamera> _rigCamera;
};

/// Turns the virtual camera below it on while the player stands in its trigger.
class SwitchCameraBehaviour : public Component, public IComponentInitializable {
public:
    static constexpr std::string_view kPlayerTag = "Player";

    void Fields(FieldList& field) override;
    void InitializeComponent() override;
    void WhenTriggerEntered(Collider& other) override;
    void WhenTriggerExited(Collider& other) override;

private:
    bool _followTarget = false;
    bool _lookAtTarget = false;

    Ref<VirtualCamera> _camera;
    Vec3 _initialPosition{0};
    Quat _initialRotation{1, 0, 0, 0};
};

void RegisterCameraBehaviourTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
