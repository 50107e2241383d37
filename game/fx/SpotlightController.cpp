#include "game/fx/SpotlightController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(SpotlightController);

void SpotlightController::start() {
    rotationSpeed = kSpeed;
    const glm::vec3 e = transform().eulerAngles();
    oriX = e.x;
    oriY = e.y;
}

void SpotlightController::update() {
    // Kept within one turn, so a long-open menu does not lose precision.
    anger = std::fmod(anger + kSpeed * engine::Time::deltaTime(), 360.0f);
    transform().setEulerAngles(glm::vec3(oriX, oriY, anger));
}
