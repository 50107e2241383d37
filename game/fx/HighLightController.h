#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Two light bars (its first two children) swinging to and fro in opposite directions.
class HighLightController : public engine::Component {
    ENGINE_COMPONENT(HighLightController)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;

    // The angle brought into (-180, 180].
    static float NormalizeAngle(float degrees);

    engine::Ref<engine::GameObject> bar1, bar2;
    float rotationSpeed = 10;
    float maxRotationAngle = 10;
    float initialAngle1 = 0, initialAngle2 = 0;
    float currentAngle1 = 0, currentAngle2 = 0;
    float direction1 = 1, direction2 = -1;

private:
    void swing(engine::GameObject* bar, float initial, float& current, float& direction, float dt) const;
};
