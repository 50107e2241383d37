/*
 * Draws one index over the direct children, queues that child for the walk and deactivates its
 * siblings.
 */
#include "game/track/RandomizerOneNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

ENGINE_REGISTER_COMPONENT(RandomizerOneNew);

void RandomizerOneNew::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    auto& children = gameObject().children();
    // With no children the draw range is empty: nothing is chosen.
    int chosen = children.empty() ? -1 : engine::Random::range(0, static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (static_cast<int>(i) == chosen) {
            // The chosen child is just queued; this method does not activate it.
            objects.push_back(children[i].get());
        } else {
            children[i]->setActive(false);
        }
    }
}
