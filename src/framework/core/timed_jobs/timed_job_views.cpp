/*
 * Shows a job's mode as an icon on pooled views, and binds the module's parts. The module
 * installer passes the view template and the pool's parent from its fields to the domain layer,
 * whose factory builds the views pool. That pool makes its inner pool once it has been injected.
 */
#include "framework/core/timed_jobs/timed_job_views.h"

namespace Norvane::Zandor {
namespace {

constexpr int kInitialViews = 10;

}  // namespace

void TimedJobView::ModeConfig::Fields(FieldList& field) {
    field("Mode", Mode);
    field("Sprite", Sprite);
}

void TimedJobView::Fields(FieldList& field) {
    field("_fillImage", _fillImage);
    field("_modesConfig", _modesConfig);
    field("_modeSprite", _modeSprite);
}

void TimedJobView::WhenDisabled() {
    if (_modeSprite) _modeSprite->SetEnabled(false);
}

// The first entry for the mode wins. A mode with no entry, or with an entry that has no sprite,
// hides the icon, so that the previous mode's picture does not linger.
void TimedJobView::ShowMode(std::string_view mode) {
    if (!_modeSprite) return;
    const auto config = std::ranges::find(_modesConfig, mode, &ModeConfig::Mode);
    const bool hasIcon = config != _modesConfig.end() && config->Sprite;
    if (hasIcon) _modeSprite->SetSprite(config->Sprite);
    _modeSprite->SetEnabled(hasIcon);
}

void TimedJobViewsPool::WhenInjected() {
    // The container is dereferenced here, so this waits for the injection instead of running in
    // the constructor.
    _pool = std::make_unique<Core::InternalPool<TimedJobView>>(_template, _parent, kInitialViews, *_container);
}

void TimedJobsModuleInstaller::Fields(FieldList& field) {
    field("TimedJobViewTemplate", _viewTemplate);
    field("TimedJobPoolContainer", _poolContainer);
}

void TimedJobsDomainInstaller::Install(Container& container, Ref<TimedJobView> viewTemplate,
                                       Ref<Transform> poolParent) {
    // The factory holds both references itself, since the parameters are gone if it runs after
    // Install has returned.
    container.SingleFrom<TimedJobViewsPool, ITimedJobViewsPool>(
        [view = std::move(viewTemplate), parent = std::move(poolParent)](Container&) {
            return std::make_shared<TimedJobViewsPool>(view, parent);
        });
    TimedJobsGameDefaultInstaller::Install(container);
}

// Some of its layers take arguments, so it installs them one by one.
void TimedJobsModuleInstaller::InstallBindings(Container& container) {
    TimedJobsDomainInstaller::Install(container, _viewTemplate, _poolContainer);
    TimedJobsServicesInstaller::Install(container);
    TimedJobsUseCasesInstaller::Install(container);
}

void RegisterTimedJobsTypes(TypeRegistry& types) {
    types.Add<TimedJobDefaultView, TimedJobView, TimedJobsModuleInstaller>();
}

}  // namespace Norvane::Zandor
