/*
 * Starts the particle system on the "PlayParticleSystem" message, which counts as handled even
 * with no system set; other messages return false.
 */
#include "game/run/AnimationEventDriverNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(AnimationEventDriverNew);

bool AnimationEventDriverNew::onMessage(std::string_view method, const std::any& /*argument*/) {
    if (method != "PlayParticleSystem") {
        return false;
    }
    if (ps) {
        ps->play();
    }
    return true;
}
