/*
 * Hands out shape records and takes them back, reusing freed ones before growing the deque, whose
 * growth at the end keeps earlier references valid.
 */
#include "engine/physics/ColliderShapeStore.h"

namespace engine {

ColliderShapeStore& ColliderShapeStore::instance() {
    static ColliderShapeStore store;
    return store;
}

ColliderShapeRecord& ColliderShapeStore::take() {
    if (free_.empty()) {
        return records_.emplace_back();
    }
    ColliderShapeRecord& record = *free_.back();
    free_.pop_back();
    // Clears the previous owner's values.
    record = ColliderShapeRecord{};
    return record;
}

void ColliderShapeStore::give(ColliderShapeRecord& record) {
    free_.push_back(&record);
}

} // namespace engine
