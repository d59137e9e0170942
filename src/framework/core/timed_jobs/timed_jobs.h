// Countdowns that advance with the game's tick and may show their progress in the world.
#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

class TimedJobController;

class ITimedJobEventsListener {
public:
    virtual ~ITimedJobEventsListener() = default;
    virtual void OnJobStarted(TimedJobController& job) = 0;
    virtual void OnJobProgress(TimedJobController& job) = 0;
    virtual void OnJobFinished(TimedJobController& job) = 0;
};

class ITimedJobEffect {
public:
    virtual ~ITimedJobEffect() = default;
    virtual void MergeEffect(ITimedJobEffect& effect) = 0;
    virtual void Start() = 0;
    virtual void Apply(float progress) = 0;
    virtual void Finish() = 0;
};
using TimedJobEffects = std::vector<std::shared_ptr<ITimedJobEffect>>;

class ITimedJobView {
public:
    virtual ~ITimedJobView() = default;
    virtual Vec3 Position() const = 0;
    virtual void SetPosition(Vec3 position) = 0;
    virtual void ShowStart() = 0;
    virtual void ShowProgress(float progress) = 0;
    virtual void ShowFinish() = 0;
};

class ITimedJobViewsPool {
public:
    virtual ~ITimedJobViewsPool() = default;
    virtual ITimedJobView& Spawn() = 0;
    /// Ignores null, and views that are not of the pool's kind.
    virtual void Despawn(ITimedJobView* view) = 0;
};

class ITimedJobSpeedFactorService {
public:
    virtual ~ITimedJobSpeedFactorService() = default;
    virtual float GetSpeedFactor() = 0;
};

class TimedJobSpeedFactorDefaultService : public ITimedJobSpeedFactorService {
public:
    float GetSpeedFactor() override { return 1; }
};

struct TimedJobModel {
    static constexpr float kDefaultSpeedFactor = 1;

    int id = 0;
    float duration = 0;
    TimedJobEffects effects;
    /// Set it after `Start` to resume a countdown.
    float timeElapsed = 0;
    /// Only stored: the speed comes from the job's speed-factor service.
    float speedFactor = kDefaultSpeedFactor;
};

struct TimedJobSaveModel {
    void Fields(FieldList& field);

    float duration = 0;
    float timeElapsed = 0;
    float speedFactor = 0;
};

/// One job. A listener that is gone is no longer told.
class TimedJobController : public Injectable {
public:
    TimedJobController(TimedJobModel jobModel, std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                       Ref<ITimedJobEventsListener> listener);
    void InjectDependencies(Injector& inject) override { inject(_viewsPool); }

    /// From 0, also when it ran before.
    void Start();
    virtual void Tick(float deltaTime);
    /// Leaves the view bound: the listener returns it if it wants to.
    void Finish();
    /// Tells neither the effects nor the listener.
    void Cancel(bool force);
    void ApplyEffects(float progress);

    bool IsWorking() const { return _isWorking; }
    bool IsFinished() const { return _isFinished; }
    float Progress() const;

    ITimedJobView* View() const { return _view.Get(); }
    void SetView(ITimedJobView* view) { _view = view; }
    void BindView(ITimedJobView& view);
    void UnbindView() { _view = nullptr; }
    /// Binds a view from the pool, for the caller to place.
    virtual ITimedJobView& SpawnInWorld();
    virtual void DespawnFromWorld();

    TimedJobSaveModel Save() const { return {model.duration, model.timeElapsed, model.speedFactor}; }
    /// Keeps its own duration.
    void Load(const TimedJobSaveModel& saveModel);

    TimedJobModel model;

private:
    std::shared_ptr<ITimedJobSpeedFactorService> _speedFactorService;
    Ref<ITimedJobEventsListener> _listener;
    Ref<ITimedJobView> _view;
    Ref<ITimedJobViewsPool> _viewsPool;
    bool _isWorking = false;
    bool _isFinished = false;
};

class ITimedJobModelFactory {
public:
    virtual ~ITimedJobModelFactory() = default;
    virtual TimedJobModel Create(int id, float duration, TimedJobEffects effects) = 0;
};

class ITimedJobControllerFactory {
public:
    virtual ~ITimedJobControllerFactory() = default;
    virtual std::shared_ptr<TimedJobController> Create(TimedJobModel model,
                                                       std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                                       Ref<ITimedJobEventsListener> listener) = 0;
};

class TimedJobModelDefaultFactory : public ITimedJobModelFactory {
public:
    TimedJobModel Create(int id, float duration, TimedJobEffects effects) override;
};

class TimedJobControllerDefaultFactory : public ITimedJobControllerFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container); }
    std::shared_ptr<TimedJobController> Create(TimedJobModel model,
                                               std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                               Ref<ITimedJobEventsListener> listener) override;

private:
    Container* _container{};
};

class ITimedJobsSystem {
public:
    using Job = std::shared_ptr<TimedJobController>;

    virtual ~ITimedJobsSystem() = default;
    virtual void Initialize() = 0;
    /// Drops every job without telling anyone.
    virtual void Dispose() = 0;
    virtual std::vector<Job> CurrentJobs() const = 0;
    /// Advances the jobs and drops the finished ones. A job created meanwhile waits for the next tick.
    virtual void Tick(float deltaTime) = 0;
    /// The caller starts the job.
    virtual Job Create(float duration, TimedJobEffects effects, Ref<ITimedJobEventsListener> listener) = 0;
    virtual Job CreateWithSpeedFactor(float duration, TimedJobEffects effects,
                                      std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                      Ref<ITimedJobEventsListener> listener) = 0;
    virtual Job Find(int id) const = 0;
    virtual std::vector<Job> Find(const std::function<bool(TimedJobController&)>& predicate) const = 0;
};

class TimedJobsSystem : public ITimedJobsSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_modelFactory, _controllerFactory); }

    void Initialize() override {}
    void Dispose() override;
    std::vector<Job> CurrentJobs() const override { return _jobs.Values(); }
    void Tick(float deltaTime) override;
    Job Create(float duration, TimedJobEffects effects, Ref<ITimedJobEventsListener> listener) override;
    Job CreateWithSpeedFactor(float duration, TimedJobEffects effects,
                              std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                              Ref<ITimedJobEventsListener> listener) override;
    Job Find(int id) const override { return _jobs.Get(id); }
    std::vector<Job> Find(const std::function<bool(TimedJobController&)>& predicate) const override;

    void Remove(int id) { _jobs.Remove(id); }
    /// The id that the next job will get. Ids are never used twice.
    int GenerateUniqueId() const { return _lastGeneratedId + 1; }
    void OnJobFinished(Job job) { _finishedJobs.push_back(std::move(job)); }
    void ProcessFinishedJobs();

private:
    ITimedJobModelFactory* _modelFactory{};
    ITimedJobControllerFactory* _controllerFactory{};
    OrderedMap<int, Job> _jobs;
    std::vector<Job> _finishedJobs;
    int _lastGeneratedId = 0;
};

/// Binds the system and its default factories; a views pool must be bound besides.
struct TimedJobsGameDefaultInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
