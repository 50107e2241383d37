#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Transform;
class UIButton;
} // namespace engine
class MainScreenTopUINew;

// "FrontUI", the main menu over the 3D stage: the play button, the top bar, and on each
// showing the notices, the advertising counters' day change, the popups the player is
// due (the tip introducing levels after the update that brought them, the challenge
// result after a challenge run, the daily sign-in) and, on every
// fourth return after the first four, a video when the remote configuration allows it.
class MainScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(MainScreenNew)

    static constexpr const char* kName = "FrontUI";
    // How long a due popup waits for the coins still flying to the top bar.
    static constexpr float kPopupDelayWhileCoinsFly = 2.0f;
    static constexpr const char* kLevelUpPopup = "LevelUpPopup";
    static constexpr const char* kNewLevelVersionTip = "NewLevelVersionTip";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void GainFocus() override;

    void triggerTween(bool active);
    // The play button.
    void TapStartOnClick();
    glm::vec3 GetTopUICoinPos() const;

    // Videos asked for on returns to the menu since the last reset (the report, tests).
    static int BackMainVideoRequests() { return backMainVideoRequests_; }
    static void ResetCounts() { backMainVideoRequests_ = 0; }

    engine::Ref<engine::GameObject> goTween;
    engine::Ref<engine::UIButton> goBtn;
    engine::Ref<engine::Animation> goAnim;
    engine::Ref<engine::GameObject> charTween;
    engine::Ref<engine::UIButton> charBtn;
    std::vector<engine::Ref<engine::GameObject>> gameobjectsToTween;
    engine::Ref<engine::Animation> charAnim;
    engine::Ref<engine::GameObject> finger;
    engine::Ref<engine::GameObject> chestBtn;
    engine::Ref<MainScreenTopUINew> topUI;
    engine::Ref<engine::UIButton> signInBtn;
    bool isFirstOpen = true;
    engine::Ref<engine::GameObject> coinIconTrans;
    engine::Ref<engine::GameObject> keyIconTrans;
    engine::Ref<engine::GameObject> expIconTrans;
    engine::Ref<engine::UIButton> challengeBtn;
    // The top bar's level badge: opens the player-level popup.
    engine::Ref<engine::UIButton> levelBtn;
    std::vector<UIScreenType> lstPop;
    // The level the player had when the menu was last shown; -1 before the first showing.
    int shownLevel = -1;

private:
    void bindButtons();
    void DayBookkeeping();
    void CollectDuePopups();
    void OpenFirstDuePopup();
    void PushNextDuePopup();
    // The level-up popup, first, when the level rose since the last showing.
    bool LevelRoseSinceLastShow();
    void CountReturn();
    engine::Routine DelayedDuePopup();
    engine::Routine CheckTutorial();

    inline static int backMainVideoRequests_ = 0;
    std::vector<engine::Subscription> bindings_;
    bool levelUpDue_ = false;
    // The tip introducing levels, on the first menu after the update that brought them.
    bool levelVersionTipDue_ = false;
};
