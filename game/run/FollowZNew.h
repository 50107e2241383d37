#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

// Keeps its object level with the runner along the track while a run is on, and puts it
// back where it stood when the run ends.
class FollowZNew : public engine::Component {
    ENGINE_COMPONENT(FollowZNew)

    engine::Ref<engine::GameObject> target;
    float zOffset = 0;
    float translationTime = 0;
    glm::vec3 initPos{0};

    void fields(engine::FieldVisitor& v) override {
        v("target", target);
        v("zOffset", zOffset);
        v("translationTime", translationTime);
    }
    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
};
