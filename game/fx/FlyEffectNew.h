#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

// Moves a bundle of particle systems and trails in a straight line between two points of
// the interface, on game time, then calls back.
class FlyEffectNew : public engine::Component {
    ENGINE_COMPONENT(FlyEffectNew)

    void fields(engine::FieldVisitor& v) override;
    // Before the first flight (the field `start` takes the name of the start step).
    void awake() override;

    void Flying(glm::vec2 from, glm::vec2 to, float seconds, std::function<void()> action);
    // Plays the systems and shows the trails; End stops and hides them.
    void Fly();
    void End();

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    // Each trail is an object of its own, shown only while the bundle flies.
    std::vector<engine::Ref<engine::GameObject>> trailRenderers;
    glm::vec2 start{0};
    glm::vec2 end{0};
    float duration = 1;

private:
    engine::Routine flight(std::function<void()> action);
    void showTrails(bool shown);
    void place(glm::vec2 at);
};
