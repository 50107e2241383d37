/*
 * Resets the object's own local height late in the frame and leaves its local x and z alone.
 */
#include "game/screens/PointConstraintNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(PointConstraintNew);

void PointConstraintNew::fields(engine::FieldVisitor& v) {
    v("master", master);
}

void PointConstraintNew::awake() {
    transformCached = engine::Ref<engine::GameObject>(&gameObject());
}

void PointConstraintNew::lateUpdate() {
    if (engine::GameObject* own = transformCached.get()) {
        glm::vec3 p = own->transform().localPosition();
        // A local position of (1.5, 0.3, 2) becomes (1.5, 0, 2); the world height still follows
        // the parent.
        p.y = 0;
        own->transform().setLocalPosition(p);
    }
}
