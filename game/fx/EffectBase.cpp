/*
 * Carries a particle effect from its start to its finish callback, with hooks for subclasses along
 * the way. InitEffect has to come before the first play, because it asks the particle system to
 * report its stop; that report arrives through onMessage.
 */
#include "game/fx/EffectBase.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(EffectBase);

void EffectBase::fields(engine::FieldVisitor& v) {
    v("Particle", Particle);
    v("EffectType", effectType);
}

bool EffectBase::onMessage(std::string_view method, const std::any&) {
    if (method == "OnParticleSystemStopped") {
        OnParticleSystemStopped();
        return true;
    }
    return false;
}

void EffectBase::InitEffect() {
    // A system assigned through the fields takes precedence over one on this object.
    if (!Particle) {
        Particle = engine::Ref<engine::ParticleSystem>(getComponent<engine::ParticleSystem>());
    }
    if (Particle) {
        Particle->setStopAction(engine::StopAction::Callback);
    }
    InitiateEffect();
}

void EffectBase::PlayEffect(glm::vec3 start, glm::vec3 end, std::function<void()> onFinish) {
    transform().setPosition(start);
    Target = end;
    OnFinish = std::move(onFinish);
    // Runs before play, with Target already set, so a subclass can emit and shape its own burst.
    OnBeforePlay(start, end);
    if (Particle) {
        Particle->play();
    }
}

void EffectBase::OnParticleSystemStopped() {
    OnBeforeFinish();
    // Taken out first: the callback may play this effect again with a new one.
    auto finish = std::move(OnFinish);
    OnFinish = nullptr;
    if (finish) {
        finish();
    }
}
