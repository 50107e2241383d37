#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/track/RandomizerNew.h"

#include <array>

// Takes the child that the hold table names for the 3000-unit block it lies in, so
// every hold randomizer of one block of a run makes the same choice.
class RandomizerHoldNew : public RandomizerNew {
    ENGINE_COMPONENT(RandomizerHoldNew)
    std::vector<engine::Ref<engine::GameObject>> children;

    inline static int startIndex = 0;
    static constexpr std::array<int, 21> randomIndices = {0, 1, 2, 3, 0, 4, 5, 1, 0, 2, 4,
                                                          1, 3, 2, 0, 5, 1, 0, 3, 1, 3};
    static constexpr float distance = 3000;

    void fields(engine::FieldVisitor& v) override { v("children", children); }
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;

    // A new start index for a run or a city.
    static void Initialize();
    static int IndexFor(float z);
};
