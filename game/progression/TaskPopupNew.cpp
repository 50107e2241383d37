/*
 * Drives the mission popup around an embedded TaskListNew. Init connects the close button once,
 * onEnable words the title each time the object is enabled, and Show brings the profile up to date
 * before the list draws itself.
 */
#include "game/progression/TaskPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UILabel.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/TaskListNew.h"
#include "game/ui_framework/UIButtonBinding.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(TaskPopupNew);

void TaskPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("taskList", taskList);
    v("titleLabel", titleLabel);
    v("closeBtn", closeBtn);
}

void TaskPopupNew::Init() {
    UIBaseScreenNew::Init();
    // closeClick_ keeps the subscription as a member. The handler captures nothing and looks the
    // controller up at click time, so it does nothing when there is none.
    closeClick_ = UIButtonBinding::OnClick(closeBtn.get(), [] {
        if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
            controller->ClosePopup(kName);
        }
    });
}

void TaskPopupNew::onEnable() {
    if (titleLabel) {
        titleLabel->setText(Strings::Get(LanguageKey::TASK_POPUP_MAIN_TITLE));
    }
}

void TaskPopupNew::Show() {
    UIBaseScreenNew::Show();
    // Runs before the list is shown, so the rows are drawn from the profile as this check leaves
    // it.
    PlayerInfoNew::Instance().CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    if (taskList) {
        taskList->Show();
    }
    SDKManager::Instance().TrackEvent("UE", "view_show", "每日任务");
}
