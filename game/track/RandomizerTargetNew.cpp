/*
 * Draws one index over the target list, queues that target and deactivates the rest.
 */
#include "game/track/RandomizerTargetNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

ENGINE_REGISTER_COMPONENT(RandomizerTargetNew);

void RandomizerTargetNew::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    int chosen = Targets.empty() ? -1 : engine::Random::range(0, static_cast<int>(Targets.size()));
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        auto* target = Targets[i].get();
        // An empty reference keeps its index in the draw, so if it is chosen, nothing is queued.
        if (!target) {
            continue;
        }
        if (static_cast<int>(i) == chosen) {
            objects.push_back(target);
        } else {
            target->setActive(false);
        }
    }
}
