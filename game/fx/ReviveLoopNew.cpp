/*
 * Gives the inherited fade timings their own starting values and exposes them under field names
 * specific to this sound.
 */
#include "game/fx/ReviveLoopNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ReviveLoopNew);

ReviveLoopNew::ReviveLoopNew() {
    // Base class members cannot be set in this constructor's initialiser list, so they are
    // assigned here.
    fadeUpTime = 2;
    pauseTime = 1;
}

void ReviveLoopNew::fields(engine::FieldVisitor& v) {
    fieldsOfClip(v);
    v("reviveVolume", reviveVolume);
    v("reviveFadeUpTime", fadeUpTime);
    v("revivePauseTime", pauseTime);
}
