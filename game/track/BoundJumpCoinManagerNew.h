#pragma once

#include "engine/core/Component.h"

#include <vector>

class BoundJumpCoinsNew;

// The bound-jump arcs of the laid pieces; the flypack takes their coins when it starts.
class BoundJumpCoinManagerNew : public engine::Component {
    ENGINE_COMPONENT(BoundJumpCoinManagerNew)
    std::vector<engine::Ref<BoundJumpCoinsNew>> topLevelPlaced;

    static BoundJumpCoinManagerNew& Instance();
    void Add(BoundJumpCoinsNew& arc) { topLevelPlaced.emplace_back(&arc); }
    void Remove(BoundJumpCoinsNew& arc);
    void ClearTopLevelLines();
    void Reset() { topLevelPlaced.clear(); }
};
