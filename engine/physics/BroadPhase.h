#pragma once

#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Collider;

// Colliders are laid out along the track (z), so they are kept sorted by their near z,
// ties going to the older collider. The few long ones (ground strips, tunnels) sit in a
// separate list, in the world's list order, that every query scans, so they do not widen
// the search among the short ones; their z ranges are kept apart from the entries, so
// that the scan reads as little memory as it can.
//
// The track lays and recycles colliders every few frames, so joining and leaving work on
// the lists as they stand: a newcomer is merged into its place and a leaver's entry is
// dropped, and the order comes out as a full sort would make it.
class BroadPhase {
public:
    struct Entry {
        float minZ;
        float maxZ;
        Collider* collider;
        Geometry::Aabb bounds; // the collider's, as of the last update
    };
    static constexpr float kLong = 64;

    void markDirty() { dirty_ = true; }
    // A collider joins at the next update, with its bounds as of then.
    void insert(Collider& collider);
    // A collider leaves at once (it may be gone by the next update); `filler` is the
    // collider the world hands its slot to (itself when it was the last).
    void erase(Collider& collider, const Collider& filler);
    // Merges the newcomers in and moves the entries of the colliders that changed to their
    // new places; rebuilds all when a collider turned long or short.
    // `bounds` stands beside `colliders`, slot for slot, so that a rebuild reads no collider.
    void update(const std::vector<Collider*>& colliders, const std::vector<Geometry::Aabb>& bounds,
                const std::vector<Collider*>& changed);

    // Visits the entries whose z range meets [z0, z1]. `z1` is read again after each
    // visit, so a visitor may narrow the search as it finds things.
    template <class Visit> void queryEntries(float z0, const float& z1, Visit&& visit) const {
        auto first = std::lower_bound(short_.begin(), short_.end(), z0 - kLong,
                                      [](const Entry& e, float z) { return e.minZ < z; });
        for (auto it = first; it != short_.end() && it->minZ <= z1; ++it) {
            if (it->maxZ >= z0) {
                visit(*it);
            }
        }
        const std::size_t blocks = blocksValid_ ? longBlocks_.size() : 1;
        for (std::size_t b = 0; b < blocks; ++b) {
            if (blocksValid_ && !(longBlocks_[b].max >= z0 && longBlocks_[b].min <= z1)) {
                continue;
            }
            const std::size_t end = blocksValid_ ? std::min(longZ_.size(), (b + 1) * kBlock) : longZ_.size();
            for (std::size_t i = blocksValid_ ? b * kBlock : 0; i < end; ++i) {
                if (longZ_[i].max >= z0 && longZ_[i].min <= z1) {
                    visit(long_[i]);
                }
            }
        }
    }
    template <class Visit> void query(float z0, float z1, Visit&& visit) const {
        queryEntries(z0, z1, [&](const Entry& e) { visit(*e.collider); });
    }

private:
    // The long ones are looked at in blocks of this many, each with the z range it spans.
    static constexpr std::size_t kBlock = 16;
    static constexpr std::size_t kUnplaced = static_cast<std::size_t>(-1);
    static bool before(const Entry& a, const Entry& b);
    void rebuild(const std::vector<Collider*>& colliders, const std::vector<Geometry::Aabb>& bounds);
    bool reposition(Collider& collider);
    bool locate(Collider& collider);
    void dropLeavers();
    void mergeNewcomers(const std::vector<Geometry::Aabb>& bounds);
    void restoreLongOrder();
    void spanBlocks();
    void widenBlock(std::size_t entry);
    std::vector<Entry> short_;
    struct Range {
        float min;
        float max;
    };
    std::vector<Entry> long_;
    std::vector<Range> longZ_; // beside long_, slot for slot
    // The long list keeps the world's order, which follows z only loosely: most of it,
    // scenery far along the track, is passed over a block at a time. A block's range may
    // be wider than its entries', never narrower.
    std::vector<Range> longBlocks_;
    bool blocksValid_ = false;
    std::vector<Collider*> joining_; // since the last update
    std::vector<Entry> fresh_;       // the short newcomers, during an update
    // Leavers' entries in short_ stay until the next update, with no collider and a z
    // range no query meets.
    std::size_t leftShort_ = 0;
    std::size_t firstLeft_ = 0;
    bool longMoved_ = false; // the world's list order of the long ones may have changed
    bool dirty_ = true;
};

} // namespace engine
