#include "engine/physics/BroadPhase.h"

#include "engine/physics/Collider.h"

#include <limits>

namespace engine {

namespace {
BroadPhase::Entry entryOf(Collider& c) {
    ColliderBounds b = c.bounds();
    return {b.min.z, b.max.z, &c, b};
}
bool isLong(const BroadPhase::Entry& e) {
    return !(e.maxZ - e.minZ <= BroadPhase::kLong);
}
constexpr float kNowhere = std::numeric_limits<float>::quiet_NaN();
} // namespace

// Short entries have finite z ranges, so near z orders them; the id settles ties, so that
// the order does not hang on how the list was reached.
bool BroadPhase::before(const Entry& a, const Entry& b) {
    if (a.minZ != b.minZ) {
        return a.minZ < b.minZ;
    }
    return a.collider->id() < b.collider->id();
}

// Finds the collider's entry, starting where it was last placed: entries shift by the
// few that joined or left before them since, so the search widens from there.
bool BroadPhase::locate(Collider& c) {
    const std::vector<Entry>& list = c.broadLong_ ? long_ : short_;
    const std::size_t n = list.size();
    const std::size_t hint = std::min(c.broadIndex_, n);
    for (std::size_t d = 0; d <= n; ++d) {
        if (hint + d < n && list[hint + d].collider == &c) {
            c.broadIndex_ = hint + d;
            return true;
        }
        if (d > 0 && d <= hint && list[hint - d].collider == &c) {
            c.broadIndex_ = hint - d;
            return true;
        }
        if (hint + d >= n && d >= hint) {
            break;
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
    std::sort(short_.begin(), short_.end(), before);
    longZ_.clear();
    blocksValid_ = false;
    for (std::size_t i = 0; i < long_.size(); ++i) {
        longZ_.push_back({long_[i].minZ, long_[i].maxZ});
        long_[i].collider->broadIndex_ = i;
        long_[i].collider->broadLong_ = true;
    }
    for (std::size_t i = 0; i < short_.size(); ++i) {
        short_[i].collider->broadIndex_ = i;
        short_[i].collider->broadLong_ = false;
    }
    joining_.clear();
    leftShort_ = 0;
    longMoved_ = false;
    dirty_ = false;
}

void BroadPhase::insert(Collider& collider) {
    collider.broadIndex_ = kUnplaced;
    if (!dirty_) {
        joining_.push_back(&collider);
    }
}

void BroadPhase::erase(Collider& collider, const Collider& filler) {
    // The world fills the leaver's slot with its last collider; a long one moves up the
    // list order.
    if (&filler != &collider && filler.broadIndex_ != kUnplaced && filler.broadLong_) {
        longMoved_ = true;
    }
    if (collider.broadIndex_ == kUnplaced) {
        joining_.erase(std::remove(joining_.begin(), joining_.end(), &collider), joining_.end());
        return;
    }
    if (dirty_ || !locate(collider)) {
        dirty_ = true;
    } else if (collider.broadLong_) {
        long_.erase(long_.begin() + static_cast<std::ptrdiff_t>(collider.broadIndex_));
        longZ_.erase(longZ_.begin() + static_cast<std::ptrdiff_t>(collider.broadIndex_));
        blocksValid_ = false;
    } else {
        Entry& e = short_[collider.broadIndex_];
        e.collider = nullptr;
        e.maxZ = kNowhere;
        firstLeft_ = leftShort_ == 0 ? collider.broadIndex_ : std::min(firstLeft_, collider.broadIndex_);
        ++leftShort_;
    }
    collider.broadIndex_ = kUnplaced;
}

void BroadPhase::dropLeavers() {
    if (leftShort_ == 0) {
        return;
    }
    auto kept = short_.begin() + static_cast<std::ptrdiff_t>(firstLeft_);
    for (auto it = kept; it != short_.end(); ++it) {
        if (it->collider) {
            *kept++ = *it;
        }
    }
    short_.erase(kept, short_.end());
    leftShort_ = 0;
}

// The short newcomers are sorted among themselves, then merged in from the back, so the
// entries before the first of them are not touched.
void BroadPhase::mergeNewcomers(const std::vector<Geometry::Aabb>& bounds) {
    fresh_.clear();
    for (Collider* c : joining_) {
        const Geometry::Aabb& b = bounds[c->slot_];
        Entry e{b.min.z, b.max.z, c, b};
        if (isLong(e)) {
            long_.push_back(e);
            longZ_.push_back({e.minZ, e.maxZ});
            blocksValid_ = false;
            c->broadIndex_ = long_.size() - 1;
            c->broadLong_ = true;
            longMoved_ = true; // it may have taken a leaver's slot since it joined
        } else {
            fresh_.push_back(e);
        }
    }
    joining_.clear();
    if (fresh_.empty()) {
        return;
    }
    std::sort(fresh_.begin(), fresh_.end(), before);
    std::size_t i = short_.size();
    std::size_t j = fresh_.size();
    short_.resize(i + j);
    for (std::size_t w = short_.size(); j > 0;) {
        --w;
        if (i > 0 && before(fresh_[j - 1], short_[i - 1])) {
            short_[w] = short_[--i];
        } else {
            short_[w] = fresh_[--j];
            short_[w].collider->broadIndex_ = w;
            short_[w].collider->broadLong_ = false;
        }
    }
}

// The long list keeps the world's list order, which a leaver's slot handed to the last
// collider, or a newcomer, may have broken.
void BroadPhase::restoreLongOrder() {
    if (!longMoved_) {
        return;
    }
    longMoved_ = false;
    auto bySlot = [](const Entry& a, const Entry& b) { return a.collider->slot_ < b.collider->slot_; };
    if (std::is_sorted(long_.begin(), long_.end(), bySlot)) {
        return;
    }
    std::sort(long_.begin(), long_.end(), bySlot);
    blocksValid_ = false;
    for (std::size_t i = 0; i < long_.size(); ++i) {
        longZ_[i] = {long_[i].minZ, long_[i].maxZ};
        long_[i].collider->broadIndex_ = i;
    }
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
        widenBlock(i);
        return true;
    }
    // The neighbours passed are not told their new places: most never move, and one that
    // does finds itself again.
    while (i > 0 && before(short_[i], short_[i - 1])) {
        std::swap(short_[i - 1], short_[i]);
        --i;
    }
    while (i + 1 < short_.size() && before(short_[i + 1], short_[i])) {
        std::swap(short_[i + 1], short_[i]);
        ++i;
    }
    collider.broadIndex_ = i;
    return true;
}

void BroadPhase::update(const std::vector<Collider*>& colliders, const std::vector<Geometry::Aabb>& bounds,
                        const std::vector<Collider*>& changed) {
    if (!dirty_) {
        dropLeavers();
        for (Collider* c : changed) {
            // A newcomer is placed below, with its bounds as they are now.
            if (c->broadIndex_ != kUnplaced && !reposition(*c)) {
                dirty_ = true;
                break;
            }
        }
    }
    if (dirty_) {
        rebuild(colliders, bounds);
    } else {
        mergeNewcomers(bounds);
        restoreLongOrder();
    }
    spanBlocks();
}

// A NaN in an entry's range is passed over: such an entry meets no query anyway.
void BroadPhase::spanBlocks() {
    if (blocksValid_) {
        return;
    }
    longBlocks_.assign((longZ_.size() + kBlock - 1) / kBlock,
                       {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()});
    for (std::size_t i = 0; i < longZ_.size(); ++i) {
        widenBlock(i);
    }
    blocksValid_ = true;
}

void BroadPhase::widenBlock(std::size_t entry) {
    if (entry / kBlock >= longBlocks_.size()) {
        blocksValid_ = false;
        return;
    }
    Range& block = longBlocks_[entry / kBlock];
    if (longZ_[entry].min < block.min) {
        block.min = longZ_[entry].min;
    }
    if (longZ_[entry].max > block.max) {
        block.max = longZ_[entry].max;
    }
}

} // namespace engine
