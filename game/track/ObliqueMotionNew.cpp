/*
 * Solves 4t(1 - t) = h for t, before and after the apex: h = 0.75 gives 0.25 and 0.75.
 */
#include "game/track/ObliqueMotionNew.h"

#include <algorithm>
#include <cmath>

float ObliqueMotionNew::CalcTB(float h) {
    return 0.5f - 0.5f * std::sqrt(1.0f - std::min(h, 1.0f));
}

float ObliqueMotionNew::CalcTA(float h) {
    return 0.5f + 0.5f * std::sqrt(1.0f - std::min(h, 1.0f));
}
