/*
 * Yields a random camera offset per call that fades out over ShakeLength; Shake starts it afresh.
 */
#include "game/run/CameraShakeControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CameraShakeControllerNew);

void CameraShakeControllerNew::Shake() {
    AnimationTime = 0;
    diff = glm::vec3(0);
}

glm::vec3 CameraShakeControllerNew::UpdateShakeController() {
    const float dt = engine::Time::deltaTime();
    diff += insideUnitSphere() * ShakeIntensity;
    // diff adds up over the calls, while the factor falls to 0 and ends the shake.
    const glm::vec3 offset = diff * (1 - AnimationTime) * dt;
    // A length of 0 or less ends it after one call.
    AnimationTime = std::min(AnimationTime + (ShakeLength > 0 ? dt / ShakeLength : 1.0f), 1.0f);
    return offset;
}

glm::vec3 CameraShakeControllerNew::insideUnitSphere() {
    if (!random_) {
        random_ = std::make_unique<engine::SeededRandom>(randomSeed);
    }
    for (;;) {
        const glm::vec3 p(static_cast<float>(random_->nextDouble() * 2 - 1),
                          static_cast<float>(random_->nextDouble() * 2 - 1),
                          static_cast<float>(random_->nextDouble() * 2 - 1));
        // Points in the cube's corners are drawn again, which keeps the spread even in all
        // directions.
        if (glm::dot(p, p) <= 1) {
            return p;
        }
    }
}
