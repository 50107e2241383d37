/*
 * Steers live particles towards Target, frame by frame. OnBeforePlay() starts attract(), which
 * waits out the delay, then reads the particles into the buffer sized by InitiateEffect(), changes
 * them and writes them back until none remain.
 */
#include "game/fx/TailingAttractionEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(TailingAttractionEffect);

void TailingAttractionEffect::fields(engine::FieldVisitor& v) {
    EffectBase::fields(v);
    v("attractionForce", attractionForce);
    v("delayAttractionTime", delayAttractionTime);
}

void TailingAttractionEffect::InitiateEffect() {
    effectType = EffectType::TailingAttraction;
    if (Particle) {
        particles.resize(static_cast<std::size_t>(std::max(0, Particle->maxParticles)));
    }
}

void TailingAttractionEffect::OnBeforePlay(glm::vec3, glm::vec3) {
    startRoutine(attract());
}

engine::Routine TailingAttractionEffect::attract() {
    co_await engine::seconds(delayAttractionTime);
    for (;;) {
        if (!Particle) {
            co_return;
        }
        const int count = Particle->getParticles(particles);
        // The effect has run out, so the routine ends instead of polling on.
        if (count == 0) {
            Particle->clear();
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        for (int i = 0; i < count; ++i) {
            auto& p = particles[static_cast<std::size_t>(i)];
            const glm::vec3 toTarget = Target - p.position;
            const float distance = glm::length(toTarget);
            // A particle already on the target gets no direction, which avoids dividing by zero.
            const glm::vec3 d = distance <= 0.00001f ? glm::vec3(0) : toTarget / distance;
            // Depth is left out, so closeness is judged in the x-y plane alone.
            const float r = glm::length(glm::vec2(toTarget.x, toTarget.y));
            if (r > 0.05f) {
                // Closes a share of 2 * dt of the gap to the wanted velocity: 1/30 at 60 frames a
                // second, all of it from 0.5 s up.
                p.velocity += (d * attractionForce - p.velocity) * std::clamp(2 * dt, 0.0f, 1.0f);
            } else {
                // Close across the screen: keep the speed, head straight in.
                p.velocity = d * glm::length(p.velocity);
            }
            if (r < 0.025f) {
                p.remainingLifetime = 0;
            }
        }
        Particle->setParticles(particles, count);
        co_await engine::nextFrame();
    }
}
