#pragma once

#include "game/track/RandomizerNew.h"

// Takes one of its direct children, uniformly.
class RandomizerOneNew : public RandomizerNew {
    ENGINE_COMPONENT(RandomizerOneNew)
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
};
