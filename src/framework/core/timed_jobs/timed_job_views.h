// How a job shows its progress in the world.
#pragma once

#include "framework/core/timed_jobs/timed_jobs.h"
#include "kernel/pools/pools.h"
#include "platform/canvas/graphic.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

/// Has a position, and shows nothing.
class TimedJobDefaultView : public Component, public ITimedJobView {
public:
    Vec3 Position() const override { return GetTransform().Position(); }
    void SetPosition(Vec3 position) override { GetTransform().SetPosition(position); }
    void ShowStart() override {}
    void ShowProgress(float) override {}
    void ShowFinish() override {}
};

/// A filling image, with an optional icon for the kind of work.
class TimedJobView : public TimedJobDefaultView {
public:
    struct ModeConfig {
        void Fields(FieldList& field);

        std::string Mode;
        std::shared_ptr<Engine::Sprite> Sprite;
    };

    void Fields(FieldList& field) override;
    void WhenDisabled() override;

    void ShowStart() override { GetObject().SetActive(true); }
    void ShowProgress(float progress) override { _fillImage->SetFillAmount(progress); }
    void ShowFinish() override { GetObject().SetActive(false); }
    /// Hides the icon for a mode that has none. The icon lasts until the view is switched off.
    void ShowMode(std::string_view mode);

protected:
    Ref<Image> _fillImage;

private:
    std::vector<ModeConfig> _modesConfig;
    Ref<Image> _modeSprite;
};

class TimedJobViewsPool : public ITimedJobViewsPool, public Injectable {
public:
    TimedJobViewsPool(Ref<TimedJobView> viewTemplate, Ref<Transform> parent)
        : _template(std::move(viewTemplate)), _parent(std::move(parent)) {}
    void InjectDependencies(Injector& inject) override { inject(_container); }
    void WhenInjected() override;

    ITimedJobView& Spawn() override { return Require(_pool).Spawn(); }
    void Despawn(ITimedJobView* view) override { Require(_pool).Despawn(dynamic_cast<TimedJobView*>(view)); }

private:
    Ref<TimedJobView> _template;
    Ref<Transform> _parent;
    Container* _container{};
    std::unique_ptr<Core::InternalPool<TimedJobView>> _pool;
};

/// The pool of views over the scene's template, then the jobs system with its default factories.
struct TimedJobsDomainInstaller {
    static void Install(Container& container, Ref<TimedJobView> viewTemplate, Ref<Transform> poolParent);
};
using TimedJobsServicesInstaller = BindsNothing;
using TimedJobsUseCasesInstaller = BindsNothing;

/// Stands in the scene, since it carries the template of a view.
class TimedJobsModuleInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<TimedJobView> _viewTemplate;
    Ref<Transform> _poolContainer;
};

void RegisterTimedJobsTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
