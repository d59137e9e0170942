#pragma once

#include "kernel/boot/task.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// Lets content name the container of the scene that this stands in.
class SceneContext : public Component {
public:
    virtual Container& GetContainer() const { return GetObject().GetScene().GetContainer(); }
};

/// Lets content name the app's container.
class ProjectContext : public SceneContext {
public:
    Container& GetContainer() const override { return Runtime::Current().AppContainer(); }
};

/// Remembers the container of the current scene, for code that nothing injects.
class InjectionSystem {
public:
    /// Null at first, and once that scene is gone.
    static Container* GetContainer();
    static void UpdateContext(const Ref<SceneContext>& context);

private:
    Ref<SceneContext> _context;
};

class TaskSetSceneContext : public Task {
public:
    void Fields(FieldList& field) override;
    void DoStart() override;

private:
    Ref<SceneContext> _sceneContext;
};

class DIProjectContextInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("mainProjectContext", _mainProjectContext); }
    void InstallBindings(Container& container) override { container.Instance<ProjectContext>(*_mainProjectContext); }

private:
    Ref<ProjectContext> _mainProjectContext;
};

/// Runs installers that are stored as assets: `"installers": ["settings/DebugSettings"]`.
class AssetInstallers : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("installers", _installers); }
    void InstallBindings(Container& container) override;

private:
    std::vector<std::shared_ptr<IInstaller>> _installers;
};

}  // namespace Norvane::Core
