/*
 * Moves an upright capsule by sweeping it against nearby solid colliders and deflecting what is
 * left of the motion at each contact. Move collects candidates_ once; slide, tryStep and
 * groundBelow then read that list through firstHit, so gatherCandidates has to run before them.
 * Those passes work on positions handed in as values, and the transform is written once, after the
 * final result is chosen. The outcome is kept in flags_, grounded_ and lastHit_, and grounded_
 * helps decide in the next Move whether a step may be tried.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CharacterController);

namespace {
constexpr int kMaxSlides = 6;
constexpr float kTiny = 1e-6f;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
} // namespace

// The ends are placed along world y whatever the object's rotation, and a is the lower one, which
// classify and tryStep rely on.
void CharacterController::buildWorldShape(Geometry::Box& /*box*/, Geometry::Capsule& capsule) const {
    builtFields() = shapeFields();
    const Transform& t = transform();
    glm::vec3 scale = glm::abs(t.lossyScale());
    float r = std::abs(radius()) * std::max(scale.x, scale.z);
    float h = std::max(std::abs(height()) * scale.y, 2 * r);
    glm::vec3 c = t.transformPoint(center());
    glm::vec3 half(0, h * 0.5f - r, 0);
    capsule = {c - half, c + half, r};
}

// Colliders under the controller may have been enabled before it was added.
void CharacterController::onEnable() {
    movedSincePass_ = glm::vec3(0);
    Collider::onEnable();
    // Collider::onEnable resolved this collider's own body; the ones below search again here, so
    // they can find the new controller.
    for (Collider* c : gameObject().getComponentsInChildren<Collider>(true)) {
        c->resolveBody();
    }
}

// The cached capsule belongs to the transform's current position, so it is shifted by the
// difference; this lets the passes try places the body has not moved to.
Geometry::Capsule CharacterController::capsuleAt(const glm::vec3& position) const {
    Geometry::Capsule c = worldCapsule();
    glm::vec3 offset = position - transform().position();
    return {c.a + offset, c.b + offset, c.radius};
}

// A limit of 45 degrees gives cos 0.7071 as the least normal.y to stand on; the small tolerance
// keeps a slope exactly at the limit walkable despite rounding.
bool CharacterController::walkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
}

void CharacterController::gatherCandidates(const glm::vec3& from, const glm::vec3& motion) {
    PhysicsWorld& world = PhysicsWorld::instance();
    world.refresh();
    ColliderBounds b = Geometry::bounds(capsuleAt(from));
    ColliderBounds swept = Geometry::merge(b, Geometry::translate(b, motion));
    // Leaves room for the step up and the ground probe, which reach beyond the plain motion: the
    // defaults give 0.3 + 0.08 + 0.01 = 0.39.
    glm::vec3 margin(std::max(0.0f, stepOffset) + std::max(0.0f, skinWidth) + 0.01f);
    swept.min -= margin;
    swept.max += margin;
    candidates_.clear();
    world.query(swept.min.z, swept.max.z, [&](Collider& c) {
        if (&c == this || c.isTrigger || !Geometry::overlaps(swept, c.bounds())) {
            return;
        }
        if (auto* other = dynamic_cast<CharacterController*>(&c); other && !other->detectCollisions) {
            return;
        }
        if (PhysicsWorld::layersCollide(*this, c) && !PhysicsWorld::sameBody(*this, c)) {
            candidates_.push_back(&c);
        }
    });
}

std::optional<CharacterController::Hit> CharacterController::firstHit(const glm::vec3& at,
                                                                      const glm::vec3& motion) const {
    Geometry::Capsule capsule = capsuleAt(at);
    std::optional<Hit> best;
    // A surface the body only touches and moves along (or away from) does not stop it:
    // after a slide the motion runs in the plane it slid on.
    const float along = -1e-5f * glm::length(motion);
    for (Collider* c : candidates_) {
        if (auto contact = c->sweepCapsule(capsule, motion); contact &&
                                                             glm::dot(motion, contact->normal) < along &&
                                                             (!best || contact->time < best->contact.time)) {
            best = Hit{*contact, c};
        }
    }
    return best;
}

CollisionFlags CharacterController::classify(const glm::vec3& at, const Geometry::Contact& contact) const {
    Geometry::Capsule c = capsuleAt(at);
    const glm::vec3& n = contact.normal;
    // A floor contact needs both an upward normal and a point no higher than the lower cap's
    // centre; one too steep to walk on counts as Sides.
    if (n.y > 1e-4f && contact.point.y <= c.a.y + 1e-4f) {
        return walkable(n) ? CollisionFlags::Below : CollisionFlags::Sides;
    }
    if (n.y < -1e-4f && contact.point.y >= c.b.y - 1e-4f) {
        return CollisionFlags::Above;
    }
    return CollisionFlags::Sides;
}

// Too steep to stand on, or a wall by request: push back horizontally only, so the
// slide never lifts the capsule.
glm::vec3 CharacterController::slidePlane(const glm::vec3& normal, bool asWalls) const {
    // With a 45 degree limit, normal (0.8, 0.6, 0) becomes (1, 0, 0). A normal pointing straight
    // up has no horizontal part and is returned as it is, even with asWalls.
    if ((asWalls || !walkable(normal)) && normal.y > 0) {
        glm::vec3 flat(normal.x, 0, normal.z);
        float len = glm::length(flat);
        return len > kTiny ? flat / len : normal;
    }
    return normal;
}

// Advances to the first contact, takes out the part of the remaining motion that goes into the
// surface, and repeats. Motion still left after kMaxSlides contacts is dropped.
CharacterController::Pass CharacterController::slide(const glm::vec3& from, const glm::vec3& motion,
                                                     bool asWalls) const {
    Pass pass{from, CollisionFlags::None, {}};
    glm::vec3 remaining = motion;
    float motionLength = glm::length(motion);
    glm::vec3 direction = motionLength > 0 ? motion / motionLength : glm::vec3(0);
    std::array<glm::vec3, kMaxSlides> planes{};
    std::size_t planeCount = 0;
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > kTiny; ++i) {
        std::optional<Hit> hit = firstHit(pass.position, remaining);
        if (!hit) {
            pass.position += remaining;
            break;
        }
        pass.position += remaining * hit->contact.time;
        pass.flags |= classify(pass.position, hit->contact);
        // direction and motionLength describe the whole motion given to this pass, not the piece
        // left at this contact.
        pass.hits.push_back(
            {Ref<Collider>(hit->collider), hit->contact.point, hit->contact.normal, direction, motionLength});
        glm::vec3 plane = slidePlane(hit->contact.normal, asWalls);
        glm::vec3 rest = remaining * (1 - hit->contact.time);
        if (!asWalls && walkable(hit->contact.normal) && rest.y < 0) {
            // Ground that can be stood on takes the fall; only the move across it goes on,
            // along the slope. Redirecting the fall into the slope would slide the body
            // down every walkable incline it lands on.
            rest.y = 0;
        }
        // The min leaves motion away from the plane alone: rest (3, 0, -4) against plane (0, 0, 1)
        // has dot -4 and becomes (3, 0, 0).
        rest -= plane * std::min(0.0f, glm::dot(rest, plane));
        // In a corner, follow the crease of the two surfaces, or stop.
        for (std::size_t p = 0; p < planeCount; ++p) {
            if (glm::dot(rest, planes[p]) < -kTiny) {
                // crease is not unit length, hence the division by len * len when rest is
                // projected onto it. Parallel planes have no crease, and the motion ends.
                glm::vec3 crease = glm::cross(planes[p], plane);
                float len = glm::length(crease);
                rest = len > kTiny ? crease * (glm::dot(rest, crease) / (len * len)) : glm::vec3(0);
            }
        }
        // The crease of two planes may still run into a third; then the motion stops.
        for (std::size_t p = 0; p < planeCount; ++p) {
            if (glm::dot(rest, planes[p]) < -kTiny) {
                rest = glm::vec3(0);
            }
        }
        // One plane is stored per turn of the loop, so planeCount cannot pass kMaxSlides.
        planes[planeCount++] = plane;
        remaining = rest;
    }
    return pass;
}

bool CharacterController::groundBelow(const glm::vec3& at, float distance) const {
    std::optional<Hit> hit = firstHit(at, glm::vec3(0, -distance, 0));
    return hit && classify(at + glm::vec3(0, -distance * hit->contact.time, 0), hit->contact) ==
                      CollisionFlags::Below;
}

// Up by the step height, across, then down again: taken only when it lands on walkable
// ground and gets further than plain sliding did.
std::optional<CharacterController::Pass>
CharacterController::tryStep(const glm::vec3& from, const glm::vec3& motion, const Pass& plain) const {
    glm::vec3 across(motion.x, 0, motion.z);
    if (glm::length(across) <= kTiny) {
        return std::nullopt;
    }
    Pass up = slide(from, glm::vec3(0, stepOffset, 0), false);
    float raised = up.position.y - from.y;
    if (raised <= kTiny) {
        return std::nullopt;
    }
    Pass side = slide(up.position, across, true);
    // Undoes the height really gained, which a ceiling may have cut below stepOffset, and adds the
    // fall left out of across: raised 0.3 with motion.y -0.1 goes down 0.4.
    Pass down = slide(side.position, glm::vec3(0, -(raised + std::max(0.0f, -motion.y)), 0), false);
    if (!hasFlag(down.flags, CollisionFlags::Below) || down.hits.empty() ||
        horizontalDistance(down.position, from) <= horizontalDistance(plain.position, from) + 1e-5f) {
        return std::nullopt;
    }
    // Resting on the step's rounded-off edge is not standing on it: the top must be
    // under the capsule's lowest point, or the next frame tries again from further on.
    Geometry::Capsule landed = capsuleAt(down.position);
    if (down.hits.back().point.y > landed.a.y - landed.radius + 1e-3f) {
        return std::nullopt;
    }
    Pass out{down.position,
             (side.flags & CollisionFlags::Sides) | (up.flags & CollisionFlags::Above) | down.flags,
             std::move(side.hits)};
    out.hits.insert(out.hits.end(), down.hits.begin(), down.hits.end());
    return out;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    // A refused call returns None but leaves flags_, grounded_ and lastHit_ from the previous
    // Move.
    if (!isActiveAndEnabled() || !finite(motion)) {
        return CollisionFlags::None;
    }
    glm::vec3 start = transform().position();
    if (!detectCollisions) {
        transform().setPosition(start + motion);
        movedSincePass_ += motion;
        flags_ = CollisionFlags::None;
        grounded_ = false;
        lastHit_.reset();
        return flags_;
    }
    gatherCandidates(start, motion);
    Pass result = slide(start, motion, false);
    // A step needs a side contact, no upward motion, and ground under the body before or during
    // this Move, so a rising jump is not lifted onto a ledge.
    if (hasFlag(result.flags, CollisionFlags::Sides) && stepOffset > 0 && motion.y <= 0 &&
        (grounded_ || hasFlag(result.flags, CollisionFlags::Below))) {
        if (std::optional<Pass> stepped = tryStep(start, motion, result)) {
            result = std::move(*stepped);
        }
    }
    // Walking level along a floor gives no contact in firstHit, so this probe keeps the body
    // grounded. It sets the flag without moving the body down.
    if (!hasFlag(result.flags, CollisionFlags::Below) && motion.y <= 0 && skinWidth > 0 &&
        groundBelow(result.position, skinWidth)) {
        result.flags |= CollisionFlags::Below;
    }
    candidates_.clear();
    transform().setPosition(result.position);
    movedSincePass_ += result.position - start;
    flags_ = result.flags;
    grounded_ = hasFlag(flags_, CollisionFlags::Below);
    lastHit_.reset();
    if (!result.hits.empty()) {
        lastHit_ = result.hits.back();
    }
    // Handlers run after the state is written, so they see the new position and flags; the loop
    // walks the local result, which a nested Move does not touch.
    for (const ControllerColliderHit& hit : result.hits) {
        onControllerColliderHit.raise(hit);
    }
    return flags_;
}

} // namespace engine
