#pragma once

// The unit parabola H(t) = 4t(1 - t) the bound jump and its coin arcs share: apex 1 at
// t = 0.5, and the points where it passes a height on the way up and down.
class ObliqueMotionNew {
public:
    static float CalcHeight(float t) { return 4.0f * t * (1.0f - t); }
    // Heights above the apex have no point on the parabola; they are taken as the apex.
    static float CalcTB(float h);
    static float CalcTA(float h);
};
