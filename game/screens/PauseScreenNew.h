#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <vector>

namespace engine {
class UILabel;
class UIProgressBar;
} // namespace engine
class TaskListNew;

// "PauseUI": pushed over the in-run display, it pauses the run and shows the player's
// level, experience and score multiplier, the current missions and the coin and key box.
// Continue goes back to the in-run display, whose count-down resumes the run; leaving
// asks first, then returns to the main menu without paying the run's coins.
class PauseScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(PauseScreenNew)

    static constexpr const char* kName = "PauseUI";
    // The highest base multiplier, shown beside the player's own.
    static constexpr int kMaxBaseMultiplier = 999;
    // At this raw multiplier the last mission set is reached and the list is hidden.
    static constexpr int kLastSetMultiplier = 30;

    // Runs paused through this screen since the process started (for the run report).
    static int PauseCount();
    static void ResetPauseCount();

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;

    // The figures of the moment the screen is first loaded: later showings keep them.
    void InitPlayerInfo();
    void OnMenuClick();
    void OnComfirm(bool leave);
    void OnContinueClick();
    void ShowNativeAd() {}

    engine::Ref<TaskListNew> taskList;
    engine::Ref<engine::UILabel> expLabel;
    engine::Ref<engine::UILabel> lvLabel;
    engine::Ref<engine::UILabel> multipleLabel;
    engine::Ref<engine::UILabel> multipleTitleLabel;
    engine::Ref<engine::UIProgressBar> expSlider;
    engine::Ref<engine::GameObject> continueBtn;
    engine::Ref<engine::UILabel> titleLabel;
    // The leave button.
    engine::Ref<engine::GameObject> menuBtn;

private:
    void pauseRun();
    void leaveRun();

    std::vector<engine::Subscription> clicks_;
};
