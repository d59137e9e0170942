/*
 * Runs each started routine as a fiber, which owns the outermost coroutine and tracks as `leaf`
 * the innermost one being awaited. Starting a fiber drives it to its first wait, and that wait
 * stores its test in the fiber. Later passes of the scheduler poll the test and resume the leaf
 * once it holds. A routine that ends passes control straight to its caller, or marks the fiber
 * over when it has none.
 */
#include "platform/routines/routine.h"

#include "platform/scene/runtime.h"

namespace Norvane::Engine {
namespace Detail {

/// A started routine with the chain of routines that it is awaiting.
struct Fiber {
    std::optional<Routine> routine;  // empty once it has ended
    RoutineFrame* root = nullptr;
    RoutineFrame* leaf = nullptr;
    std::function<bool()> isWaitOver;
    std::int64_t waitingSince = 0;
    bool waitsForEndOfFrame = false;
    bool running = false, over = false;

    /// Runs `work`, which resumes the routine or not, and releases the routine if it is over then.
    template <class Work>
    void Drive(Work&& work) {
        running = true;
        try {
            work();
            // An ended root stays suspended at its final point, so its error can still be read
            // here. An inner routine's error goes to its caller instead.
            if (root->error) std::rethrow_exception(root->error);
        } catch (...) {
            Log::CurrentException();
            over = true;
        }
        running = false;
        if (over) Stop();
    }

    void Stop() {
        over = true;
        // A coroutine must not be destroyed while it executes, so it is only marked here, and
        // `Drive` calls again after it has suspended.
        if (running) return;
        isWaitOver = nullptr;
        // Emptied before the coroutine dies, so a local's destructor that stops this fiber again
        // finds nothing to release.
        const std::optional<Routine> released = std::move(routine);
        routine.reset();
    }

    /// The outermost routine of the chain whose object is gone.
    RoutineFrame* Orphan() const {
        RoutineFrame* orphan = nullptr;
        for (RoutineFrame* frame = leaf; frame; frame = frame->caller) {
            // The search goes on after a match: if A awaits B, B awaits C, and both B and C are
            // gone, B is kept and A gets the error.
            if (frame->self.Ended()) orphan = frame;
        }
        return orphan;
    }

    void Poll() {
        if (RoutineFrame* orphan = Orphan()) {
            if (orphan == root) return Stop();
            orphan->error = std::make_exception_ptr(NullReferenceError("The object of an awaited routine is gone"));
            leaf = orphan->caller;
        } else if (!isWaitOver() || over) {
            // Also reached when the test itself stopped the fiber, which `Drive` then releases.
            return;
        }
        // After an orphan this is its caller, whose await rethrows the error just set.
        leaf->handle.resume();
    }
};

void RoutineFrame::Enter(RoutineFrame& awaiting) {
    caller = &awaiting;
    fiber = awaiting.fiber;
    fiber->leaf = this;
}

std::coroutine_handle<> RoutineFrame::Leave() {
    if (!caller) {
        fiber->over = true;
        return std::noop_coroutine();
    }
    fiber->leaf = caller;
    // A caller whose object went meanwhile stays suspended; the next poll finds it orphaned.
    return caller->self.Ended() ? std::noop_coroutine() : caller->handle;
}

}  // namespace Detail

void Wait::Suspend(Detail::RoutineFrame& frame) {
    frame.fiber->isWaitOver = std::move(_isOver);
    frame.fiber->waitsForEndOfFrame = _when == When::EndOfFrame;
    frame.fiber->waitingSince = GetClock().FrameCount();
}

Wait NextFrame() {
    return {Wait::When::NextFrame, [] { return true; }};
}

Wait EndOfFrame() {
    return {Wait::When::EndOfFrame, [] { return true; }};
}

Wait Seconds(double seconds) {
    // The end is fixed when the wait is made, not when it is awaited: made at 10.0, `Seconds(0.5)`
    // holds from 10.5 on.
    return {Wait::When::NextFrame, [end = GetClock().Time() + seconds] { return GetClock().Time() >= end; }};
}

Wait RealSeconds(double seconds) {
    return {Wait::When::NextFrame, [end = GetClock().RealTime() + seconds] { return GetClock().RealTime() >= end; }};
}

Wait Until(std::function<bool()> condition) {
    return {Wait::When::NowOrLater, std::move(condition)};
}

Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

bool RoutineHandle::IsRunning() const {
    const auto fiber = _fiber.lock();
    // `over` is tested before `root`, which dangles once the routine is released.
    return fiber && !fiber->over && !fiber->root->self.Ended();
}

void RoutineHandle::Stop() const {
    if (const auto fiber = _fiber.lock()) fiber->Stop();
}

Wait RoutineHandle::operator co_await() const {
    return While([handle = *this] { return handle.IsRunning(); });
}

RoutineHandle RoutineScheduler::Start(Routine routine) {
    const auto fiber = std::make_shared<Detail::Fiber>();
    fiber->root = fiber->leaf = routine._frame;
    fiber->root->fiber = fiber.get();
    fiber->routine.emplace(std::move(routine));
    // Listed before its first run, so that routines it starts come after it.
    _fibers.push_back(fiber);
    fiber->Drive([&] { fiber->root->handle.resume(); });
    return RoutineHandle(fiber);
}

void RoutineScheduler::Resume(bool endOfFrame) {
    const std::int64_t frame = GetClock().FrameCount();
    // The count is fixed first, so routines started during this pass are left for a later one.
    // Starting one may reallocate the list, hence the index.
    for (std::size_t i = 0, count = _fibers.size(); i < count; ++i) {
        Detail::Fiber& fiber = *_fibers[i];
        if (fiber.over || fiber.running || fiber.waitsForEndOfFrame != endOfFrame) continue;
        // A wait begun in frame 7 is first polled in frame 8, but one for the end of frame can be
        // polled in frame 7 itself.
        if (endOfFrame || fiber.waitingSince < frame) fiber.Drive([&] { fiber.Poll(); });
    }
    std::erase_if(_fibers, [](const auto& fiber) { return !fiber->routine; });
}

void RoutineScheduler::StopAll() {
    // The size is read anew each time, so routines started by destructors along the way are
    // stopped too.
    for (std::size_t i = 0; i < _fibers.size(); ++i) _fibers[i]->Stop();
}

RoutineHandle StartDetached(Routine routine) {
    return Runtime::Current().GetRoutines().Start(std::move(routine));
}

}  // namespace Norvane::Engine
