/*
 * Steps each of the three components on its own, with its own velocity; a component whose result
 * is not a number keeps its old value.
 */
#include "game/ui_framework/SmoothDampVector3New.h"

#include "engine/core/Time.h"
#include "game/ui_framework/SmoothDampFloatNew.h"

#include <cmath>

void SmoothDampVector3New::Update() {
    Update(engine::Time::deltaTime());
}

void SmoothDampVector3New::Update(float dt) {
    for (int i = 0; i < 3; ++i) {
        float v = SmoothDampFloatNew::Smooth(value[i], target[i], velocity[i], smoothTime, dt);
        if (!std::isnan(v)) {
            value[i] = v;
        }
    }
}
