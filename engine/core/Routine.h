#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0;            // Seconds / RealSeconds: the time to reach
    std::uint64_t fromFrame = 0; // the frame the wait began in
    std::function<bool()> condition;
};

// A per-frame routine written as a C++20 coroutine:
//
//     engine::Routine Intro::play() {
//         co_await engine::seconds(0.5f);
//         co_await engine::until([this] { return ready_; });
//         co_await fadeOut();             // a nested routine, run to its end
//     }
//
// Routines start suspended; Component::startRoutine runs the first part at once and
// the engine resumes the rest, one step per frame. A routine can also be stepped by
// hand with step(), once per frame, by whoever holds it.
class Routine {
public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto waiting = h.promise().parent;
                if (waiting) {
                    waiting.promise().child = {};
                    waiting.promise().wait = {};
                    return waiting;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})), started_(other.started_) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool started() const { return started_; }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its next wait if what it waits for is ready (the first
    // call always runs the first part). Returns false once it has finished.
    bool step();
    // Like step(), but only for a routine waiting for the end of the frame.
    bool stepEndOfFrame();
    bool waitingForEndOfFrame() const;
    void destroy();

    // Awaiting a routine runs it as a nested routine: its first part runs at once and
    // the caller goes on when it has finished.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            parent.promise().child = child;
            parent.promise().wait = Wait{Wait::Kind::Child, 0, 0, {}};
            child.promise().parent = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{handle_}; }
    Awaiter operator co_await() && { return Awaiter{handle_}; }

private:
    Handle innermost() const;
    Handle handle_;
    bool started_ = false;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

// Resume in the next frame.
detail::WaitAwaiter nextFrame();
// Resume once this much scaled time has passed (never in the same frame).
detail::WaitAwaiter seconds(double s);
// Resume once this much unscaled time has passed (never in the same frame).
detail::WaitAwaiter realSeconds(double s);
// Resume at the end of this frame, after rendering.
detail::WaitAwaiter endOfFrame();
// Resume in the first later frame in which the condition holds.
detail::WaitAwaiter until(std::function<bool()> condition);

// Identifies a routine started on a component; 0 is never issued.
using RoutineId = std::uint64_t;

} // namespace engine
