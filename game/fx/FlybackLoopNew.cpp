/*
 * Plays the flypack clip and dips the background loop through that loop's own fader, run as a
 * routine of this component.
 */
#include "game/fx/FlybackLoopNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/fx/IngameLoopNew.h"

ENGINE_REGISTER_COMPONENT(FlybackLoopNew);

void FlybackLoopNew::fields(engine::FieldVisitor& v) {
    fieldsOfClip(v);
    v("flypackVolume", flypackVolume);
    v("fadeUpTime", fadeUpTime);
    v("pauseTime", pauseTime);
}

void FlybackLoopNew::Play() {
    playSource();
    if (IngameLoopNew* loop = ingame()) {
        // Changed before the fader starts, because the fader rises to this value: 0.3 becomes
        // 0.15.
        loop->ingameMusicVolume *= 0.5f;
        startRoutine(loop->MusicFader(fadeUpTime, pauseTime));
    }
}

void FlybackLoopNew::Stop() {
    LoopSoundNew::Stop();
    if (IngameLoopNew* loop = ingame()) {
        loop->ingameMusicVolume *= 2;
        startRoutine(loop->MusicFader(fadeUpTime));
    }
}
