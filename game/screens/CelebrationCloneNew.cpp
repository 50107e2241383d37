/*
 * Builds a ring of copies in awake, asking a layout helper for each copy's offset and parenting
 * the copies to this object. The target serves as the template for rotation and scale, so it must
 * stay alive until the last copy is made.
 */
#include "game/screens/CelebrationCloneNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

ENGINE_REGISTER_COMPONENT(CelebrationCloneNew);

void CelebrationCloneNew::fields(engine::FieldVisitor& v) {
    v("_targetObject", _targetObject);
    v("_copyCount", _copyCount);
    v("_destroyOriginal", _destroyOriginal);
    v("_radius", _radius);
    // The enum passes through the visitor as an int. The clamp keeps a bad value inside the range,
    // so 7 becomes 2.
    int axis = static_cast<int>(_axis);
    v("_axis", axis);
    _axis = static_cast<CalcCircularPointNew::Axis>(std::clamp(axis, 0, 2));
    v("_alignToCloner", _alignToCloner);
}

void CelebrationCloneNew::awake() {
    if (!_targetObject) {
        return;
    }
    auto& engine = engine::Engine::current();
    engine::Transform& ring = transform();
    const CalcCircularPointNew layout(_copyCount, _axis, _radius);
    for (int i = 0; i < _copyCount; ++i) {
        const glm::vec3 position = ring.position() + layout.CalcCenterOffset(i);
        engine::GameObject& copy = engine.instantiate(*_targetObject, &gameObject());
        copy.transform().setPosition(position);
        glm::quat rotation = _targetObject->transform().rotation();
        const glm::vec3 towardCentre = ring.position() - position;
        // A copy exactly at the centre has no direction to normalize, so it keeps the target's
        // rotation.
        if (_alignToCloner && glm::length(towardCentre) > 0) {
            rotation = glm::quatLookAtLH(glm::normalize(ring.up()), glm::normalize(towardCentre));
        }
        copy.transform().setRotation(rotation);
        copy.transform().setLocalScale(_targetObject->transform().localScale());
    }
    if (_destroyOriginal) {
        // Comes after the loop because every copy reads the target; the reference is then cleared
        // so that it no longer names a destroyed object.
        engine.destroy(*_targetObject);
        _targetObject = {};
    }
}
