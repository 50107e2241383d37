#pragma once

// Small single-precision helpers for movement shaping.
class pMathNew {
public:
    // 0 at x <= 0 and x >= 1, 1 at x = 0.5, smooth in between.
    static float Bell(float x);
    // Maps x from [xFrom, xTo] to [yFrom, yTo], clamped.
    static float Lerp(float xFrom, float xTo, float x, float yFrom, float yTo);
    // 1 when the fractional part of x is at least 0.5, else 0.
    static float Square(float x);
};
