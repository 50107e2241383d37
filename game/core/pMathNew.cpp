#include "game/core/pMathNew.h"

#include <algorithm>
#include <cmath>

float pMathNew::Bell(float x) {
    float t = std::clamp(1 - 2 * std::fabs(x - 0.5f), 0.0f, 1.0f);
    return 3 * t * t - 2 * t * t * t;
}

float pMathNew::Lerp(float xFrom, float xTo, float x, float yFrom, float yTo) {
    float span = xTo - xFrom;
    // A zero-width input range would divide by zero; treat it as a step at xFrom.
    float a = span != 0 ? std::clamp((x - xFrom) / span, 0.0f, 1.0f) : (x >= xFrom ? 1.0f : 0.0f);
    return yFrom + (yTo - yFrom) * a;
}

float pMathNew::Square(float x) {
    return x - std::floor(x) >= 0.5f ? 1.0f : 0.0f;
}
