/*
 * Swings two child objects about z at constant speed between two limits. awake stores each bar's
 * resting angle; update then advances a separate offset and direction per bar through swing. The
 * opposite starting directions keep the two offsets mirrored.
 */
#include "game/fx/HighLightController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(HighLightController);

void HighLightController::fields(engine::FieldVisitor& v) {
    v("rotationSpeed", rotationSpeed);
    v("maxRotationAngle", maxRotationAngle);
}

// 350 becomes -10, -190 becomes 170 and -180 becomes 180. A NaN or infinite angle gives 0.
float HighLightController::NormalizeAngle(float degrees) {
    if (!std::isfinite(degrees)) {
        return 0;
    }
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) {
        a -= 360;
    } else if (a <= -180) {
        a += 360;
    }
    return a;
}

void HighLightController::awake() {
    bar1 = engine::Ref<engine::GameObject>(gameObject().child(0));
    bar2 = engine::Ref<engine::GameObject>(gameObject().child(1));
    if (bar1) {
        initialAngle1 = NormalizeAngle(bar1->transform().localEulerAngles().z);
    }
    if (bar2) {
        initialAngle2 = NormalizeAngle(bar2->transform().localEulerAngles().z);
    }
}

void HighLightController::update() {
    const float dt = engine::Time::deltaTime();
    swing(bar1.get(), initialAngle1, currentAngle1, direction1, dt);
    swing(bar2.get(), initialAngle2, currentAngle2, direction2, dt);
}

void HighLightController::swing(engine::GameObject* bar, float initial, float& current, float& direction,
                                float dt) const {
    current += rotationSpeed * direction * dt;
    if (std::abs(current) >= maxRotationAngle) {
        direction = -direction;
        // The clamp is needed after a long frame: an offset left beyond the limit could still be
        // outside after a shorter step back, and would flip direction again. At speed 10 and limit
        // 10, a full side-to-side swing takes two seconds.
        current = std::clamp(current, -maxRotationAngle, maxRotationAngle);
    }
    if (bar) {
        glm::vec3 e = bar->transform().localEulerAngles();
        e.z = initial + current;
        bar->transform().setLocalEulerAngles(e);
    }
}
