/*
 * Runs callables held in std::function members and sends their failures to a handler. The factory
 * fills a task, Then extends it, and Run leads to SafeExecution; a run that completes empties the
 * stored functions. Follow-ups and handlers are joined by Chain, so they run in the order they
 * were added. A plain task works on the caller's thread, an asynchronous one on a copy in a
 * detached thread, and a routine task as a coroutine started on its host.
 */
#include "services/assets/micro_tasks.h"

#include <thread>

namespace Norvane::Core {

namespace {

// Either function may be empty. Adding B and then C to A gives ((A, B), C); if A throws, B and C
// are skipped, which is how failed work misses its follow-ups.
template <class... Arguments>
void Chain(std::function<void(Arguments...)>& first, std::function<void(Arguments...)> second) {
    first = [before = std::move(first), second = std::move(second)](Arguments... arguments) {
        if (before) before(arguments...);
        if (second) second(arguments...);
    };
}

}  // namespace

MicroTask::MicroTask(Action taskToRun, ErrorAction taskOnError)
    : _taskOnError(std::move(taskOnError)), _taskToRun(std::move(taskToRun)) {}

Promise& MicroTask::Then(Action thenAction) {
    Chain(_taskToRun, std::move(thenAction));
    return *this;
}

void MicroTask::AddErrorHandler(ErrorAction handler) {
    Chain(_taskOnError, std::move(handler));
}

void MicroTask::SafeExecution() {
    try {
        if (_taskToRun) _taskToRun();
    } catch (...) {
        if (_taskOnError) _taskOnError(std::current_exception());
    }
    Dispose();
}

void MicroTask::Dispose() {
    // Dropping the functions also frees what they captured, and a second Run then finds nothing to
    // call.
    _taskToRun = nullptr;
    _taskOnError = nullptr;
}

void AsyncMicroTask::Run() {
    // The thread gets the work to itself, so this object may go at any time.
    AsyncMicroTask work = *this;
    Dispose();
    // An exception that leaves a thread's function ends the program, so the whole run goes through
    // CallAndLog.
    std::thread([work = std::move(work)]() mutable { CallAndLog([&] { work.SafeExecution(); }); }).detach();
}

RoutineMicroTask::RoutineMicroTask(Ref<Component> host, RoutineFactory taskToRun, ErrorAction taskOnError)
    : _host(std::move(host)), _routine(std::move(taskToRun)) {
    // Set before the caller's handler is chained, so the failure is noted even when that handler
    // throws.
    _taskOnError = [this](std::exception_ptr) { _fail = true; };
    AddErrorHandler(std::move(taskOnError));
}

Promise& RoutineMicroTask::Then(Action thenAction) {
    // Kept apart from _taskToRun, which this class does not run; RunOnHost calls it once the
    // routine has ended.
    Chain(_thenAction, std::move(thenAction));
    return *this;
}

void RoutineMicroTask::SafeExecution() {
    if (!_routine) return;
    try {
        // shared_from_this throws std::bad_weak_ptr when no shared pointer owns the task.
        _host->StartRoutine(RunOnHost(std::static_pointer_cast<RoutineMicroTask>(shared_from_this())));
    } catch (...) {
        if (_taskOnError) _taskOnError(std::current_exception());
    }
}

Routine RoutineMicroTask::RunOnHost(std::shared_ptr<RoutineMicroTask> task) {
    // Taking the factory out makes a second Run return early. The local lives in the coroutine
    // frame to the end, because a coroutine made by a capturing lambda reads its captures from
    // that lambda.
    const RoutineFactory routine = std::exchange(task->_routine, nullptr);
    co_await task->_host->StartRoutine(routine(task->_taskOnError));
    if (!task->_fail && task->_thenAction) task->_thenAction();
    task->Dispose();
}

void RoutineMicroTask::Dispose() {
    MicroTask::Dispose();
    _thenAction = nullptr;
    _host = nullptr;
}

MicroTask& MicroTaskFactory::PopulateTask(MicroTask& task, Action taskToRun, ErrorAction taskOnError) {
    task.AddErrorHandler(taskOnError ? std::move(taskOnError) : DefaultErrorAction);
    task._taskToRun = std::move(taskToRun);
    return task;
}

RoutineMicroTask& MicroTaskFactory::PopulateTask(RoutineMicroTask& task, RoutineFactory taskToRun,
                                                 ErrorAction taskOnError) {
    // The work stays in _routine, so the base task gets an empty action and only the handler is
    // shared.
    PopulateTask(task, Action(), std::move(taskOnError));
    task._routine = std::move(taskToRun);
    return task;
}

std::shared_ptr<MicroTask> MicroTaskFactory::CreateMicroTask(Action taskToRun, ErrorAction taskOnError) {
    const auto task = std::make_shared<MicroTask>();
    PopulateTask(*task, std::move(taskToRun), std::move(taskOnError));
    return task;
}

std::shared_ptr<AsyncMicroTask> MicroTaskFactory::CreateAsyncMicroTask(Action taskToRun, ErrorAction taskOnError) {
    const auto task = std::make_shared<AsyncMicroTask>();
    PopulateTask(*task, std::move(taskToRun), std::move(taskOnError));
    return task;
}

std::shared_ptr<RoutineMicroTask> MicroTaskFactory::CreateRoutineMicroTask(Ref<Component> host,
                                                                           RoutineFactory taskToRun,
                                                                           ErrorAction taskOnError) {
    const auto task = std::make_shared<RoutineMicroTask>(std::move(host));
    PopulateTask(*task, std::move(taskToRun), std::move(taskOnError));
    return task;
}

}  // namespace Norvane::Core
