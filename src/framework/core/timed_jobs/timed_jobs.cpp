/*
 * Runs countdowns on scaled game time and passes their course to effects, a view and a listener.
 * The system files each job under its id and ticks the jobs; a finished or cancelled one is queued
 * and taken out only after the loop. Start, progress and finish keep one order: effects first,
 * then the view, then the listener, which so finds the others up to date. A job that was created
 * but not started has neither of its two flags set, and stays in the system without advancing.
 */
#include "framework/core/timed_jobs/timed_jobs.h"

#include "framework/core/shared/utils.h"

namespace Norvane::Zandor {

void TimedJobSaveModel::Fields(FieldList& field) {
    field("duration", duration);
    field("timeElapsed", timeElapsed);
    field("speedFactor", speedFactor);
}

TimedJobController::TimedJobController(TimedJobModel jobModel,
                                       std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                       Ref<ITimedJobEventsListener> listener)
    : model(std::move(jobModel)), _speedFactorService(std::move(speedFactorService)), _listener(std::move(listener)) {}

void TimedJobController::Start() {
    _isWorking = true;
    _isFinished = false;
    model.timeElapsed = 0;
    for (const auto& effect : model.effects) effect->Start();
    if (_view) _view->ShowStart();
    if (_listener) _listener->OnJobStarted(*this);
}

void TimedJobController::Tick(float deltaTime) {
    if (!_isWorking || _isFinished) return;
    // With a speed factor of 2 and a step of 0.5, a 10-second job gains 1 second and reports 0.1.
    model.timeElapsed += Require(_speedFactorService).GetSpeedFactor() * deltaTime;
    // The last step goes straight to Finish, so nobody is sent a progress of 1. A job of zero
    // duration ends on its first tick.
    if (model.timeElapsed >= model.duration) return Finish();

    const float progress = Progress();
    ApplyEffects(progress);
    if (_view) _view->ShowProgress(progress);
    if (_listener) _listener->OnJobProgress(*this);
}

void TimedJobController::Finish() {
    if (_isFinished) return;
    _isWorking = false;
    // Set before anyone is told, so a listener that calls Finish again from its callback changes
    // nothing.
    _isFinished = true;
    for (const auto& effect : model.effects) effect->Finish();
    if (_view) _view->ShowFinish();
    if (_listener) _listener->OnJobFinished(*this);
}

void TimedJobController::Cancel(bool force) {
    if (_isFinished && !force) return;
    _isWorking = false;
    _isFinished = true;
    if (_view) _view->ShowFinish();
}

void TimedJobController::ApplyEffects(float progress) {
    for (const auto& effect : model.effects) effect->Apply(progress);
}

float TimedJobController::Progress() const {
    return model.duration > 0 ? Clamp01(model.timeElapsed / model.duration) : 1;
}

void TimedJobController::BindView(ITimedJobView& view) {
    _view = view;
    // A view bound in mid-run missed Start, so it is switched on here; its progress follows with
    // the next tick.
    if (_isWorking) view.ShowStart();
}

ITimedJobView& TimedJobController::SpawnInWorld() {
    ITimedJobView& view = _viewsPool->Spawn();
    BindView(view);
    return view;
}

void TimedJobController::DespawnFromWorld() {
    // Taken before unbinding, which would leave nothing to hand back to the pool.
    ITimedJobView* view = View();
    UnbindView();
    if (_viewsPool) _viewsPool->Despawn(view);
}

void TimedJobController::Load(const TimedJobSaveModel& saveModel) {
    model.timeElapsed = saveModel.timeElapsed;
    model.speedFactor = saveModel.speedFactor;
    if (!_listener) return;
    if (model.timeElapsed >= model.duration) return _listener->OnJobFinished(*this);
    _isWorking = true;
    _listener->OnJobStarted(*this);
    _listener->OnJobProgress(*this);
}

TimedJobModel TimedJobModelDefaultFactory::Create(int id, float duration, TimedJobEffects effects) {
    return {.id = id, .duration = duration, .effects = std::move(effects)};
}

std::shared_ptr<TimedJobController> TimedJobControllerDefaultFactory::Create(
    TimedJobModel model, std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
    Ref<ITimedJobEventsListener> listener) {
    return _container->Create<TimedJobController>(std::move(model), std::move(speedFactorService), std::move(listener));
}

void TimedJobsSystem::Dispose() {
    _jobs.Clear();
    _finishedJobs.clear();
}

void TimedJobsSystem::Tick(float deltaTime) {
    for (const Job& job : _jobs.Values()) {
        // A callback earlier in this pass may have removed this job or disposed of the system.
        if (!_jobs.Contains(job->model.id)) continue;
        job->Tick(deltaTime);
        // Asked after the tick, so a job restarted by its own finish callback stays, while a
        // cancelled one is dropped.
        if (job->IsFinished()) OnJobFinished(job);
    }
    ProcessFinishedJobs();
}

ITimedJobsSystem::Job TimedJobsSystem::Create(float duration, TimedJobEffects effects,
                                              Ref<ITimedJobEventsListener> listener) {
    return CreateWithSpeedFactor(duration, std::move(effects), std::make_shared<TimedJobSpeedFactorDefaultService>(),
                                 std::move(listener));
}

ITimedJobsSystem::Job TimedJobsSystem::CreateWithSpeedFactor(
    float duration, TimedJobEffects effects, std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
    Ref<ITimedJobEventsListener> listener) {
    const int id = GenerateUniqueId();
    Job job = _controllerFactory->Create(_modelFactory->Create(id, duration, std::move(effects)),
                                         std::move(speedFactorService), std::move(listener));
    // The counter moves on only once the factories have returned, so a throw leaves the id
    // unspent. The first job gets 1.
    _lastGeneratedId = id;
    return _jobs.Add(id, std::move(job));
}

std::vector<ITimedJobsSystem::Job> TimedJobsSystem::Find(
    const std::function<bool(TimedJobController&)>& predicate) const {
    return KeepWhere(_jobs.Values(), predicate);
}

void TimedJobsSystem::ProcessFinishedJobs() {
    for (const Job& job : std::exchange(_finishedJobs, {})) Remove(job->model.id);
}

void TimedJobsGameDefaultInstaller::Install(Container& container) {
    container.Single<TimedJobControllerDefaultFactory, ITimedJobControllerFactory>();
    container.Single<TimedJobModelDefaultFactory, ITimedJobModelFactory>();
    container.Single<TimedJobsSystem, ITimedJobsSystem>();
}

}  // namespace Norvane::Zandor
