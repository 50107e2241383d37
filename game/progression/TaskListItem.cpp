/*
 * Draws one mission row and reports its clicks to the owner. InitTaskInfo copies the mission,
 * derives its state from completion and the profile's paid mark, and passes it to
 * RefreshTaskState, which decides what is visible. The row pays nothing itself: its buttons call
 * the two actions set through SetGetRewardCB.
 */
#include "game/progression/TaskListItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/ui_framework/UIButtonBinding.h"

ENGINE_REGISTER_COMPONENT(TaskListItem);

namespace {

// Objects already in the wanted state are left alone, and references that are not set are ignored.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) {
        object->setActive(active);
    }
}

// The label on a named child of a row part (the reward numbers, the button captions).
engine::UILabel* childLabel(const engine::Ref<engine::GameObject>& parent, const char* child) {
    engine::GameObject* object = parent ? parent->findChild(child) : nullptr;
    return object ? object->getComponent<engine::UILabel>() : nullptr;
}

void setCaption(const engine::Ref<engine::GameObject>& parent, const char* child, LanguageKey key) {
    if (engine::UILabel* label = childLabel(parent, child)) {
        label->setText(Strings::Get(key));
    }
}

} // namespace

void TaskListItem::fields(engine::FieldVisitor& v) {
    v("label_taskContent", label_taskContent);
    v("slider_taskProgress", slider_taskProgress);
    v("label_taskProgress", label_taskProgress);
    v("reward_moveNode", reward_moveNode);
    v("trans_rewardfirst", trans_rewardfirst);
    v("trans_rewardsecond", trans_rewardsecond);
    v("label_reward1Num", label_reward1Num);
    v("label_reward2Num", label_reward2Num);
    v("obj_complete", obj_complete);
    v("trans_up", trans_up);
    v("trans_center", trans_center);
    v("btn_reward", btn_reward);
    v("btn_ad", btn_ad);
    v("FlyPos", FlyPos);
}

// Completes what the layout left open: a reward label that is not set is looked up as the child
// "Num" of its reward part. Then it writes the fixed captions and binds the buttons.
void TaskListItem::awake() {
    if (!label_reward1Num) {
        label_reward1Num = childLabel(trans_rewardfirst, "Num");
    }
    if (!label_reward2Num) {
        label_reward2Num = childLabel(trans_rewardsecond, "Num");
    }
    setCaption(btn_reward, "label_claim", LanguageKey::UI_POPUP_DAILY_BUTTON_GET);
    setCaption(btn_ad, "label_claim", LanguageKey::BOX_OPEN_SKIP);
    if (engine::UILabel* done =
            obj_complete ? obj_complete->getComponentInChildren<engine::UILabel>(true) : nullptr) {
        done->setText(Strings::Get(LanguageKey::Task_Reward_Received));
    }
    // The action is looked up at the click, not here, so the owner may set or replace it after
    // awake. Without one the click does nothing.
    clicks_.push_back(UIButtonBinding::OnClick(btn_reward.get(), [this] {
        if (getRewardAction) {
            getRewardAction(*this);
        }
    }));
    clicks_.push_back(UIButtonBinding::OnClick(btn_ad.get(), [this] {
        if (getAdAction) {
            getAdAction(*this);
        }
    }));
}

void TaskListItem::SetGetRewardCB(RowAction action, RowAction adAction) {
    getRewardAction = std::move(action);
    getAdAction = std::move(adAction);
}

// The index must be the mission's slot in the profile, since the paid mark is read by it and the
// owner later pays by it.
void TaskListItem::InitTaskInfo(int index, const TaskInfoNew& info, int iCoin, int iExp, bool bInHome) {
    index_ = index;
    taskInfo = info;
    if (label_taskContent) {
        label_taskContent->setText(info.GetTaskContent());
    }
    if (label_reward1Num) {
        label_reward1Num->setText(std::to_string(iCoin));
    }
    if (label_reward2Num) {
        label_reward2Num->setText(std::to_string(iExp));
    }
    // An unfinished mission is Default; a complete one is Received once the profile marks its
    // reward paid, and Complete until then.
    TaskState state = TaskState::Default;
    if (info.complete) {
        state = PlayerInfoNew::Instance().GetIndexTaskRewardPayedOut(index) ? TaskState::Received
                                                                            : TaskState::Complete;
    }
    RefreshTaskState(state, bInHome);
    RefreshTaskProgress(info.ShownProgress(), info.task.aim);
}

// Received hides the rewards and shows the mark. Complete over the main menu offers the claim
// button alone. The rest hides the claim button and shows the video button only over the main
// menu, so a complete mission seen elsewhere has neither.
void TaskListItem::RefreshTaskState(TaskState state, bool bInHome) {
    taskState = state;
    setActive(reward_moveNode, state != TaskState::Received);
    if (state == TaskState::Received) {
        // The buttons keep what they showed: the mark covers them.
        setActive(obj_complete, true);
        return;
    }
    setActive(obj_complete, false);
    if (state == TaskState::Complete && bInHome) {
        setActive(btn_ad, false);
        setActive(btn_reward, true);
        return;
    }
    // Rewards are taken and missions skipped only over the main menu.
    setActive(btn_ad, bInHome);
    setActive(btn_reward, false);
}

void TaskListItem::RefreshTaskProgress(int progress, int max) {
    if (slider_taskProgress) {
        // The guard avoids a division by zero, and the casts keep the fraction: 3 of 4 gives 0.75,
        // where whole numbers would give 0.
        slider_taskProgress->setValue(max > 0 ? static_cast<float>(progress) / static_cast<float>(max)
                                              : 0.0f);
    }
    if (label_taskProgress) {
        label_taskProgress->setText(TextFormatNew::Fraction(progress, max));
    }
}

// Hides or shows the claim button rather than greying it. Enabling is refused unless the mission
// is complete and unpaid, so a call to all rows brings back no button on the others.
void TaskListItem::SetRewardBtnEnable(bool enable) {
    setActive(btn_reward, enable && taskState == TaskState::Complete);
}
