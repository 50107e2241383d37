/*
 * Wobble rewinds a clock, and each UpdateWobbleController samples both curves at that clock before
 * advancing it, stopping at 1.
 */
#include "game/run/CameraWobbleControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CameraWobbleControllerNew);

void CameraWobbleControllerNew::Wobble() {
    AnimationTime = 0;
}

glm::vec3 CameraWobbleControllerNew::UpdateWobbleController() {
    const float dt = engine::Time::deltaTime();
    const float t = AnimationTime;
    const glm::vec3 angles(-WobbleX_AC.evaluate(t) * WobbleIntensity,
                           WobbleY_AC.evaluate(t) * WobbleIntensity, 0);
    // With WobbleLength 0.5 a 0.02 s frame adds 0.04; zero length jumps to 1.
    AnimationTime = std::min(AnimationTime + (WobbleLength > 0 ? dt / WobbleLength : 1.0f), 1.0f);
    return angles;
}
