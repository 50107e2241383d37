/*
 * Sets the inherited fade-up and pause times, and binds them, the clip and the volume to named
 * fields.
 */
#include "game/fx/StartSoundNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(StartSoundNew);

StartSoundNew::StartSoundNew() {
    fadeUpTime = 2;
    pauseTime = 1;
}

void StartSoundNew::fields(engine::FieldVisitor& v) {
    fieldsOfClip(v);
    v("startVolume", startVolume);
    v("startFadeUpTime", fadeUpTime);
    v("startPuseTime", pauseTime);
}
