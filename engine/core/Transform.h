#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class GameObject;
class TransformObserver;

// Position, rotation and scale of an object relative to its parent. Axes follow the
// game's convention: x right, y up, z forward (left-handed); Euler angles are in
// degrees and applied z, then x, then y.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    // Scale in world space, ignoring any skew from rotated non-uniform parents.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorld() const {
        if (dirty_) {
            refreshWorld();
        }
        return world_;
    }
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 transformVector(const glm::vec3& v) const;

    void translate(const glm::vec3& delta, bool worldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Called by the hierarchy when a parent moves or the parent changes.
    void markDirty();
    // Moves when this transform or an ancestor changes; lets caches notice moves. Changes
    // that follow one another with no look at this transform's world state in between (this,
    // the world getters, localToWorld) move it once: nobody could tell them apart.
    unsigned version() const {
        noteLook();
        return version_;
    }
    // Observers hear of each version move; each is added once and removed before it dies.
    void addObserver(TransformObserver& observer);
    void removeObserver(TransformObserver& observer);

    static glm::quat euler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    void refreshWorld() const;
    void noteLook() const {
        if (unseen_) {
            seen();
        }
    }
    void seen() const;

    GameObject* owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable bool dirty_ = true;
    // A change has reached this transform (version moved, observers told, children marked)
    // and its world state has not been looked at since, so a further change above or here
    // has nothing new to tell. Kept so that an unseen transform has only unseen children and
    // is dirty: a move then stops at the first unseen node instead of walking the subtree.
    mutable bool unseen_ = false;
    unsigned version_ = 0;
    std::vector<TransformObserver*> observers_;
};

} // namespace engine
