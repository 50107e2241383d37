#pragma once

// Throttles asking a server for an initial value: one request at a time, and a lost
// request is asked again after the interval.
class SynchroniseRuleNew {
public:
    explicit SynchroniseRuleNew(float interval) : _interval(interval) {}
    bool Check() const;
    void Request();
    void Respond() { _waitingForRespond = false; }
    void Reset();

    bool hasGotInitValue = false;

private:
    float _interval;
    bool _waitingForRespond = false;
    double _time = -1;
};
