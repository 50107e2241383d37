#include "game/track/ActivePropNew.h"

void ActivePropNew::LeftTime(float value) {
    _leftTime = value;
    if (onLeftTimeChange) {
        // Copy first: the callback may replace itself while it runs.
        auto callback = onLeftTimeChange;
        callback(value);
    }
    if (_leftTime <= 0) {
        onLeftTimeChange = nullptr;
    }
}
