#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

// One colour flash of the run camera: fade to the colour, hold it, fade back (seconds).
class FadeDataNew {
public:
    engine::Color color{1, 1, 1, 1};
    float fadeInDuration = 0.3f;
    float onDuration = 0.3f;
    float fadeOutDuration = 0.3f;

    void fields(engine::FieldVisitor& v) {
        v("color", color);
        v("fadeInDuration", fadeInDuration);
        v("onDuration", onDuration);
        v("fadeOutDuration", fadeOutDuration);
    }
};
