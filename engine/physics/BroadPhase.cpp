#include "engine/physics/BroadPhase.h"

#include "engine/physics/Collider.h"

namespace engine {

namespace {
BroadPhase::Entry entryOf(Collider& c) {
    ColliderBounds b = c.bounds();
    return {b.min.z, b.max.z, &c, b};
}
bool isLong(const BroadPhase::Entry& e) {
    return !(e.maxZ - e.minZ <= BroadPhase::kLong);
}
} // namespace

// Finds the collider's entry: where it was last placed, else by a walk over the lists,
// which a collider moving every frame takes once after each rebuild.
bool BroadPhase::locate(Collider& c) {
    auto at = [&c](const std::vector<Entry>& list, std::size_t i) {
        return i < list.size() && list[i].collider == &c;
    };
    if (at(c.broadLong_ ? long_ : short_, c.broadIndex_)) {
        return true;
    }
    for (auto* list : {&short_, &long_}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const Entry& e) { return e.collider == &c; });
        if (it != list->end()) {
            c.broadIndex_ = static_cast<std::size_t>(it - list->begin());
            c.broadLong_ = list == &long_;
            return true;
        }
    }
    return false;
}

void BroadPhase::rebuild(const std::vector<Collider*>& colliders, const std::vector<Geometry::Aabb>& bounds) {
    short_.clear();
    long_.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Geometry::Aabb& b = bounds[i];
        Entry e{b.min.z, b.max.z, colliders[i], b};
        (isLong(e) ? long_ : short_).push_back(e);
    }
    std::sort(short_.begin(), short_.end(), [](const Entry& a, const Entry& b) { return a.minZ < b.minZ; });
    longZ_.clear();
    for (const Entry& e : long_) {
        longZ_.push_back({e.minZ, e.maxZ});
    }
    dirty_ = false;
}

// False when the collider moved between the short and the long list.
bool BroadPhase::reposition(Collider& collider) {
    if (!locate(collider)) {
        return false;
    }
    std::vector<Entry>& list = collider.broadLong_ ? long_ : short_;
    std::size_t i = collider.broadIndex_;
    Entry e = entryOf(collider);
    if (isLong(e) != (&list == &long_)) {
        return false;
    }
    list[i] = e;
    if (&list == &long_) {
        longZ_[i] = {e.minZ, e.maxZ};
        return true;
    }
    // The neighbours passed are not told their new places: most never move, and one that
    // does finds itself again.
    while (i > 0 && short_[i - 1].minZ > short_[i].minZ) {
        std::swap(short_[i - 1], short_[i]);
        --i;
    }
    while (i + 1 < short_.size() && short_[i + 1].minZ < short_[i].minZ) {
        std::swap(short_[i + 1], short_[i]);
        ++i;
    }
    collider.broadIndex_ = i;
    return true;
}

void BroadPhase::update(const std::vector<Collider*>& colliders, const std::vector<Geometry::Aabb>& bounds,
                        const std::vector<Collider*>& changed) {
    if (!dirty_) {
        for (Collider* c : changed) {
            if (!reposition(*c)) {
                dirty_ = true;
                break;
            }
        }
    }
    if (dirty_) {
        rebuild(colliders, bounds);
    }
}

} // namespace engine
