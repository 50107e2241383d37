/*
 * Maps a z position to an entry of a fixed table, shifted by a start index that all instances
 * share, and keeps only the child with that number.
 */
#include "game/track/RandomizerHoldNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(RandomizerHoldNew);

void RandomizerHoldNew::Initialize() {
    // Gives 0 to 20. The shift is doubled later, and as 21 is odd, each start still yields a
    // different offset.
    startIndex = engine::Random::range(0, 21);
}

int RandomizerHoldNew::IndexFor(float z) {
    // The laid track never lies behind z 0; a stray negative z counts as block 0.
    double block = std::floor(std::max(0.0f, z) / distance);
    // The cap keeps the conversion to an integer in range for a huge z.
    auto b = static_cast<long long>(std::min(block, 1e15));
    // For z = 7000 and startIndex 4, block 2 gives slot (2 + 8) % 21 = 10, whose entry is child 4.
    long long slot = (b + 2LL * startIndex) % static_cast<long long>(randomIndices.size());
    return randomIndices[static_cast<std::size_t>(slot)];
}

void RandomizerHoldNew::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    int chosen = IndexFor(transform().position().z);
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* child = children[i].get();
        if (!child) {
            continue;
        }
        // The table names children 0 to 5; if the chosen number has no child, nothing is added and
        // the others are switched off.
        if (static_cast<int>(i) == chosen) {
            objects.push_back(child);
        } else {
            child->setActive(false);
        }
    }
}
