/*
 * Declares the mission row as a component whose parts are filled in through fields(). The owner
 * sets the two actions and calls InitTaskInfo, after which Index() and taskInfo say which mission
 * the row stands for. Clicks come back through the actions with the row itself as argument.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progression/TaskInfoNew.h"
#include "game/progression/TaskState.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UIProgressBar;
} // namespace engine

// One row of the mission list: the mission's text, its progress, the coins and
// experience it pays, and the claim and skip-by-video buttons, which only the list opened
// over the main menu offers.
class TaskListItem : public engine::Component {
    ENGINE_COMPONENT(TaskListItem)

    using RowAction = std::function<void(TaskListItem&)>;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void InitTaskInfo(int index, const TaskInfoNew& info, int iCoin, int iExp, bool bInHome);
    void RefreshTaskState(TaskState state, bool bInHome);
    void RefreshTaskProgress(int progress, int max);
    void SetRewardBtnEnable(bool enable);
    // The first action serves the claim button, the second the video button.
    void SetGetRewardCB(RowAction action, RowAction adAction);
    void OnGetTaskReward() {}

    int Index() const { return index_; }

    engine::Ref<engine::UILabel> label_taskContent;
    engine::Ref<engine::UIProgressBar> slider_taskProgress;
    engine::Ref<engine::UILabel> label_taskProgress;
    engine::Ref<engine::GameObject> reward_moveNode;
    engine::Ref<engine::GameObject> trans_rewardfirst;
    engine::Ref<engine::GameObject> trans_rewardsecond;
    engine::Ref<engine::UILabel> label_reward1Num;
    engine::Ref<engine::UILabel> label_reward2Num;
    engine::Ref<engine::GameObject> obj_complete;
    engine::Ref<engine::GameObject> trans_up;
    engine::Ref<engine::GameObject> trans_center;
    engine::Ref<engine::GameObject> btn_reward;
    engine::Ref<engine::GameObject> btn_ad;
    // Written by RefreshTaskState and read by SetRewardBtnEnable, so change it through the former
    // to keep the visible parts in step.
    TaskState taskState = TaskState::Default;
    // Where the list starts the reward's flight; without it the effects stay where they were.
    engine::Ref<engine::GameObject> FlyPos;
    // The row's own copy: changing it does not change the profile.
    TaskInfoNew taskInfo;
    RowAction getRewardAction;
    RowAction getAdAction;

private:
    int index_ = 0;
    // Holds the button subscriptions made in awake.
    std::vector<engine::Subscription> clicks_;
};
