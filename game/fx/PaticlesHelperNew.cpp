/*
 * Gathers the particle systems beneath the object on waking, and plays or stops them together. The
 * playing flag records the last request, not whether particles are still visible.
 */
#include "game/fx/PaticlesHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(PaticlesHelperNew);

void PaticlesHelperNew::awake() {
    particles.clear();
    for (auto* ps : gameObject().getComponentsInChildren<engine::ParticleSystem>(false)) {
        particles.emplace_back(ps);
    }
}

void PaticlesHelperNew::Play() {
    playing_ = true;
    for (auto& ps : particles) {
        // A reference may have become empty since the list was made, so it is checked before use.
        if (ps) {
            ps->play();
        }
    }
}

void PaticlesHelperNew::Stop() {
    for (auto& ps : particles) {
        if (ps) {
            ps->stop();
        }
    }
    playing_ = false;
}
