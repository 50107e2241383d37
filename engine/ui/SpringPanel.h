#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// Moves a clipped panel's content towards a local position, keeping what shows in place
// on screen (the clip offset moves the other way), in unscaled time.
class SpringPanel : public Component {
    ENGINE_COMPONENT(SpringPanel)
    void fields(FieldVisitor& v) override {
        v("target", target);
        v("strength", strength);
    }
    void update() override;

    glm::vec3 target{0};
    float strength = 10;
    // Called once each time the panel arrives.
    std::function<void()> onFinished;

    // The object's spring, added when missing, heading for `position`.
    static SpringPanel& begin(GameObject& panelObject, const glm::vec3& position, float strength);
    // Stops the object's spring where it is, when it has one.
    static void stop(GameObject& panelObject);
    // Moves one step of dt seconds; returns true on arrival.
    bool advance(float dt);
};

} // namespace engine
