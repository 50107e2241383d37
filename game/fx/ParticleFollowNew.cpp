/*
 * Each late update puts the object at its target's y and z and eases x towards the target's,
 * carrying the damping velocity over between frames. The object switches itself off on waking, so
 * other code has to activate it.
 */
#include "game/fx/ParticleFollowNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui_framework/SmoothDampFloatNew.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(ParticleFollowNew);

void ParticleFollowNew::fields(engine::FieldVisitor& v) {
    v("Target", Target);
    v("TweenTime", TweenTime);
}

void ParticleFollowNew::awake() {
    gameObject().setActive(false);
}

void ParticleFollowNew::lateUpdate() {
    if (!Target) {
        return;
    }
    const glm::vec3 here = transform().position();
    const glm::vec3 target = Target->transform().position();
    float x =
        SmoothDampFloatNew::Smooth(here.x, target.x, tweenVelocity, TweenTime, engine::Time::deltaTime());
    // A NaN would otherwise stay in the position and the velocity and spoil later frames. Instead
    // x holds still and the damping starts again from rest.
    if (std::isnan(x)) {
        x = here.x;
        tweenVelocity = 0;
    }
    transform().setPosition({x, target.y, target.z});
}
