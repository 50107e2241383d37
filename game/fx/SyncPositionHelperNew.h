#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Keeps one object's x in step with another's, leaving its own height and depth.
class SyncPositionHelperNew : public engine::Component {
    ENGINE_COMPONENT(SyncPositionHelperNew)

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void lateUpdate() override;
    void TestPosHelper() {}

    engine::Ref<engine::GameObject> toTransform;
    engine::Ref<engine::GameObject> fromObject;
    engine::Ref<engine::GameObject> toObject;
    engine::Ref<engine::GameObject> fromTransform;
};
