/*
 * Runs a graph of tasks and announces when its boot part has finished. `StartTasks` clears the
 * completed flags, then has each task reset itself and wait in its own routine for its
 * dependencies. Tasks learn of each other only by polling `_completed`, so a dependent task stays
 * put until the step before it calls `Complete`. `WatchBoot` polls the same flags and sends the
 * end event once no boot task is open. The message bus must be injected before `StartTasks`.
 */
#include "kernel/boot/task.h"

namespace Norvane::Core {

namespace {

float Now() {
    return static_cast<float>(GetClock().RealTime());
}

Wait CheckInterval(const TaskManagerSettings* settings) {
    return Seconds(settings ? settings->checkCompletedTaskInterval : TaskManagerSettings().checkCompletedTaskInterval);
}

std::string NameOf(const Ref<Task>& task) {
    return task ? task->ObjectName() : std::string();
}

}  // namespace

void TaskManagerSettings::Fields(FieldList& field) {
    field("_checkCompletedTaskInterval", checkCompletedTaskInterval);
    field("_enableTaskLogs", enableTaskLogs);
}

void Task::Fields(FieldList& field) {
    field("dependencies", _dependencies);
    field("dontRunAgain", dontRunAgain);
    field("_valueMaxProgress", _valueMaxProgress);
    field("isBoot", isBoot);
    field("NodePosition", _nodePosition);
    field("Depth", _depth);
}

void Task::SetTaskManager(TaskManager& manager) {
    _taskManager = manager;
}

// Dependent tasks are not started from here; their own routines see the flag at their next check.
// Without a manager, the logged total counts from zero on the clock.
void Task::Complete() {
    _valueProgress = 1;
    _completed = true;
    if (!Logs()) return;
    Log::Info("#Tasks# {} completed. Start: {} Duration:{} IsBoot: {} Total duration: {}", ObjectName(), _taskStartTime,
              Now() - _taskStartTime, isBoot ? "True" : "False",
              Now() - (_taskManager ? _taskManager->StartTime() : 0));
}

void Task::WaitDependencies() {
    if (Logs()) Log::Info("#Tasks# Task {} is now waiting for its dependencies to complete.", ObjectName());
    // Stopping comes first: it ends a wait left over from an earlier call, which could otherwise
    // start the step a second time. After `StartRoutine` it would end the new wait as well.
    StopTask();
    StartRoutine(StartWhenReady());
}

Routine Task::StartWhenReady() {
    // Checked once before any wait, so a task without open dependencies goes on to its step
    // without losing an interval.
    if (!HasAllDependenciesCompleted(_dependencies)) {
        if (Logs())
            Log::Info("#Tasks# Task {} can't start because some dependencies have not completed.", ObjectName());
        do {
            co_await CheckInterval(_taskSettings);
        } while (!HasAllDependenciesCompleted(_dependencies));
    }
    if (Logs()) Log::Info("#Tasks# Dependencies for task {} have completed and now can start.", ObjectName());
    // Taken after the wait, so the logged duration leaves out the time spent on dependencies.
    _taskStartTime = Now();
    TryStart();
}

void Task::StopTask() {
    _valueProgress = 0;
    _completed = false;
    StopAllRoutines();
    DoStop();
}

void Task::TryStart() {
    if (Logs()) Log::Info("#Tasks# {} started at {}", ObjectName(), _taskStartTime);
    // Goes through the virtual `Complete`, so a `TaskCacheable` skipped this way also counts as
    // already completed.
    if (dontRunAgain) return Complete();
    DoStart();
}

bool Task::HasAllDependenciesCompleted(const std::vector<Ref<Task>>& dependencies) const {
    const auto open = std::ranges::find_if(dependencies, [](const auto& task) { return task && !task->IsCompleted(); });
    if (open == dependencies.end()) return true;
    if (Logs()) {
        Log::Info("#Tasks# Task {} has not yet finished, and is a dependency for task {}", NameOf(*open), ObjectName());
    }
    return false;
}

bool Task::HasDependency(const Ref<Task>& task) const {
    return std::ranges::find(_dependencies, task) != _dependencies.end();
}

bool Task::AddDependency(const Ref<Task>& task) {
    if (HasDependency(task)) {
        Log::Warning("#Tasks Editor# Task {} already depends on {}. Ignoring dependency addition", ObjectName(),
                     NameOf(task));
        return false;
    }
    _dependencies.push_back(task);
    Log::Info("#Tasks# Task {} now depends on {}", ObjectName(), NameOf(task));
    return true;
}

bool Task::RemoveDependency(const Ref<Task>& task) {
    const auto found = std::ranges::find(_dependencies, task);
    if (found == _dependencies.end()) {
        Log::Warning("#Tasks Editor# Task {} does not depend on {}. Ignoring remove.", ObjectName(), NameOf(task));
        return false;
    }
    // Logged before the erase, because `task` may refer to the very element of `_dependencies`
    // that is about to go.
    Log::Info("#Tasks# Task {} no longer depends on {}", ObjectName(), NameOf(task));
    _dependencies.erase(found);
    return true;
}

void TaskCacheable::DoStart() {
    // `StopTask` does not clear `alreadyCompleted`, so a cached step stays done when the graph is
    // started again.
    if (alreadyCompleted) return Task::Complete();
    DoStartCache();
}

void TaskCacheable::Complete() {
    alreadyCompleted = true;
    Task::Complete();
}

void TaskManager::Fields(FieldList& field) {
    field("taskContainer", _taskContainer);
    field("tasks", _tasks);
}

void TaskManager::InjectDependencies(Injector& inject) {
    inject(_bus);
    inject.Optional(_settings);
}

void TaskManager::StartTasks() {
    _bootCompleted = false;
    _startTime = Now();
    Require(_bus).Notify(LoadingStartEvent{{}, _startTime});
    if (_taskContainer) {
        const auto found = _taskContainer->GetComponentsInChildren<Task>();
        _tasks.assign(found.begin(), found.end());
    }

    // All flags first, or a task listed before its dependency would see that one's last run as completed.
    const std::vector<Ref<Task>> tasks = _tasks;
    for (const Ref<Task>& task : tasks) {
        if (task) task->SetCompleted(false);
    }
    const Ref<TaskManager> self = this;  // a step may unload this scene
    for (const Ref<Task>& task : tasks) {
        if (!self) return;
        if (!task) continue;
        task->SetTaskManager(*this);
        task->WaitDependencies();
    }
    if (self) StartRoutine(WatchBoot());
}

Routine TaskManager::WatchBoot() {
    const auto holdsBoot = [](const Ref<Task>& task) { return task && task->isBoot && !task->IsCompleted(); };
    do {
        // Waits before the first check, so a graph without boot tasks still ends its boot, one
        // interval after the start.
        co_await CheckInterval(_settings);
    } while (std::ranges::any_of(_tasks, holdsBoot));
    // Set before the event, so that a listener that asks `BootCompleted` gets true.
    _bootCompleted = true;
    const float now = Now();
    _bus->Notify(LoadingEndEvent{{}, now, now - _startTime, GetScenes().Active().Name()});
    OnBootTasksCompleted();
}

// Stopping the manager's routines also ends `WatchBoot`, so a boot cut short sends no end event.
// The loop goes over a copy, so a `DoStop` that changes `_tasks` cannot invalidate it.
void TaskManager::StopTasks() {
    StopAllRoutines();
    for (const Ref<Task>& task : std::vector(_tasks)) {
        if (task) task->StopTask();
    }
}

float TaskManager::GetBootProgress() const {
    float progress = 0, full = 0;
    for (const Ref<Task>& task : _tasks) {
        if (!task || !task->isBoot) continue;
        progress += task->Progress();
        full += task->MaxProgress();
    }
    // Two boot tasks with the default maximum of 1, one completed and one at 0.5, give 1.5 / 2 =
    // 0.75. The zero case also keeps a graph without boot tasks from dividing 0 by 0.
    return progress == 0 ? 0 : progress / full;
}

void DITaskManagerInstaller::InstallBindings(Container& container) {
    container.Instance<TaskManagerSettings>(_settings);
}

}  // namespace Norvane::Core
