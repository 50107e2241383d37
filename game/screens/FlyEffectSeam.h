#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

// Stands in for the effects subsystem's straight-line reward flight until that subsystem
// builds it; the real flight replaces this class and every use of it. It carries its
// particle systems from one interface point to another in frame time, so it stands still
// while the game is paused.
class FlyEffectSeam : public engine::Component {
    ENGINE_COMPONENT(FlyEffectSeam)

    void fields(engine::FieldVisitor& v) override;

    void Flying(glm::vec2 from, glm::vec2 to, float seconds, std::function<void()> action);
    void Fly();
    void End();

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    glm::vec2 start{0};
    glm::vec2 end{0};
    float duration = 1;

private:
    engine::Routine flight(std::function<void()> action);
};
