/*
 * Drives coroutines that pause for frames, time, conditions or the end of a frame. A co_await
 * stores its Wait in the coroutine's promise; step later finds the innermost waiting coroutine,
 * tests that Wait and resumes it when ready. End-of-frame waits are passed over by step and
 * finished only by stepEndOfFrame, so a caller needs both.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    Log::error("routine: unhandled exception");
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old coroutine frame must be destroyed first, or overwriting the handle would leak
        // it.
        destroy();
        handle_ = std::exchange(other.handle_, {});
        started_ = other.started_;
    }
    return *this;
}

void Routine::destroy() {
    if (handle_) {
        std::exchange(handle_, {}).destroy();
    }
}

Routine::Handle Routine::innermost() const {
    Handle h = handle_;
    while (h && h.promise().child) {
        h = h.promise().child;
    }
    return h;
}

namespace {
bool waitReady(const Wait& w) {
    const auto& t = Engine::current().time();
    switch (w.kind) {
    case Wait::Kind::None:
        return true;
    case Wait::Kind::NextFrame:
        return t.frameCount > w.fromFrame;
    case Wait::Kind::Seconds:
        // The frame test makes even a zero wait last: seconds(0) begun in frame 10 ends in frame
        // 11 at the earliest.
        return t.frameCount > w.fromFrame && t.time >= w.until;
    case Wait::Kind::RealSeconds:
        return t.frameCount > w.fromFrame && t.realtimeSinceStartup >= w.until;
    case Wait::Kind::EndOfFrame:
        return false;
    case Wait::Kind::Until:
        return t.frameCount > w.fromFrame && (!w.condition || w.condition());
    case Wait::Kind::Child:
        return false;
    }
    return true;
}
} // namespace

bool Routine::step() {
    if (done()) {
        return false;
    }
    if (!started_) {
        started_ = true;
        handle_.resume();
        return !done();
    }
    Handle h = innermost();
    if (waitReady(h.promise().wait)) {
        // Cleared before resuming, since the coroutine may store its next wait during resume and
        // clearing afterwards would erase it.
        h.promise().wait = {};
        h.resume();
    }
    return !done();
}

bool Routine::waitingForEndOfFrame() const {
    if (done() || !started_) {
        return false;
    }
    return innermost().promise().wait.kind == Wait::Kind::EndOfFrame;
}

bool Routine::stepEndOfFrame() {
    if (!waitingForEndOfFrame()) {
        return !done();
    }
    Handle h = innermost();
    h.promise().wait = {};
    h.resume();
    return !done();
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    const auto& t = Engine::current().time();
    wait.fromFrame = t.frameCount;
    // until holds a duration up to here and becomes a deadline: seconds(2) awaited at time 10 ends
    // at 12.
    if (wait.kind == Wait::Kind::Seconds) {
        wait.until += t.time;
    } else if (wait.kind == Wait::Kind::RealSeconds) {
        wait.until += t.realtimeSinceStartup;
    }
    h.promise().wait = std::move(wait);
}

detail::WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::NextFrame, 0, 0, {}}};
}
detail::WaitAwaiter seconds(double s) {
    return {Wait{Wait::Kind::Seconds, s, 0, {}}};
}
detail::WaitAwaiter realSeconds(double s) {
    return {Wait{Wait::Kind::RealSeconds, s, 0, {}}};
}
detail::WaitAwaiter endOfFrame() {
    return {Wait{Wait::Kind::EndOfFrame, 0, 0, {}}};
}
detail::WaitAwaiter until(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0, 0, std::move(condition)}};
}

} // namespace engine
