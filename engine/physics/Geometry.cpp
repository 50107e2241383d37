/*
 * Answers overlap, closest-point, sweep and ray queries between oriented boxes, capsules and
 * axis-aligned bounds. Queries on boxes and capsules, other than their bounds, widen the float
 * input to double, run through the helpers in the unnamed namespace and narrow the result back.
 * For overlaps and sweeps a capsule is reduced to its core segment, and the radius is accounted
 * for once the closest points are known. Capsule sweeps repeat that closest-point query while
 * moving forward in time, whereas box against box narrows a time interval over separating axes. No
 * state is kept between calls.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using dvec3 = glm::dvec3;
using dmat3 = glm::dmat3;

// Gaps below this count as touching; in double precision it is far below anything
// visible yet well above rounding at track distances.
constexpr double kTouch = 1e-6;
// Limits advance(), since against edges and curved surfaces the gap may shrink over many steps
// instead of closing in one.
constexpr int kMaxSweepSteps = 20;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct LocalBox {
    dvec3 centre;
    dmat3 axes;
    dvec3 half;
};

LocalBox toDouble(const Geometry::Box& box) {
    return {dvec3(box.centre), dmat3(box.axes), glm::abs(dvec3(box.half))};
}

dvec3 toLocal(const LocalBox& box, const dvec3& p) {
    // The axes must be orthonormal: then the transpose is the inverse rotation and local distances
    // equal world distances.
    return glm::transpose(box.axes) * (p - box.centre);
}

double excessSq(const dvec3& p, const dvec3& h) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        double e = std::max(0.0, std::abs(p[i]) - h[i]);
        sum += e * e;
    }
    return sum;
}

// Parameter of the segment a + s(b - a) closest to the box [-h, h]. The squared
// distance is convex and quadratic between the points where the segment crosses a
// slab plane, so each piece is minimised in closed form.
double closestParameterToAabb(const dvec3& a, const dvec3& b, const dvec3& h) {
    dvec3 dir = b - a;
    std::array<double, 8> cuts{};
    std::size_t count = 0;
    cuts[count++] = 0;
    cuts[count++] = 1;
    for (int i = 0; i < 3; ++i) {
        // An axis the segment hardly moves along has no usable crossing to divide for; its
        // constant offset still counts in the pieces below.
        if (std::abs(dir[i]) < 1e-15) {
            continue;
        }
        for (double side : {-1.0, 1.0}) {
            double s = (side * h[i] - a[i]) / dir[i];
            if (s > 0 && s < 1) {
                cuts[count++] = s;
            }
        }
    }
    // At most eight cuts: an insertion sort, which also keeps g++'s bounds analysis
    // from seeing std::sort's 16-element threshold run past the array.
    for (std::size_t i = 1; i < count; ++i) {
        double v = cuts[i];
        std::size_t j = i;
        for (; j > 0 && cuts[j - 1] > v; --j) {
            cuts[j] = cuts[j - 1];
        }
        cuts[j] = v;
    }
    double bestS = 0;
    double best = kInf;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        double s0 = cuts[k];
        double s1 = cuts[k + 1];
        // No crossing lies inside a piece, so its midpoint tells which side of each slab the whole
        // piece is on. An end of the piece may sit on a plane and could not decide that.
        double mid = 0.5 * (s0 + s1);
        double qa = 0;
        double qb = 0;
        for (int i = 0; i < 3; ++i) {
            double x = a[i] + mid * dir[i];
            double offset = x > h[i] ? a[i] - h[i] : (x < -h[i] ? a[i] + h[i] : 0.0);
            if (x > h[i] || x < -h[i]) {
                qa += dir[i] * dir[i];
                qb += 2 * offset * dir[i];
            }
        }
        // The axes outside their slab sum to a parabola whose lowest point is -qb / (2 * qa). With
        // a = (0, 3, 0), b = (4, -1, 0) and h = (1, 1, 1) the cuts are 0, 0.25, 0.5 and 1; the
        // middle piece has qa = 32 and qb = -24, so s = 0.375 and d2 = 0.5, against 1 in both
        // neighbours. With qa = 0 the distance is constant and s0 serves as well as any.
        double s = qa > 0 ? std::clamp(-qb / (2 * qa), s0, s1) : s0;
        double d2 = excessSq(a + s * dir, h);
        if (d2 < best) {
            best = d2;
            bestS = s;
        }
    }
    return bestS;
}

// The face of least penetration, for a point inside the box.
dvec3 insideNormal(const dvec3& p, const dvec3& h) {
    int axis = 0;
    double most = -kInf;
    for (int i = 0; i < 3; ++i) {
        double depth = std::abs(p[i]) - h[i];
        if (depth > most) {
            most = depth;
            axis = i;
        }
    }
    dvec3 n(0);
    n[axis] = p[axis] < 0 ? -1.0 : 1.0;
    return n;
}

// Closest points of segments p1-q1 and p2-q2 (parameters s and t).
void closestSegmentSegment(const dvec3& p1, const dvec3& q1, const dvec3& p2, const dvec3& q2, double& s,
                           double& t) {
    // Solves for the closest points of the infinite lines, clamps s to its segment and derives t
    // from it. If t then falls outside its own segment, it is clamped and s is derived again for
    // that end point.
    dvec3 d1 = q1 - p1;
    dvec3 d2 = q2 - p2;
    dvec3 r = p1 - p2;
    double a = glm::dot(d1, d1);
    double e = glm::dot(d2, d2);
    double f = glm::dot(d2, r);
    // Compared with squared lengths, so a segment shorter than about 1e-9 is treated as a point,
    // which keeps the divisions below away from zero. The capsule contains() uses this by passing
    // one point as both ends.
    constexpr double eps = 1e-18;
    if (a <= eps && e <= eps) {
        s = t = 0;
        return;
    }
    if (a <= eps) {
        s = 0;
        t = std::clamp(f / e, 0.0, 1.0);
        return;
    }
    double c = glm::dot(d1, r);
    if (e <= eps) {
        t = 0;
        s = std::clamp(-c / a, 0.0, 1.0);
        return;
    }
    double b = glm::dot(d1, d2);
    double denom = a * e - b * b;
    // Scaling by a * e makes this a test of the angle, not of the lengths. Parallel segments can
    // have many closest pairs, so s = 0 picks one and t is fitted to it.
    s = denom > eps * a * e ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
    t = (b * s + f) / e;
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0, 1.0);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0, 1.0);
    }
}

// Expects a unit vector: with |x| at 0.9 or more it cannot be close to the y axis, so the cross
// product stays well away from zero.
dvec3 anyPerpendicular(const dvec3& v) {
    dvec3 axis = std::abs(v.x) < 0.9 ? dvec3(1, 0, 0) : dvec3(0, 1, 0);
    dvec3 p = glm::cross(v, axis);
    double len = glm::length(p);
    return len > 0 ? p / len : dvec3(0, 1, 0);
}

struct DClosest {
    double distance;
    dvec3 onSegment;
    dvec3 onOther;
    dvec3 normal;
};

// Works in the box's frame, where the closest box point is a plain clamp, then turns the points
// and normal back to world space. The distance is 0 for any segment that enters the box, not a
// negative depth.
DClosest closestToBox(const dvec3& a, const dvec3& b, const LocalBox& box) {
    dvec3 la = toLocal(box, a);
    dvec3 lb = toLocal(box, b);
    double s = closestParameterToAabb(la, lb, box.half);
    dvec3 p = la + s * (lb - la);
    dvec3 q = glm::clamp(p, -box.half, box.half);
    dvec3 diff = p - q;
    double dist = glm::length(diff);
    // A difference this short has no reliable direction, so the nearest face supplies the normal.
    dvec3 n = dist > 1e-12 ? diff / dist : insideNormal(p, box.half);
    return {dist, box.centre + box.axes * p, box.centre + box.axes * q, box.axes * n};
}

DClosest closestToSegment(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& d) {
    double s = 0;
    double t = 0;
    closestSegmentSegment(a, b, c, d, s, t);
    dvec3 p = a + s * (b - a);
    dvec3 q = c + t * (d - c);
    dvec3 diff = p - q;
    double dist = glm::length(diff);
    dvec3 n;
    if (dist > 1e-12) {
        n = diff / dist;
    } else {
        // Crossing segments leave no difference to normalise. Any direction square to the first
        // one serves, or to the second if the first is a point.
        dvec3 axis = glm::length(b - a) > 1e-12 ? b - a : d - c;
        n = anyPerpendicular(glm::length(axis) > 1e-12 ? glm::normalize(axis) : dvec3(0, 1, 0));
    }
    return {dist, p, q, n};
}

// Conservative advancement: step along the motion by the gap over the closing speed
// measured on the closest-point normal. For convex shapes under translation this never
// steps past the first touch, and a face contact is reached in one step.
template <class ClosestFn>
std::optional<Geometry::Contact> advance(const dvec3& a, const dvec3& b, const dvec3& d, double radius,
                                         double otherRadius, ClosestFn&& closestAt) {
    double len = glm::length(d);
    // The negated comparison also turns away a NaN length, as well as a motion too short to have a
    // direction.
    if (!(len > 1e-12) || !std::isfinite(len)) {
        return std::nullopt;
    }
    double t = 0;
    for (int step = 0; step < kMaxSweepSteps; ++step) {
        DClosest c = closestAt(a + t * d, b + t * d);
        double gap = c.distance - radius - otherRadius;
        // The normal points from the other shape to the moving one, so moving closer makes the dot
        // product negative and approach positive.
        double approach = -glm::dot(d, c.normal);
        // Must come before the gap test: a shape that already touches but slides along or moves
        // away ends here, without a contact. Scaling by len makes the limit independent of how
        // long the motion is.
        if (approach <= 1e-9 * len) {
            return std::nullopt;
        }
        if (gap <= kTouch) {
            dvec3 point = c.onOther + c.normal * otherRadius;
            return Geometry::Contact{static_cast<float>(t), glm::vec3(point), glm::vec3(c.normal)};
        }
        // The gap is positive here, so time moves forward. A segment 3 above a face with radius
        // 0.5 and d = (0, -5, 0) has gap 2.5 and approach 5, giving t = 0.5, where the next pass
        // finds the gap closed.
        t += gap / approach;
        if (t > 1) {
            return std::nullopt;
        }
    }
    // The steps ran out while still closing in, with t no greater than 1. The position reached is
    // reported as the contact instead of letting the shape pass through.
    DClosest c = closestAt(a + t * d, b + t * d);
    return Geometry::Contact{static_cast<float>(t), glm::vec3(c.onOther + c.normal * otherRadius),
                             glm::vec3(c.normal)};
}

// The time range in which the projections of the two boxes overlap on one axis.
bool narrowOnAxis(const LocalBox& a, const LocalBox& b, const dvec3& d, const dvec3& axis, double& t0,
                  double& t1) {
    double len2 = glm::dot(axis, axis);
    // The cross product of two parallel edges is nearly zero and cannot separate anything; the
    // face axes cover that case.
    if (len2 < 1e-18) {
        return true;
    }
    double ra = 0;
    double rb = 0;
    for (int i = 0; i < 3; ++i) {
        ra += a.half[i] * std::abs(glm::dot(a.axes[i], axis));
        rb += b.half[i] * std::abs(glm::dot(b.axes[i], axis));
    }
    // The axis need not be unit length: radii, offset and speed all scale with it, so the times do
    // not. The touch margin has to be scaled to match.
    double reach = ra + rb + kTouch * std::sqrt(len2);
    double s0 = glm::dot(a.centre - b.centre, axis);
    double v = glm::dot(d, axis);
    // Without motion along this axis the boxes overlap on it for the whole time or not at all.
    if (std::abs(v) < 1e-15) {
        return std::abs(s0) <= reach;
    }
    // With half extents of 1 each, a starting at -5 from b and moving by 6 gives reach 2, so it
    // enters at (-2 + 5) / 6 = 0.5 and leaves at 7 / 6, past the end of the motion.
    double enter = (-reach - s0) / v;
    double leave = (reach - s0) / v;
    if (enter > leave) {
        std::swap(enter, leave);
    }
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
}

// Returns the smaller root, which may be negative, so callers must check its sign. A vanishing qa
// means the ray does not move in the measured directions and has no entry point.
std::optional<double> firstRoot(double qa, double qb, double qc) {
    if (qa < 1e-18) {
        return std::nullopt;
    }
    double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) {
        return std::nullopt;
    }
    return (-qb - std::sqrt(disc)) / (2 * qa);
}

} // namespace

Geometry::Aabb Geometry::bounds(const Box& box) {
    glm::vec3 extent(0);
    for (int i = 0; i < 3; ++i) {
        // Each half axis adds its absolute share to every world axis: a box with halves of 1
        // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        extent += glm::abs(box.axes[i]) * std::abs(box.half[i]);
    }
    return {box.centre - extent, box.centre + extent};
}

Geometry::Aabb Geometry::bounds(const Capsule& capsule) {
    glm::vec3 r(std::abs(capsule.radius));
    return {glm::min(capsule.a, capsule.b) - r, glm::max(capsule.a, capsule.b) + r};
}

Geometry::Aabb Geometry::merge(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

Geometry::Aabb Geometry::translate(const Aabb& a, const glm::vec3& d) {
    return {a.min + d, a.max + d};
}

bool Geometry::overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

Geometry::Closest Geometry::closest(const glm::vec3& a, const glm::vec3& b, const Box& box) {
    DClosest c = closestToBox(dvec3(a), dvec3(b), toDouble(box));
    return {static_cast<float>(c.distance), glm::vec3(c.onSegment), glm::vec3(c.onOther),
            glm::vec3(c.normal)};
}

Geometry::Closest Geometry::closest(const glm::vec3& a, const glm::vec3& b, const Capsule& capsule) {
    DClosest c = closestToSegment(dvec3(a), dvec3(b), dvec3(capsule.a), dvec3(capsule.b));
    double r = std::abs(capsule.radius);
    // Unlike the box version, this distance turns negative once the segment enters the capsule,
    // and onOther lies on its surface instead of its core.
    return {static_cast<float>(c.distance - r), glm::vec3(c.onSegment), glm::vec3(c.onOther + c.normal * r),
            glm::vec3(c.normal)};
}

bool Geometry::overlaps(const Capsule& capsule, const Box& box) {
    DClosest c = closestToBox(dvec3(capsule.a), dvec3(capsule.b), toDouble(box));
    return c.distance <= std::abs(capsule.radius) + kTouch;
}

bool Geometry::overlaps(const Capsule& a, const Capsule& b) {
    DClosest c = closestToSegment(dvec3(a.a), dvec3(a.b), dvec3(b.a), dvec3(b.b));
    return c.distance <= std::abs(a.radius) + std::abs(b.radius) + kTouch;
}

bool Geometry::overlaps(const Box& a, const Box& b) {
    // With no motion each axis falls to the standing test in narrowOnAxis(), so touching boxes
    // count as overlapping.
    return sweepHits(a, glm::vec3(0), b);
}

std::optional<Geometry::Contact> Geometry::sweep(const Capsule& capsule, const glm::vec3& d, const Box& box) {
    LocalBox local = toDouble(box);
    return advance(dvec3(capsule.a), dvec3(capsule.b), dvec3(d), std::abs(capsule.radius), 0.0,
                   [&](const dvec3& a, const dvec3& b) { return closestToBox(a, b, local); });
}

std::optional<Geometry::Contact> Geometry::sweep(const Capsule& capsule, const glm::vec3& d,
                                                 const Capsule& other) {
    dvec3 c(other.a);
    dvec3 e(other.b);
    return advance(dvec3(capsule.a), dvec3(capsule.b), dvec3(d), std::abs(capsule.radius),
                   std::abs(other.radius),
                   [&](const dvec3& a, const dvec3& b) { return closestToSegment(a, b, c, e); });
}

bool Geometry::sweepHits(const Box& a, const glm::vec3& d, const Box& b) {
    LocalBox la = toDouble(a);
    LocalBox lb = toDouble(b);
    dvec3 dd(d);
    // The interval is shared by all fifteen axes, three from each box and nine edge pairs. Boxes
    // that overlap on different axes at different times therefore empty it and do not hit.
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 3; ++i) {
        if (!narrowOnAxis(la, lb, dd, la.axes[i], t0, t1) || !narrowOnAxis(la, lb, dd, lb.axes[i], t0, t1)) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!narrowOnAxis(la, lb, dd, glm::cross(la.axes[i], lb.axes[j]), t0, t1)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<Geometry::RayHit> Geometry::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance, const Box& box) {
    if (contains(box, origin) || !(maxDistance >= 0)) {
        return std::nullopt;
    }
    LocalBox b = toDouble(box);
    dvec3 o = toLocal(b, dvec3(origin));
    // A direction is turned but not shifted. Its length is kept, so distances found in the box's
    // frame hold in world space too.
    dvec3 l = glm::transpose(b.axes) * dvec3(direction);
    double enter = -kInf;
    double leave = static_cast<double>(maxDistance);
    dvec3 normal(0);
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces is either outside them for good or not limited by
        // them; dividing would give infinities or NaN.
        if (std::abs(l[i]) < 1e-15) {
            if (std::abs(o[i]) > b.half[i]) {
                return std::nullopt;
            }
            continue;
        }
        double t0 = (-b.half[i] - o[i]) / l[i];
        double t1 = (b.half[i] - o[i]) / l[i];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // The ray is inside the box only after entering the last slab, so that slab's face gives
        // the normal, facing against the ray. From local x = -3 along +x with half 1 it enters at
        // 2 and leaves at 4.
        if (t0 > enter) {
            enter = t0;
            normal = dvec3(0);
            normal[i] = l[i] > 0 ? -1.0 : 1.0;
        }
        leave = std::min(leave, t1);
    }
    // A negative entry means the box is behind the origin. An entry after the earliest exit, or
    // beyond maxDistance, which leave started from, is a miss.
    if (enter < 0 || enter > leave) {
        return std::nullopt;
    }
    dvec3 point = dvec3(origin) + enter * dvec3(direction);
    return RayHit{static_cast<float>(enter), glm::vec3(point), glm::vec3(b.axes * normal)};
}

std::optional<Geometry::RayHit> Geometry::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance, const Capsule& capsule) {
    if (contains(capsule, origin) || !(maxDistance >= 0)) {
        return std::nullopt;
    }
    dvec3 o(origin);
    dvec3 l(direction);
    dvec3 a(capsule.a);
    dvec3 b(capsule.b);
    double r = std::abs(capsule.radius);
    double best = kInf;
    dvec3 normal(0, 1, 0);
    auto consider = [&](double t, const dvec3& n) {
        if (t >= 0 && t < best) {
            best = t;
            normal = n;
        }
    };
    double len = glm::length(b - a);
    if (len > 1e-12) {
        dvec3 m = (b - a) / len;
        dvec3 w = o - a;
        // Removing the part along the axis leaves a circle problem in the plane across it. A ray
        // parallel to the axis has no root here and is left to the end spheres.
        dvec3 ow = w - glm::dot(w, m) * m;
        dvec3 lw = l - glm::dot(l, m) * m;
        if (auto t = firstRoot(glm::dot(lw, lw), 2 * glm::dot(ow, lw), glm::dot(ow, ow) - r * r)) {
            double along = glm::dot(w + *t * l, m);
            // The root belongs to an endless cylinder, so it counts only between the two ends of
            // the core segment.
            if (along >= 0 && along <= len) {
                consider(*t, (ow + *t * lw) / r);
            }
        }
    }
    // Whole spheres are tested, although half of each may lie inside the capsule. That is
    // harmless: a ray from outside reaches the true surface first, and consider() keeps the
    // smallest time.
    for (const dvec3& c : {a, b}) {
        dvec3 w = o - c;
        if (auto t = firstRoot(glm::dot(l, l), 2 * glm::dot(w, l), glm::dot(w, w) - r * r)) {
            consider(*t, (w + *t * l) / r);
        }
    }
    // The finite check is needed because maxDistance may be infinite, and an untouched best would
    // not compare greater than it.
    if (!std::isfinite(best) || best > static_cast<double>(maxDistance)) {
        return std::nullopt;
    }
    return RayHit{static_cast<float>(best), glm::vec3(o + best * l), glm::vec3(normal)};
}

bool Geometry::contains(const Box& box, const glm::vec3& p) {
    LocalBox b = toDouble(box);
    dvec3 q = toLocal(b, dvec3(p));
    return std::abs(q.x) < b.half.x && std::abs(q.y) < b.half.y && std::abs(q.z) < b.half.z;
}

bool Geometry::contains(const Capsule& capsule, const glm::vec3& p) {
    DClosest c = closestToSegment(dvec3(p), dvec3(p), dvec3(capsule.a), dvec3(capsule.b));
    return c.distance < std::abs(static_cast<double>(capsule.radius));
}

} // namespace engine
