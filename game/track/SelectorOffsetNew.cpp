/*
 * Packs the allowed x offsets to the front of an array and draws one of them.
 */
#include "game/track/SelectorOffsetNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

ENGINE_REGISTER_COMPONENT(SelectorOffsetNew);

void SelectorOffsetNew::ChooseRandomOffset() {
    float offsets[3];
    int n = 0;
    if (randomOffsets.left) {
        offsets[n++] = -20;
    }
    if (randomOffsets.mid) {
        offsets[n++] = 0;
    }
    if (randomOffsets.right) {
        offsets[n++] = 20;
    }
    if (n == 0) {
        return;
    }
    auto& t = transform();
    glm::vec3 p = t.localPosition();
    // With left and right allowed, n is 2 and x becomes -20 or 20; y and z stay.
    t.setLocalPosition({offsets[engine::Random::range(0, n)], p.y, p.z});
}
