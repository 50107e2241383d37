/*
 * Adds up the movement of a drag until it is long enough to have a direction, then reports that
 * direction through onHandleDir. onDragStart arms the detection and clears the sum, and later
 * deltas are ignored once a direction has been found.
 */
#include "game/ui_framework/UIDragNew.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

ENGINE_REGISTER_COMPONENT(UIDragNew);

void UIDragNew::onDragStart() {
    mDragStart = true;
    mMovemont = {0, 0};
}

void UIDragNew::onDrag(glm::vec2 delta) {
    if (!mDragStart) {
        return;
    }
    mMovemont += delta;
    const int direction = AnalysisDirction(mMovemont);
    if (direction != kNone) {
        // Disarmed before the handler runs, so the flag is already down if the handler leads back
        // into this object.
        mDragStart = false;
        if (onHandleDir) {
            onHandleDir(direction);
        }
    }
}

int UIDragNew::AnalysisDirction(glm::vec2 movement) const {
    const float length = std::sqrt(movement.x * movement.x + movement.y * movement.y);
    if (length < sensitivity) {
        return kNone;
    }
    const glm::vec2 n = length > 0.00001f ? movement / length : glm::vec2(0);
    // Up, then right, down and left; each later one wins only when strictly greater, so
    // exact diagonals fall to the earlier direction.
    const float up = n.y;
    // For a movement of (30, 40) the length is 50 and n is (0.6, 0.8): up starts as best with 0.8,
    // right's 0.6 doesn't beat it, and the result is 0.
    int best = up > 0 ? 0 : kNone;
    float bestValue = std::max(up, 0.0f);
    const std::pair<int, float> others[] = {{3, n.x}, {1, -n.y}, {2, -n.x}};
    for (const auto& [direction, value] : others) {
        if (value > bestValue) {
            best = direction;
            bestValue = value;
        }
    }
    return best;
}
