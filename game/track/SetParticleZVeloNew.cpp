/*
 * Each frame resets the effect's rotation to identity and derives the particles' start speed from
 * the run's current speed. A component without a particle system destroys itself at awake.
 */
#include "game/track/SetParticleZVeloNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/run/GameNew.h"

ENGINE_REGISTER_COMPONENT(SetParticleZVeloNew);

void SetParticleZVeloNew::awake() {
    _particleSystem = getComponent<engine::ParticleSystem>();
    if (!_particleSystem) {
        setEnabled(false);
        engine::Engine::current().destroy(*this);
    }
}

void SetParticleZVeloNew::update() {
    if (!_particleSystem) {
        return;
    }
    transform().setRotation(glm::quat(1, 0, 0, 0));
    // Without a game the start speed is 0.
    _particleSystem->startSpeed =
        (GameNew::Instance() ? GameNew::Instance()->currentSpeed : 0.0f) * _speedMultiplier;
}
