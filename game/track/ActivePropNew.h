#pragma once

#include "game/core/PropTypeNew.h"

#include <functional>

// One timed power-up of a run: its kind, start, length and time left. The in-run display
// follows the time left through the change callback until the time has run out.
class ActivePropNew {
public:
    PropTypeNew PropType = PropTypeNew::_notset;
    float ActivatedTime = 0;
    std::function<void(float)> onLeftTimeChange;
    float Duration = 0;

    float LeftTime() const { return _leftTime; }
    void LeftTime(float value);

private:
    float _leftTime = 0;
};
