/*
 * Writes the remaining seconds as a whole number into a label.
 */
#include "game/screens/SaveMeAnimateClockNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <string>

ENGINE_REGISTER_COMPONENT(SaveMeAnimateClockNew);

void SaveMeAnimateClockNew::fields(engine::FieldVisitor& v) {
    v("timeLabel", timeLabel);
}

void SaveMeAnimateClockNew::SetPercent(float /*amount*/, float timeLeft) {
    if (!timeLabel || !std::isfinite(timeLeft)) {
        return;
    }
    // 2.5 shows as 2 and 3.5 as 4. The clamp keeps the cast within int, where a larger float would
    // be undefined.
    const float seconds = std::clamp(std::nearbyint(timeLeft), -1.0e6f, 1.0e6f);
    timeLabel->setText(std::to_string(static_cast<int>(seconds)));
}
