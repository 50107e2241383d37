#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <functional>
#include <glm/glm.hpp>

// The kinds of pooled reward effect.
enum class EffectType { CoinBoomFly = 0, TailingAttraction = 1, BoomStar = 2 };

// A pooled particle effect played from a start point toward an end point; it is idle
// exactly while its particle system is not playing, and calls back once when it stops.
class EffectBase : public engine::Component {
    ENGINE_COMPONENT(EffectBase)

    void fields(engine::FieldVisitor& v) override;
    bool onMessage(std::string_view method, const std::any& argument) override;

    void InitEffect();
    void PlayEffect(glm::vec3 start, glm::vec3 end, std::function<void()> onFinish);
    void OnParticleSystemStopped();
    // Busy from play until the last particle is gone (emission may end sooner).
    bool IsPlaying() const { return Particle && Particle->isAlive(); }

    virtual void InitiateEffect() {}
    virtual void OnBeforePlay(glm::vec3 /*start*/, glm::vec3 /*end*/) {}
    virtual void OnBeforeFinish() {}

    engine::Ref<engine::ParticleSystem> Particle;
    EffectType effectType = EffectType::BoomStar;
    std::function<void()> OnFinish;
    glm::vec3 Target{0};
};
