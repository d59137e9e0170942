#pragma once

#include "kernel/messaging/message_bus.h"
#include "platform/engine.h"

namespace Norvane::Core {

class TaskManager;

struct TaskManagerSettings : Asset {
    void Fields(FieldList& field) override;

    /// In seconds of game time.
    float checkCompletedTaskInterval = 0.016f;
    bool enableTaskLogs = false;
};

struct LoadingStartEvent : IMessageBusEvent {
    float startTime = 0;
};

struct LoadingEndEvent : IMessageBusEvent {
    float endTime = 0;
    float delta = 0;
    std::string scene;
};

/// One step of a task graph. Override `DoStart`, and call `Complete` when the work is done, at once or later.
/// Routines started on the task end when it is stopped or reset.
class Task : public Component {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override { inject.Optional(_taskSettings); }

    virtual void DoStart() { Complete(); }
    /// Runs whenever the task is reset or stopped, also before its first start.
    virtual void DoStop() {}
    virtual void Complete();

    /// Resets the task, and starts it as soon as its dependencies have completed.
    void WaitDependencies();
    void StopTask();
    void TryStart();
    /// An empty or destroyed dependency counts as completed.
    bool HasAllDependenciesCompleted(const std::vector<Ref<Task>>& dependencies) const;

    const std::vector<Ref<Task>>& Dependencies() const { return _dependencies; }
    bool HasDependency(const Ref<Task>& task) const;
    bool AddDependency(const Ref<Task>& task);
    bool RemoveDependency(const Ref<Task>& task);

    bool IsCompleted() const { return _completed; }
    void SetCompleted(bool completed) { _completed = completed; }
    float Progress() const { return _valueProgress; }
    void SetProgress(float progress) { _valueProgress = progress; }
    float MaxProgress() const { return _valueMaxProgress; }
    void SetMaxProgress(float progress) { _valueMaxProgress = progress; }
    /// The manager that last started it.
    TaskManager* GetTaskManager() const { return _taskManager.Get(); }
    void SetTaskManager(TaskManager& manager);
    std::string ToString() const { return ObjectName(); }

    /// The next start completes the task without running its step.
    bool dontRunAgain = false;
    /// The manager's boot waits for this task.
    bool isBoot = false;

private:
    Routine StartWhenReady();
    bool Logs() const { return _taskSettings && _taskSettings->enableTaskLogs; }

    std::vector<Ref<Task>> _dependencies;
    Ref<TaskManager> _taskManager;
    TaskManagerSettings* _taskSettings{};
    float _taskStartTime = 0, _valueProgress = 0, _valueMaxProgress = 1;
    bool _completed = false;
    // Where a graph editor draws the task.
    Vec2 _nodePosition{0};
    int _depth = 0;
};

/// Runs its step until it has completed once; later runs complete at once.
class TaskCacheable : public Task {
public:
    void DoStart() override;
    void Complete() override;
    virtual void DoStartCache() {}

protected:
    bool alreadyCompleted = false;
};

class TaskInitControllers : public Task {};

class ITaskManager {
public:
    virtual ~ITaskManager() = default;
    /// From the moment that every boot task has completed until the next `StartTasks`.
    virtual bool BootCompleted() const = 0;
    virtual void StartTasks() = 0;
    virtual void StopTasks() = 0;
    virtual float GetBootProgress() const = 0;
};

/// Runs a graph: the tasks at and below "taskContainer", or else those listed in "tasks".
class TaskManager : public Component, public ITaskManager {
public:
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    bool BootCompleted() const override { return _bootCompleted; }
    void StartTasks() override;
    void StopTasks() override;
    float GetBootProgress() const override;

    float StartTime() const { return _startTime; }
    const std::vector<Ref<Task>>& Tasks() const { return _tasks; }

protected:
    virtual void OnBootTasksCompleted() {}

private:
    Routine WatchBoot();

    IMessageBus* _bus{};
    TaskManagerSettings* _settings{};
    Ref<SceneObject> _taskContainer;
    std::vector<Ref<Task>> _tasks;
    float _startTime = 0;
    bool _bootCompleted = false;
};

/// Without it, tasks run with the default settings.
class DITaskManagerInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override { field("settings", _settings); }
    void InstallBindings(Container& container) override;

private:
    std::shared_ptr<TaskManagerSettings> _settings = std::make_shared<TaskManagerSettings>();
};

}  // namespace Norvane::Core
