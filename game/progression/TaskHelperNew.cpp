/*
 * Runs the mission button: its click, its tip and its animation. The click is bound for the
 * component's life, while the level event is followed only between onEnable and onDisable. Both
 * enabling and clicking recheck the tip, whose "seen" state is kept in the settings store.
 */
#include "game/progression/TaskHelperNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TaskPopupNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/ui_framework/UIButtonBinding.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(TaskHelperNew);

void TaskHelperNew::fields(engine::FieldVisitor& v) {
    v("anim", anim);
    v("tip", tip);
}

void TaskHelperNew::awake() {
    // Bound once: a handler added at every enabling would open the popup as many times.
    click_ = UIButtonBinding::OnClick(&gameObject(), [this] { OnClickTask(); });
}

void TaskHelperNew::onEnable() {
    CheckTipShow();
    auto& profile = PlayerInfoNew::Instance();
    levelChanged_ = {profile.onLevelChanged, profile.onLevelChanged.subscribe([this] { PlayAnim(); })};
}

void TaskHelperNew::onDisable() {
    levelChanged_.reset();
}

// Handles the new set first, then waiting rewards. If 3 is stored and the current set is 4, the
// tip shows and 4 is stored; the next check finds them equal and shows the tip only for an unpaid
// reward. While the cool-down runs nothing is stored, so the new set is still announced later.
void TaskHelperNew::CheckTipShow() {
    auto& settings = engine::SettingsStore::instance();
    const int set = TasksManagerNew::Instance().currentTaskSet();
    if (LevelExpManagerNew::Instance().IsCoolingDownOver() && settings.getInt(kTipTaskSetKey, 0) != set) {
        settings.setInt(kTipTaskSetKey, set);
        setTip(true);
        return;
    }
    const auto& profile = PlayerInfoNew::Instance();
    bool rewardWaits = false;
    for (int i = 0; i < TasksManagerNew::kTasksPerSet; ++i) {
        const TaskInfoNew info = TasksManagerNew::Instance().GetTaskInfo(i);
        rewardWaits = rewardWaits || (info.complete && !profile.GetIndexTaskRewardPayedOut(i));
    }
    setTip(rewardWaits);
}

void TaskHelperNew::setTip(bool visible) {
    if (tip && tip->gameObject().activeSelf() != visible) {
        tip->gameObject().setActive(visible);
    }
}

void TaskHelperNew::OnClickTask() {
    if (anim) {
        anim->stop();
    }
    // As the set was recorded when its tip appeared, this second check puts the tip out unless a
    // reward waits.
    CheckTipShow();
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->PushPopup(TaskPopupNew::kName);
    }
}

void TaskHelperNew::PlayAnim() {
    if (anim) {
        anim->play();
    }
}
