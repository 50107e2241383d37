#pragma once

#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Collider;

// Colliders are laid out along the track (z), so they are kept sorted by their near z.
// The few long ones (ground strips, tunnels) sit in a separate list that every query
// scans, so they do not widen the search among the short ones; their z ranges are kept
// apart from the entries, so that the scan reads as little memory as it can.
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
    // Rebuilds after membership changes, otherwise moves the entries of the colliders
    // that changed to their new places.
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
        for (std::size_t i = 0; i < longZ_.size(); ++i) {
            if (longZ_[i].max >= z0 && longZ_[i].min <= z1) {
                visit(long_[i]);
            }
        }
    }
    template <class Visit> void query(float z0, float z1, Visit&& visit) const {
        queryEntries(z0, z1, [&](const Entry& e) { visit(*e.collider); });
    }

private:
    void rebuild(const std::vector<Collider*>& colliders, const std::vector<Geometry::Aabb>& bounds);
    bool reposition(Collider& collider);
    bool locate(Collider& collider);
    std::vector<Entry> short_;
    struct Range {
        float min;
        float max;
    };
    std::vector<Entry> long_;
    std::vector<Range> longZ_; // beside long_, slot for slot
    bool dirty_ = true;
};

} // namespace engine
