#include "game/screens/WheelSpinNew.h"

#include <algorithm>
#include <cmath>

namespace {
bool usable(double x) {
    return std::isfinite(x) && x > 0;
}
} // namespace

void WheelSpinNew::Start(double travel, double speed, double acc, double dec) {
    travel_ = std::isfinite(travel) ? std::max(travel, 0.0) : 0.0;
    t_ = 0;
    v_ = 0;
    travelled_ = 0;
    accTime_ = constTime_ = decTime_ = 0;
    speed_ = speed;
    acc_ = acc;
    dec_ = dec;
    running_ = true;
    if (!usable(speed) || !usable(acc) || !usable(dec) || travel_ <= 0) {
        return; // the first step lands
    }
    // The ramps alone cover V²/2A + V²/2B; a shorter travel meets them at a lower peak.
    const double ramps = speed * speed / (2 * acc) + speed * speed / (2 * dec);
    if (ramps > travel_) {
        speed_ = std::sqrt(2 * travel_ * acc * dec / (acc + dec));
    }
    accTime_ = speed_ / acc_;
    decTime_ = speed_ / dec_;
    constTime_ =
        std::max(0.0, (travel_ - speed_ * speed_ / (2 * acc_) - speed_ * speed_ / (2 * dec_)) / speed_);
}

double WheelSpinNew::Step(double dt) {
    if (!running_) {
        return 0;
    }
    if (!std::isfinite(dt) || dt < 0) {
        dt = 0;
    }
    if (t_ >= TotalTime()) {
        // The stop: whatever rounding left is covered now, and the wheel rests.
        running_ = false;
        v_ = 0;
        const double rest = travel_ - travelled_;
        travelled_ = travel_;
        return std::max(rest, 0.0);
    }
    const double next = t_ + dt;
    double v = v_;
    double step = 0;
    if (next <= accTime_) {
        v = std::min(v_ + acc_ * dt, speed_);
        step = dt * (v_ + v) / 2;
    } else if (t_ >= accTime_ + constTime_) {
        // The wheel slows to rest and never turns back.
        v = std::max(v_ - dec_ * dt, 0.0);
        step = dt * (v_ + v) / 2;
    } else {
        v = speed_;
        step = cruiseStep(dt, next);
        if (next > accTime_ + constTime_) {
            const double e = next - accTime_ - constTime_;
            v = std::max(speed_ - dec_ * e, 0.0);
        }
    }
    step = std::clamp(step, 0.0, travel_ - travelled_);
    travelled_ += step;
    v_ = v;
    t_ = next;
    return step;
}

// A cruising frame, cut at either phase edge it crosses: the part before the end of the
// speed-up ran below the cruise speed, the part after the start of the slow-down too.
double WheelSpinNew::cruiseStep(double dt, double next) {
    double step = dt * speed_;
    if (v_ < speed_ && t_ < accTime_) {
        step -= 0.5 * (accTime_ - t_) * (speed_ - v_);
    }
    const double decStart = accTime_ + constTime_;
    if (next > decStart) {
        const double e = std::min(next - decStart, decTime_);
        step -= 0.5 * e * (dec_ * e);
    }
    return step;
}
