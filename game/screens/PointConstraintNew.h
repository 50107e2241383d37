#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

// Keeps a stage object on the ground of its parent: after every frame's moves its local
// height goes back to 0.
class PointConstraintNew : public engine::Component {
    ENGINE_COMPONENT(PointConstraintNew)

    engine::Ref<engine::GameObject> master;
    engine::Ref<engine::GameObject> transformCached;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void lateUpdate() override;
};
