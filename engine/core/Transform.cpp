/*
 * Keeps an object's local pose and works out its world pose on demand. Setters store a local value
 * and call markDirty, which flags the subtree, moves versions and tells observers; localToWorld
 * then rebuilds the matrix through the parents when it is next asked for. World setters convert to
 * the parent's space and go through the local setters, so there is one path for every change. A
 * look at world state clears the unseen flag up the tree, which lets the next change be told
 * again.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformObserver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Four floats a register: glm's matrix product done a column at a time. Each lane makes
// the products and sums glm makes, in glm's order, so the matrices come out the same to
// the bit; glm's own code for it stays scalar here and was a good part of every move.
using Lanes = float __attribute__((vector_size(16)));

Lanes lanes(const glm::vec4& v) {
    Lanes out;
    // Copied by bytes, since a glm::vec4 need not have the 16-byte alignment of Lanes.
    std::memcpy(&out, &v, sizeof out);
    return out;
}

Lanes splat(float f) {
    return Lanes{f, f, f, f};
}

glm::mat4 product(const glm::mat4& a, const glm::mat4& b) {
    const Lanes a0 = lanes(a[0]);
    const Lanes a1 = lanes(a[1]);
    const Lanes a2 = lanes(a[2]);
    const Lanes a3 = lanes(a[3]);
    glm::mat4 out;
    // Column i of the result is a's columns weighted by the four entries of b's column i.
    for (glm::length_t i = 0; i < 4; ++i) {
        const glm::vec4& c = b[i];
        const Lanes column = a0 * splat(c.x) + a1 * splat(c.y) + a2 * splat(c.z) + a3 * splat(c.w);
        std::memcpy(&out[i], &column, sizeof column);
    }
    return out;
}

} // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::addObserver(TransformObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) {
        observers_.push_back(&observer);
    }
    // A new observer has heard of nothing yet: the next change must reach it.
    noteLook();
}

void Transform::removeObserver(TransformObserver& observer) {
    // Removing an observer that was never added does nothing.
    std::erase(observers_, &observer);
}

void Transform::seen() const {
    // Unseen nodes form whole subtrees, so the ancestors to clear are the unseen ones above.
    for (const Transform* t = this; t && t->unseen_; t = t->parent()) {
        t->unseen_ = false;
    }
}

// Sets the flags before telling anyone, then recurses into the children. An unseen node already
// has an unseen, dirty subtree, so the early return loses nothing: ten setter calls in a row with
// no look between them walk the subtree once.
void Transform::markDirty() {
    if (unseen_) {
        return;
    }
    unseen_ = true;
    dirty_ = true;
    ++version_;
    for (TransformObserver* observer : observers_) {
        observer->transformChanged();
    }
    for (auto& child : owner_->children()) {
        child->transform().markDirty();
    }
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
    // Normalized here so that rounding from repeated rotations does not build up into a scale in
    // the matrix.
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(euler(degrees));
}

// Composes translation * rotation * scale, so a point is scaled first and moved last, then puts
// the parent's matrix in front. Asking the parent for its matrix refreshes stale ancestors first.
void Transform::refreshWorld() const {
    const glm::mat4 local =
        product(product(glm::translate(glm::mat4(1), localPosition_), glm::mat4_cast(localRotation_)),
                glm::scale(glm::mat4(1), localScale_));
    const Transform* p = parent();
    world_ = p ? product(p->localToWorld(), local) : local;
    dirty_ = false;
    unseen_ = false; // the parent's localToWorld has cleared the ancestors
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

// Brings the world point into the parent's space, undoing its scale and rotation too; a root's
// local and world positions are the same.
void Transform::setPosition(const glm::vec3& p) {
    Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    // The matrix is not needed here, so dirty_ stays as it is; only the look is noted, so that a
    // later change is reported.
    noteLook();
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    Transform* p = parent();
    // Solves parent * local = q for local.
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(euler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    noteLook();
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    // w = 1 lets the translation apply; transformVector uses 0 to leave it out while keeping
    // scale.
    return glm::vec3(localToWorld() * glm::vec4(p, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(p, 1));
}

glm::vec3 Transform::transformVector(const glm::vec3& v) const {
    return glm::vec3(localToWorld() * glm::vec4(v, 0));
}

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
    if (worldSpace) {
        setPosition(position() + delta);
    } else {
        // The delta is turned by the rotation but not scaled, so a step of 1 covers one world unit
        // even under a scaled parent.
        setPosition(position() + transformDirection(delta));
    }
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat q = euler(eulerDegrees);
    if (worldSpace) {
        // A factor on the left turns about the world axes, one on the right about the object's own
        // axes.
        setRotation(q * rotation());
    } else {
        setLocalRotation(localRotation_ * q);
    }
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) {
        return;
    }
    glm::vec3 f = glm::normalize(dir);
    // Looking almost along worldUp would make the cross product vanish, so z stands in as the
    // hint.
    glm::vec3 upHint =
        std::fabs(glm::dot(f, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    // Left-handed basis: right = up x forward.
    glm::vec3 r = glm::normalize(glm::cross(upHint, f));
    // Forward (0,0,1) with up (0,1,0) gives right (1,0,0) and up (0,1,0), the identity.
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    setRotation(glm::quat_cast(basis));
}

glm::quat Transform::euler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Inverse of y * x * z: read the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y = 0;
    float z = 0;
    // Near a pitch of 90 degrees, y and z turn about the same axis. Only their combination can be
    // read, so z stays 0 and y takes the whole turn.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 stays -90 and becomes 270.
        float w = std::fmod(deg, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

} // namespace engine
