// One piece of work with an error handler and a follow-up. A task runs once, and then lets go of all it held.
#pragma once

#include <exception>

#include "platform/engine.h"

namespace Norvane::Core {

using ErrorAction = std::function<void(std::exception_ptr)>;
/// Makes a routine that reports its failure to the handler it is given.
using RoutineFactory = std::function<Routine(ErrorAction)>;

class Promise {
public:
    virtual ~Promise() = default;
    virtual void Run() = 0;
    virtual Promise& Then(Action thenAction) = 0;
};

/// Runs at once. What the work or a follow-up throws goes to the handler; what that throws, to the caller.
class MicroTask : public Promise, public std::enable_shared_from_this<MicroTask> {
public:
    MicroTask() = default;
    MicroTask(Action taskToRun, ErrorAction taskOnError);

    Promise& Then(Action thenAction) override;
    void Run() override { SafeExecution(); }

protected:
    virtual void SafeExecution();
    virtual void Dispose();
    void AddErrorHandler(ErrorAction handler);

    ErrorAction _taskOnError;

private:
    friend struct MicroTaskFactory;
    Action _taskToRun;
};

/// Runs on a thread of its own, without any locking. What its handler throws is logged.
class AsyncMicroTask : public MicroTask {
public:
    using MicroTask::MicroTask;
    void Run() override;
};

/// Runs a routine on a component, and then its follow-up unless the routine reported a failure.
/// Hold it by `std::shared_ptr`: while it runs it keeps itself alive.
class RoutineMicroTask : public MicroTask {
public:
    explicit RoutineMicroTask(Ref<Component> host, RoutineFactory taskToRun = nullptr,
                              ErrorAction taskOnError = nullptr);

    Promise& Then(Action thenAction) override;

protected:
    void SafeExecution() override;
    void Dispose() override;

private:
    friend struct MicroTaskFactory;
    static Routine RunOnHost(std::shared_ptr<RoutineMicroTask> task);

    Ref<Component> _host;
    RoutineFactory _routine;
    Action _thenAction;
    bool _fail = false;
};

/// A task made without a handler gets `DefaultErrorAction`.
struct MicroTaskFactory {
    static std::shared_ptr<MicroTask> CreateMicroTask(Action taskToRun, ErrorAction taskOnError = nullptr);
    static std::shared_ptr<AsyncMicroTask> CreateAsyncMicroTask(Action taskToRun, ErrorAction taskOnError = nullptr);
    static std::shared_ptr<RoutineMicroTask> CreateRoutineMicroTask(Ref<Component> host, RoutineFactory taskToRun,
                                                                    ErrorAction taskOnError = nullptr);
    static MicroTask& PopulateTask(MicroTask& task, Action taskToRun, ErrorAction taskOnError);
    static RoutineMicroTask& PopulateTask(RoutineMicroTask& task, RoutineFactory taskToRun, ErrorAction taskOnError);
    [[noreturn]] static void DefaultErrorAction(std::exception_ptr) { throw std::runtime_error("task failed"); }
};

}  // namespace Norvane::Core
