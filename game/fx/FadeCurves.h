#pragma once

#include <algorithm>

// The ease the music fades follow.
struct FadeCurves {
    // 3t² − 2t³ of t clamped to [0, 1].
    static float smoothstep(float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    }
};
