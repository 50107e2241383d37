#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace engine {

// The exact shape queries the physics layer is built on: oriented boxes, capsules and
// rays. Everything is in world space; the maths runs in double precision so that
// contacts stay exact far along the track.
class Geometry {
public:
    struct Aabb {
        glm::vec3 min{0};
        glm::vec3 max{0};
        glm::vec3 center() const { return (min + max) * 0.5f; }
        glm::vec3 size() const { return max - min; }
        glm::vec3 extents() const { return (max - min) * 0.5f; }
        bool contains(const glm::vec3& p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
                   p.z <= max.z;
        }
    };
    // An oriented box: centre, unit axes (columns) and half extents along them.
    struct Box {
        glm::vec3 centre{0};
        glm::mat3 axes{1};
        glm::vec3 half{0.5f};
    };
    // A capsule: the segment a-b swept by a sphere.
    struct Capsule {
        glm::vec3 a{0};
        glm::vec3 b{0};
        float radius = 0.5f;
    };
    // First touch of a swept shape: the fraction of the motion, the touching point on
    // the other shape and the normal pointing from the other shape to the moving one.
    struct Contact {
        float time = 0;
        glm::vec3 point{0};
        glm::vec3 normal{0, 1, 0};
    };
    struct RayHit {
        float distance = 0;
        glm::vec3 point{0};
        glm::vec3 normal{0, 1, 0};
    };
    // Closest points between a segment and another shape.
    struct Closest {
        float distance = 0;
        glm::vec3 onSegment{0};
        glm::vec3 onOther{0};
        glm::vec3 normal{0, 1, 0}; // from the other shape towards the segment
    };

    static Aabb bounds(const Box& box);
    static Aabb bounds(const Capsule& capsule);
    static Aabb merge(const Aabb& a, const Aabb& b);
    static Aabb translate(const Aabb& a, const glm::vec3& d);
    static bool overlaps(const Aabb& a, const Aabb& b);

    static Closest closest(const glm::vec3& a, const glm::vec3& b, const Box& box);
    static Closest closest(const glm::vec3& a, const glm::vec3& b, const Capsule& capsule);

    static bool overlaps(const Capsule& capsule, const Box& box);
    static bool overlaps(const Capsule& a, const Capsule& b);
    static bool overlaps(const Box& a, const Box& b);

    // The capsule moved by `d` first touches the other shape at the returned time in
    // [0, 1]. Shapes that already overlap, or touch, count only when the motion goes
    // further into the other shape, so a resting shape can slide or lift off freely.
    static std::optional<Contact> sweep(const Capsule& capsule, const glm::vec3& d, const Box& box);
    static std::optional<Contact> sweep(const Capsule& capsule, const glm::vec3& d, const Capsule& other);
    // Whether box `a` moved by `d` meets box `b` at some time in [0, 1].
    static bool sweepHits(const Box& a, const glm::vec3& d, const Box& b);

    // Rays start outside the shape; an origin inside (or on) the shape gives no hit.
    // `direction` must be a unit vector; `maxDistance` may be infinite.
    static std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                         float maxDistance, const Box& box);
    static std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                         float maxDistance, const Capsule& capsule);
    static bool contains(const Box& box, const glm::vec3& p);
    static bool contains(const Capsule& capsule, const glm::vec3& p);
};

} // namespace engine
