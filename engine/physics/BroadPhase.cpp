#include "engine/physics/BroadPhase.h"

#include "engine/physics/Collider.h"

namespace engine {

namespace {
BroadPhase::Entry entryOf(Collider& c) {
    ColliderBounds b = c.bounds();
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

// False when the collider moved between the short and the long list.
bool BroadPhase::reposition(Collider& collider) {
    for (auto* list : {&short_, &long_}) {
        auto it =
            std::find_if(list->begin(), list->end(), [&](const Entry& e) { return e.collider == &collider; });
        if (it == list->end()) {
            continue;
        }
        Entry e = entryOf(collider);
        if (isLong(e) != (list == &long_)) {
            return false;
        }
        *it = e;
        if (list == &short_) {
            std::size_t i = static_cast<std::size_t>(it - short_.begin());
            while (i > 0 && short_[i - 1].minZ > short_[i].minZ) {
                std::swap(short_[i - 1], short_[i]);
                --i;
            }
            while (i + 1 < short_.size() && short_[i + 1].minZ < short_[i].minZ) {
                std::swap(short_[i + 1], short_[i]);
                ++i;
            }
        }
        return true;
    }
    return false;
}

void BroadPhase::update(const std::vector<Collider*>& colliders, const std::vector<Collider*>& changed) {
    if (!dirty_) {
        for (Collider* c : changed) {
            if (!reposition(*c)) {
                dirty_ = true;
                break;
            }
        }
    }
    if (dirty_) {
        rebuild(colliders);
    }
}

} // namespace engine
