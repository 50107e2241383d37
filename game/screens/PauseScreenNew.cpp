/*
 * Pauses the run when the screen is shown and lets the player go on or leave. Init fills the
 * labels and binds the buttons; each Show pauses the game, counts the pause and updates the task
 * list. The menu button asks first and goes through OnComfirm to leaveRun, which sends the run's
 * time and frame rate before going to the main menu. The pause count is shared by all instances
 * and grows until ResetPauseCount.
 */
#include "game/screens/PauseScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/core/FPSTool.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/core/ToolManager.h"
#include "game/platform_sdk/KVItems.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TaskListNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIButtonBinding.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(PauseScreenNew);

namespace {

int& pauseCount() {
    static int count = 0;
    return count;
}

// One decimal, halves to even, as the analytics fields want it.
double oneDecimal(double value) {
    // Scales by ten, rounds and scales back: 83.46 becomes 834.6, 835, then 83.5, and an exact tie
    // such as 0.25 becomes 0.2. Ties follow the default floating-point rounding mode.
    return std::nearbyint(value * 10.0) / 10.0;
}

void track(const char* field, const char* value) {
    SDKManager::Instance().TrackEvent("UE", field, value);
}

} // namespace

int PauseScreenNew::PauseCount() {
    return pauseCount();
}

void PauseScreenNew::ResetPauseCount() {
    pauseCount() = 0;
}

void PauseScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("taskList", taskList);
    v("expLabel", expLabel);
    v("lvLabel", lvLabel);
    v("multipleLabel", multipleLabel);
    v("multipleTitleLabel", multipleTitleLabel);
    v("expSlider", expSlider);
    v("continueBtn", continueBtn);
    v("titleLabel", titleLabel);
    v("menuBtn", menuBtn);
}

void PauseScreenNew::Init() {
    UIBaseScreenNew::Init();
    OpenCoinKeybox();
    InitPlayerInfo();
    // The handlers capture this, so the bindings are kept in clicks_ with the screen instead of
    // being dropped here.
    clicks_.push_back(UIButtonBinding::OnClick(continueBtn.get(), [this] { OnContinueClick(); }));
    clicks_.push_back(UIButtonBinding::OnClick(menuBtn.get(), [this] { OnMenuClick(); }));
    if (titleLabel) {
        titleLabel->setText(Strings::Get(LanguageKey::TASK_POPUP_MAIN_TITLE));
    }
}

void PauseScreenNew::InitPlayerInfo() {
    const auto& profile = PlayerInfoNew::Instance();
    // A profile level below 1 is treated as 1, both for the experience lookup and for the label.
    const int level = std::max(1, profile.AmountOfLevel());
    const int exp = profile.AmountOfExp();
    const int need = LevelExpManagerNew::GetToNextLevelExp(level);
    if (expLabel) {
        expLabel->setText(TextFormatNew::Fraction(exp, need));
    }
    if (expSlider) {
        // 30 of 120 fills a quarter; a need of zero leaves the bar empty instead of dividing by
        // zero.
        expSlider->setValue(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 0.0f);
    }
    if (lvLabel) {
        lvLabel->setText(TextFormatNew::LvLower(level));
    }
    if (multipleLabel) {
        multipleLabel->setText(TextFormatNew::Fraction(profile.scoreBaseMultiplier(), kMaxBaseMultiplier));
    }
    if (multipleTitleLabel) {
        multipleTitleLabel->setText(Strings::Get(LanguageKey::UI_POPUP_PLAYER_LEVEL_SCORE_MULTIPLE));
    }
}

void PauseScreenNew::Show() {
    UIBaseScreenNew::Show();
    pauseRun();
    if (taskList) {
        // At kLastSetMultiplier the list is hidden and not filled. Otherwise it is made active
        // before its own Show runs.
        const bool lastSet = PlayerInfoNew::Instance().rawMultiplier() == kLastSetMultiplier;
        taskList->gameObject().setActive(!lastSet);
        if (!lastSet) {
            taskList->Show();
        }
    }
    track("view_show", "暂停界面");
}

void PauseScreenNew::pauseRun() {
    GameNew* game = GameNew::Instance();
    // Without a run, the count and the lane task stay as they are.
    if (!game) {
        return;
    }
    game->TriggerPause(true);
    ++pauseCount();
    if (CharacterNew* character = CharacterNew::Instance()) {
        const float now = static_cast<float>(engine::Time::time());
        // Credits the time in the current lane up to the pause, in whole seconds: 12.7 seconds
        // count as 12. A stamp later than now counts as 0.
        const int seconds = static_cast<int>(std::max(0.0f, now - character->sameLaneTimeStamp));
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::StayInOneLane, seconds, -1);
        // Restarts the lane clock, so the seconds just credited are not credited again.
        character->sameLaneTimeStamp = now;
    }
}

void PauseScreenNew::OnContinueClick() {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->SwitchScreen(UIScreenControllerNew::kIngameUI);
    }
    track("button", "继续游戏");
}

void PauseScreenNew::OnMenuClick() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        return;
    }
    // The answer comes later, so the reference is tested in case this screen is gone by then.
    engine::Ref<PauseScreenNew> me(this);
    controller->PushComfirmPop(LanguageKey::UI_POPUP_COMFIRM_EXIT_TITLE,
                               LanguageKey::UI_POPUP_COMFIRM_EXIT_CONTENT,
                               LanguageKey::UI_POPUP_COMFIRM_EXIT_CONFIRM,
                               LanguageKey::UI_POPUP_COMFIRM_EXIT_CANCEL, [me](bool leave) {
                                   if (me) {
                                       me->OnComfirm(leave);
                                   }
                               });
}

void PauseScreenNew::OnComfirm(bool leave) {
    // Declining leaves this screen as it is; just the choice is tracked.
    if (!leave) {
        track("button", "确认继续");
        return;
    }
    track("button", "确认离开");
    leaveRun();
}

void PauseScreenNew::leaveRun() {
    if (CharacterCameraNew* camera = CharacterCameraNew::Instance()) {
        camera->SetConcavePostTreatmentEnable(false);
    }
    ToolManager* tools = ToolManager::Instance();
    // Without a frame-rate tool the event reports 60.
    const float fps = tools && tools->FpsTool ? tools->FpsTool->StopCalculate() : 60.0f;
    const GameNew* game = GameNew::Instance();
    // Worked out before GoToMainMenuFromGame, while the run's start time can still be read.
    // Without a game the time is 0.
    const double played = game ? engine::Time::time() - static_cast<double>(game->startGameTime) : 0.0;
    // No "game_status": the run was left, not finished.
    SDKManager::Instance().TrackEvents(
        "game", Zenpa::KVItems{{"level_time", oneDecimal(played)}, {"level_fps", oneDecimal(fps)}});
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->GoToMainMenuFromGame();
    }
}
