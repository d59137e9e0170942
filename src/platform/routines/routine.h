// Routines are coroutines that the frame loop resumes on the main thread.
//
// Calling one does nothing until it is started (`Component::StartRoutine`, `StartDetached`) or awaited; it then runs
// at once up to its first wait. It may `co_await` another routine, a `RoutineHandle`, or any `Wait`.
// Take parameters by value: a reference would dangle after the first wait.
// A routine that is a member of a `Tracked` object is never resumed once that object is gone; whoever awaited it gets
// a `NullReferenceError`.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ref.h"

namespace Norvane::Engine {

namespace Detail {

struct Fiber;

struct RoutineFrame {
    RoutineFrame() = default;
    template <class First, class... Rest>
    explicit RoutineFrame(First& first, Rest&...) {
        if constexpr (std::derived_from<First, Tracked>) self = first.GetLifetime();
    }

    struct ReturnToCaller {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept {
            return frame.promise().Leave();
        }
        void await_resume() noexcept {}
    };
    std::suspend_always initial_suspend() noexcept { return {}; }
    ReturnToCaller final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    void Enter(RoutineFrame& awaiting);
    std::coroutine_handle<> Leave();

    std::coroutine_handle<> handle;
    Fiber* fiber = nullptr;
    RoutineFrame* caller = nullptr;
    Lifetime self;
    std::exception_ptr error;
};

template <class T>
struct RoutineResult : RoutineFrame {
    using RoutineFrame::RoutineFrame;
    void return_value(T result) { value.emplace(std::move(result)); }
    T Take() { return std::move(*value); }
    std::optional<T> value;
};
template <>
struct RoutineResult<void> : RoutineFrame {
    using RoutineFrame::RoutineFrame;
    void return_void() {}
    void Take() {}
};

}  // namespace Detail

/// A routine that gives a `T` to whoever awaits it.
template <class T>
class [[nodiscard]] Async {
public:
    struct promise_type : Detail::RoutineResult<T> {
        promise_type() = default;
        template <class First, class... Rest>
        promise_type(First& first, Rest&...) : Detail::RoutineResult<T>(first) {}
        Async get_return_object() {
            this->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Async(*this);
        }
    };

    Async(Async&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    ~Async() {
        if (_frame) _frame->handle.destroy();
    }

    bool await_ready() const { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> awaiting) {
        _frame->Enter(awaiting.promise());
        return _frame->handle;
    }
    T await_resume() {
        if (_frame->error) std::rethrow_exception(_frame->error);
        return _frame->Take();
    }

private:
    friend class RoutineScheduler;
    explicit Async(promise_type& frame) : _frame(&frame) {}
    promise_type* _frame;
};

using Routine = Async<void>;

/// Suspends a routine until a test, made once a frame, holds. To make a type awaitable, give it
/// `Wait operator co_await() const`.
class [[nodiscard]] Wait {
public:
    enum class When {
        NowOrLater,  ///< tests at once, and does not suspend when the test holds already
        NextFrame,   ///< tests from the next frame on
        EndOfFrame,  ///< tests after the late callbacks, from this frame on
    };

    Wait(When when, std::function<bool()> isOver) : _when(when), _isOver(std::move(isOver)) {}

    bool await_ready() const { return _when == When::NowOrLater && _isOver(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        Suspend(frame.promise());
    }
    void await_resume() const {}

private:
    friend class RoutineScheduler;
    void Suspend(Detail::RoutineFrame& frame);

    When _when;
    std::function<bool()> _isOver;
};

Wait NextFrame();
Wait EndOfFrame();
/// Of game time; at least one frame.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
/// Goes on at once when the condition holds already.
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

/// Names a started routine, and stays safe after it has ended. Awaiting it waits for that end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::Fiber> fiber) : _fiber(std::move(fiber)) {}

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait.
    void Stop() const;
    Wait operator co_await() const;

private:
    std::weak_ptr<Detail::Fiber> _fiber;
};

/// Resumes the started routines in the order in which they were started. What one throws is logged, and ends it.
class RoutineScheduler {
public:
    RoutineHandle Start(Routine routine);
    void ResumeAfterUpdate() { Resume(false); }
    void ResumeAtEndOfFrame() { Resume(true); }
    void StopAll();

private:
    void Resume(bool endOfFrame);

    std::vector<std::shared_ptr<Detail::Fiber>> _fibers;
};

/// Starts a routine that no component owns, so it goes on when its object is deactivated. It still ends with the
/// `Tracked` object that it is a member of.
RoutineHandle StartDetached(Routine routine);

/// Runs a lambda as a routine, keeping its captures alive for as long as it runs.
template <std::invocable Body>
Routine RoutineFrom(Body body) {
    co_await body();
}

}  // namespace Norvane::Engine
