/*
 * Exposes the hum's volume and pitch limits, and starts its source at a random pitch between them.
 */
#include "game/fx/MagnetLoopNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"

ENGINE_REGISTER_COMPONENT(MagnetLoopNew);

void MagnetLoopNew::fields(engine::FieldVisitor& v) {
    fieldsOfClip(v);
    v("magnetVolume", magnetVolume);
    v("magnetMinPitch", magnetMinPitch);
    v("magnetMaxPitch", magnetMaxPitch);
}

// Does not call the base Play, which is what leaves out the background fade.
void MagnetLoopNew::Play() {
    if (source) {
        source->pitch = engine::Random::range(magnetMinPitch, magnetMaxPitch);
    }
    playSource();
}
