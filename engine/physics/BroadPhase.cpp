#include "engine/physics/BroadPhase.h"

#include "engine/physics/Collider.h"

namespace engine {

namespace {
BroadPhase::Entry entryOf(Collider& c) {
    Bounds b = c.bounds();
    return {b.min.z, b.max.z, &c};
}
bool isLong(const BroadPhase::Entry& e) {
    return !(e.maxZ - e.minZ <= BroadPhase::kLong);
}
} // namespace

void BroadPhase::rebuild(const std::vector<Collider*>& colliders) {
    short_.clear();
    long_.clear();
    for (Collider* c : colliders) {
        Entry e = entryOf(*c);
        (isLong(e) ? long_ : short_).push_back(e);
    }
    std::sort(short_.begin(), short_.end(), [](const Entry& a, const Entry& b) { return a.minZ < b.minZ; });
    dirty_ = false;
}

void BroadPhase::update(const std::vector<Collider*>& colliders, bool moved) {
    if (dirty_) {
        rebuild(colliders);
        return;
    }
    if (!moved) {
        return;
    }
    for (auto* list : {&short_, &long_}) {
        for (Entry& e : *list) {
            e = entryOf(*e.collider);
            if (isLong(e) != (list == &long_)) {
                rebuild(colliders);
                return;
            }
        }
    }
    for (std::size_t i = 1; i < short_.size(); ++i) {
        Entry e = short_[i];
        std::size_t j = i;
        while (j > 0 && short_[j - 1].minZ > e.minZ) {
            short_[j] = short_[j - 1];
            --j;
        }
        short_[j] = e;
    }
}

} // namespace engine
