#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class UILabel;
}
class TaskListNew;

// "Task_popup": the mission list in a popup, opened from the main menu's mission button;
// there the player claims rewards and skips missions by video.
class TaskPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(TaskPopupNew)

    static constexpr const char* kName = "Task_popup";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void onEnable() override;

    engine::Ref<TaskListNew> taskList;
    engine::Ref<engine::UILabel> titleLabel;
    // The close button (set in the template as the back button too).
    engine::Ref<engine::GameObject> closeBtn;

private:
    engine::Subscription closeClick_;
};
