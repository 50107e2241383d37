/*
 * Allows asking until hasGotInitValue is set; Request starts a wait that ends with Respond, Reset
 * or a deadline in real time.
 */
#include "game/core/SynchroniseRuleNew.h"

#include "engine/core/Time.h"

bool SynchroniseRuleNew::Check() const {
    if (hasGotInitValue) {
        return false;
    }
    if (!_waitingForRespond) {
        return true;
    }
    // Strictly later: a request at 10 with interval 5 may be repeated only after 15.
    return engine::Time::realtimeSinceStartup() > _time;
}

void SynchroniseRuleNew::Request() {
    _waitingForRespond = true;
    _time = engine::Time::realtimeSinceStartup() + _interval;
}

void SynchroniseRuleNew::Reset() {
    hasGotInitValue = false;
    _waitingForRespond = false;
    _time = -1;
}
