#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// Moves an object towards a position with a spring, arriving smoothly.
class SpringPosition : public Component {
    ENGINE_COMPONENT(SpringPosition)
    void fields(FieldVisitor& v) override {
        v("target", target);
        v("strength", strength);
        v("worldSpace", worldSpace);
        v("ignoreTimeScale", ignoreTimeScale);
    }
    void update() override;

    glm::vec3 target{0};
    float strength = 10;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    // Called once each time the object arrives.
    std::function<void()> onFinished;

    static SpringPosition& begin(GameObject& object, const glm::vec3& position, float strength);
};

} // namespace engine
