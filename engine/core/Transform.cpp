#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformObserver.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::addObserver(TransformObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) {
        observers_.push_back(&observer);
    }
}

void Transform::removeObserver(TransformObserver& observer) {
    std::erase(observers_, &observer);
}

void Transform::markDirty() {
    ++version_;
    for (TransformObserver* observer : observers_) {
        observer->transformChanged();
    }
    if (dirty_) {
        // Descendants of a dirty transform are dirty already, but their versions still move.
        for (auto& child : owner_->children()) {
            child->transform().markDirty();
        }
        return;
    }
    dirty_ = true;
    for (auto& child : owner_->children()) {
        child->transform().markDirty();
    }
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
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

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

void Transform::setPosition(const glm::vec3& p) {
    Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(euler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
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
        setPosition(position() + transformDirection(delta));
    }
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat q = euler(eulerDegrees);
    if (worldSpace) {
        setRotation(q * rotation());
    } else {
        setLocalRotation(localRotation_ * q);
    }
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) {
        return;
    }
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 upHint =
        std::fabs(glm::dot(f, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    // Left-handed basis: right = up x forward.
    glm::vec3 r = glm::normalize(glm::cross(upHint, f));
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    setRotation(glm::quat_cast(basis));
}

glm::quat Transform::euler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Inverse of y * x * z: read the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y = 0;
    float z = 0;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

} // namespace engine
