#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class Collider;

// Colliders are laid out along the track (z), so they are kept sorted by their near z.
// The few long ones (ground strips, tunnels) sit in a separate list that every query
// scans, so they do not widen the search among the short ones.
class BroadPhase {
public:
    struct Entry {
        float minZ;
        float maxZ;
        Collider* collider;
    };
    static constexpr float kLong = 64;

    void markDirty() { dirty_ = true; }
    // Rebuilds after membership changes, otherwise moves the entries of the colliders
    // that changed to their new places.
    void update(const std::vector<Collider*>& colliders, const std::vector<Collider*>& changed);

    template <class Visit> void query(float z0, float z1, Visit&& visit) const {
        auto first = std::lower_bound(short_.begin(), short_.end(), z0 - kLong,
                                      [](const Entry& e, float z) { return e.minZ < z; });
        for (auto it = first; it != short_.end() && it->minZ <= z1; ++it) {
            if (it->maxZ >= z0) {
                visit(*it->collider);
            }
        }
        for (const Entry& e : long_) {
            if (e.maxZ >= z0 && e.minZ <= z1) {
                visit(*e.collider);
            }
        }
    }

private:
    void rebuild(const std::vector<Collider*>& colliders);
    bool reposition(Collider& collider);
    std::vector<Entry> short_;
    std::vector<Entry> long_;
    bool dirty_ = true;
};

} // namespace engine
