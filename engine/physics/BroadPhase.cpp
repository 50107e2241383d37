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

// Tells an entry's collider where the entry now sits, so that a move finds it at once.
void BroadPhase::place(std::vector<Entry>& list, std::size_t index) {
    Collider& c = *list[index].collider;
    c.broadIndex_ = index;
    c.broadLong_ = &list == &long_;
}

void BroadPhase::rebuild(const std::vector<Collider*>& colliders) {
    short_.clear();
    long_.clear();
    for (Collider* c : colliders) {
        Entry e = entryOf(*c);
        (isLong(e) ? long_ : short_).push_back(e);
    }
    std::sort(short_.begin(), short_.end(), [](const Entry& a, const Entry& b) { return a.minZ < b.minZ; });
    longZ_.clear();
    for (const Entry& e : long_) {
        longZ_.push_back({e.minZ, e.maxZ});
    }
    for (auto* list : {&short_, &long_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            place(*list, i);
        }
    }
    dirty_ = false;
}

// False when the collider moved between the short and the long list.
bool BroadPhase::reposition(Collider& collider) {
    std::vector<Entry>& list = collider.broadLong_ ? long_ : short_;
    std::size_t i = collider.broadIndex_;
    if (i >= list.size() || list[i].collider != &collider) {
        return false;
    }
    Entry e = entryOf(collider);
    if (isLong(e) != (&list == &long_)) {
        return false;
    }
    list[i] = e;
    if (&list == &long_) {
        longZ_[i] = {e.minZ, e.maxZ};
    } else {
        while (i > 0 && short_[i - 1].minZ > short_[i].minZ) {
            std::swap(short_[i - 1], short_[i]);
            place(short_, i);
            --i;
        }
        while (i + 1 < short_.size() && short_[i + 1].minZ < short_[i].minZ) {
            std::swap(short_[i + 1], short_[i]);
            place(short_, i);
            ++i;
        }
        place(short_, i);
    }
    return true;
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
