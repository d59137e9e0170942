// The look of the timers over machines and exhausted farming spots.
#pragma once

#include "framework/core/timed_jobs/timed_job_views.h"
#include "kernel/settings/project_wide_settings.h"
#include "platform/di/layers.h"
#include "platform/engine.h"

namespace Norvane::Kestro {

struct TimedJobViewSettings {
    void Fields(FieldList& field);

    std::string Type;
    std::shared_ptr<Sprite> background;
    Color backgroundColor;
    std::shared_ptr<Sprite> fill;
    Color fillColor;
};

class TimedJobsSettings : public Core::ProjectWideSettings<TimedJobsSettings> {
public:
    void Fields(FieldList& field) override { field("ViewSettings", ViewSettings); }

    std::vector<TimedJobViewSettings> ViewSettings;
};

class IKestroTimedJobView {
public:
    virtual ~IKestroTimedJobView() = default;
    /// A type without settings gets the first look.
    virtual void SetVisual(std::string_view type) = 0;
};

class KestroTimedJobView : public Zandor::TimedJobView, public IKestroTimedJobView {
public:
    void Fields(FieldList& field) override;
    void SetVisual(std::string_view type) override;

private:
    Ref<Image> _backgroundImage;
};

/// Starts a job without effects, and shows its timer at that place in the look of `visual`.
std::shared_ptr<Zandor::TimedJobController> StartVisibleJob(Zandor::ITimedJobsSystem& jobs, float duration,
                                                            Ref<Zandor::ITimedJobEventsListener> listener,
                                                            Vec3 position, std::string_view visual);

using TimedJobsDomainInstaller = BindsNothing;    // the framework's: the game adds only the views' look
using TimedJobsServicesInstaller = BindsNothing;  // the views read their looks from `TimedJobsSettings`
/// Its layers bind nothing, and nothing installs it: the scene places the framework's timed-jobs installer.
using TimedJobsModuleInstaller = BindsNothing;

}  // namespace Norvane::Kestro
