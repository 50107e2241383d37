#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class TweenPosition;
class UILabel;
class UIProgressBar;
} // namespace engine
struct TaskInfoNew;

// One row of the in-run mission list: slides in, shows the mission and how far it is,
// and slides out again.
class GamingTaskItem : public engine::Component {
    ENGINE_COMPONENT(GamingTaskItem)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void RefreshShow(const TaskInfoNew& info);
    void PlayEnterAnim();
    void PlayExitAnim();

    engine::Ref<engine::GameObject> finishNode;
    engine::Ref<engine::UILabel> taskContent;
    engine::Ref<engine::UILabel> progressLabel;
    engine::Ref<engine::UIProgressBar> progressSlider;
    engine::Ref<engine::TweenPosition> tweenPosition;
    glm::vec3 orginPos{0};
};
