#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"

#include <functional>

class UIChallengeLabelRef;

// The challenge popup's panel for a failed ladder and for the wait before the next one.
// In the wait a watched video ends the cool-down at once and the popup opens again.
class ChallengeFailOrCoolDown : public engine::Component {
    ENGINE_COMPONENT(ChallengeFailOrCoolDown)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    static constexpr float kWatchSeconds = 2.0f;

    void InitSubScreen(UIChallengeLabelRef* labelRef);
    void ShowFail();
    void ShowCoolDown();
    void EnterTween();
    void SetCloseCall(std::function<void()> action) { onClose = std::move(action); }
    // Called with true when the panel closes so that the popup opens again.
    void SetReopenCall(std::function<void()> action) { onReopen = std::move(action); }
    void OnClickClose();
    void OnClickBtn();
    // The success of the rewarded video asked for in the wait.
    void OnVideoWatched();

    bool IsShown() const { return shown_; }
    bool isShowCoolDown = false;

    engine::Ref<engine::UIButton> CenterBtn;
    // The part that grows in and shrinks out.
    engine::Ref<engine::GameObject> tween;
    engine::Ref<engine::UIPanel> uIWidget;
    std::function<void()> onClose;
    std::function<void()> onReopen;
    engine::Ref<UIChallengeLabelRef> LabelRef;

private:
    void show(bool coolDown);
    void scaleTo(float from, float to);
    void setNoThanks(bool shown);
    engine::Routine watchC();
    engine::Routine closeC(bool reopen);
    void close(bool reopen);

    engine::Ref<engine::TweenScale> tweenScale;
    engine::RoutineId timeCoroutine = 0;
    bool shown_ = false;
};
