#pragma once

// One turn of the lucky wheel: it speeds up to its cruise speed, cruises, and slows to a
// stop after exactly the travel asked for. Stepped once a frame with that frame's time;
// the last step lands on the travel itself, so frame-time rounding never moves the wheel
// off the drawn segment.
class WheelSpinNew {
public:
    // travel in degrees (>= 0), speed in degrees per second, acc and dec in degrees per
    // second squared. A travel too short for the full ramps lowers the top speed so that
    // the two ramps meet; unusable settings (zero or negative rates) land at once.
    void Start(double travel, double speed, double acc, double dec);
    // The distance covered in this frame (never negative).
    double Step(double dt);

    bool Running() const { return running_; }
    // The speed at the end of the last step, degrees per second.
    double Speed() const { return v_; }
    double TopSpeed() const { return speed_; }
    double AccTime() const { return accTime_; }
    double ConstTime() const { return constTime_; }
    double DecTime() const { return decTime_; }
    double TotalTime() const { return accTime_ + constTime_ + decTime_; }
    double Travelled() const { return travelled_; }

private:
    double cruiseStep(double dt, double next);

    double travel_ = 0;
    double speed_ = 0;
    double acc_ = 0;
    double dec_ = 0;
    double accTime_ = 0;
    double constTime_ = 0;
    double decTime_ = 0;
    double t_ = 0;
    double v_ = 0;
    double travelled_ = 0;
    bool running_ = false;
};
