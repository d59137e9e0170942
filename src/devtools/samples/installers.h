// The scene installers of the samples. The flights, timed jobs, reward particles and UI have installers of their own,
// which a scene places beside these.
#pragma once

#include "platform/camera/camera.h"
#include "platform/engine.h"

namespace Norvane::Samples {

class CustomTestInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<SceneObject> _mainCameraBehaviour;
    Ref<Camera> _worldCamera;
    Ref<Transform> _poolTransform;
};

/// The world camera's own object carries the `IMainCameraBehaviour`.
class CleanersTestInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("_worldCamera", _worldCamera); }
    void InstallBindings(Container& container) override;

private:
    Ref<Camera> _worldCamera;
};

class EmployeesTestSceneInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<SceneObject> _mainCameraBehaviour;
    Ref<Camera> _worldCamera;
};

void RegisterSampleInstallerTypes(TypeRegistry& types);

}  // namespace Norvane::Samples
