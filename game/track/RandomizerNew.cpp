/*
 * Blanks a randomizer's group by deactivating its direct children in turn.
 */
#include "game/track/RandomizerNew.h"

#include "engine/core/GameObject.h"

void RandomizerNew::InitializeRandomizer() {
    for (auto& child : gameObject().children()) {
        child->setActive(false);
    }
}
