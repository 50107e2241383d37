/*
 * Moves a factor between 0 and 1 at a signed rate per second and passes the eased value to the
 * derived tween's onUpdate. update() uses up the delay, advances the factor, then wraps, bounces
 * or finishes it according to the style. The sign of amountPerDelta_ is the direction, shared by
 * play, toggle and resetToBeginning; clearing started_ makes the next update load the delay again.
 */
#include "engine/ui/UITweener.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace engine {
namespace {
UITweener* gCurrent = nullptr;
}

void UITweener::fields(FieldVisitor& v) {
    v("method", method);
    v("style", style);
    v("animationCurve", animationCurve);
    v("ignoreTimeScale", ignoreTimeScale);
    v("delay", delay);
    v("duration", duration);
    v("tweenGroup", tweenGroup);
}

UITweener* UITweener::current() {
    return gCurrent;
}

void UITweener::onEnable() {
    // A magnitude of 1000 is the starting rate, set before the duration was known; it is replaced
    // here with the sign kept.
    if (amountPerDelta_ == 1000 || amountPerDelta_ == -1000) {
        amountPerDelta_ = amountPerDelta() * (amountPerDelta_ < 0 ? -1.0f : 1.0f);
    }
}

void UITweener::play(bool forward) {
    // The rate is worked out again from the duration, but factor_ stays: reversing at 0.3 runs
    // back from 0.3.
    amountPerDelta_ = std::abs(amountPerDelta()) * (forward ? 1.0f : -1.0f);
    started_ = false;
    setEnabled(true);
    sample(factor_, false);
}

void UITweener::resetToBeginning() {
    started_ = false;
    factor_ = amountPerDelta_ < 0 ? 1.0f : 0.0f;
    sample(factor_, false);
}

void UITweener::toggle() {
    amountPerDelta_ = -amountPerDelta_;
    setEnabled(true);
}

void UITweener::setTweenFactor(float f) {
    factor_ = std::clamp(std::isnan(f) ? 0.0f : f, 0.0f, 1.0f);
    sample(factor_, false);
}

void UITweener::sample(float factor, bool isFinished) {
    float v = UIEasing::evaluate(method, std::clamp(factor, 0.0f, 1.0f));
    if (!animationCurve.empty()) {
        v = animationCurve.evaluate(v);
    }
    onUpdate(v, isFinished);
}

void UITweener::addOnFinished(std::function<void()> callback, bool oneShot) {
    if (callback) {
        finished_.push_back({std::move(callback), oneShot});
    }
}

void UITweener::setOnFinished(std::function<void()> callback) {
    finished_.clear();
    addOnFinished(std::move(callback), false);
}

void UITweener::raiseFinished() {
    // Callbacks may add new ones (a chained tween); those wait for the next finish.
    auto callbacks = std::move(finished_);
    // A moved-from vector has unspecified contents, so it is emptied before the lasting callbacks
    // go back in. They return before any callback runs, which lets a callback clear or replace
    // them.
    finished_.clear();
    UITweener* previous = gCurrent;
    gCurrent = this;
    for (auto& c : callbacks) {
        if (!c.oneShot) {
            finished_.push_back(c);
        }
    }
    for (auto& c : callbacks) {
        c.fn();
    }
    gCurrent = previous;
}

void UITweener::finishIfInstant() {
    if (duration <= 0) {
        factor_ = 1;
        sample(1, true);
        setEnabled(false);
    }
}

void UITweener::update() {
    const TimeState& time = Engine::current().time();
    float dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) {
            return;
        }
        // Time beyond the delay goes to the motion: 0.01 left and a step of 0.03 give 0.02.
        dt = -delayLeft_;
    }
    if (amountPerDelta_ == 0) {
        return;
    }
    factor_ += amountPerDelta_ * dt;
    if (style == UITweenStyle::Loop) {
        if (factor_ > 1) {
            // Keeps the overshoot: 1.25 becomes 0.25, and below zero -0.25 becomes 0.75.
            factor_ -= std::floor(factor_);
        } else if (factor_ < 0) {
            factor_ -= std::floor(factor_);
        }
    } else if (style == UITweenStyle::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot and turns round: 1.25 becomes 0.75.
            factor_ = 1 - (factor_ - std::floor(factor_));
            amountPerDelta_ = -amountPerDelta_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = -amountPerDelta_;
        }
    }
    constexpr float kEpsilon = 1e-5f;
    // Summed float steps can stop just short of the end; the tolerance saves an extra frame.
    bool done = amountPerDelta_ > 0 ? factor_ >= 1 - kEpsilon : factor_ <= kEpsilon;
    if (style == UITweenStyle::Once && (duration <= 0 || done)) {
        factor_ = amountPerDelta_ > 0 ? 1.0f : 0.0f;
        sample(factor_, true);
        // Disabled before the callbacks, so one that plays this tween again leaves it enabled.
        setEnabled(false);
        raiseFinished();
        return;
    }
    sample(factor_, false);
}

} // namespace engine
