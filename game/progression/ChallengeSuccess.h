#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweener.h"

#include <functional>

class UIChallengeLabelRef;

// The win panel of the challenge popup: the prize, stars, and a tap that collects it.
// The prize is paid once, by the tap that closes the panel.
class ChallengeSuccess : public engine::Component {
    ENGINE_COMPONENT(ChallengeSuccess)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void InitSubScreen(UIChallengeLabelRef* labelRef);
    void ShowReward(int coin, int key);
    void SetCloseCall(std::function<void()> action) { onClose = std::move(action); }
    void OnClickClose();
    bool IsShown() const { return shown_; }

    engine::Ref<engine::UILabel> coinLabel, keyLabel;
    engine::Ref<engine::UIButton> closeBtn;
    // Stars that burst behind the prize; switched on to play.
    engine::Ref<engine::GameObject> starParticle;
    engine::Ref<engine::UIPanel> uIWidget;
    engine::Ref<engine::UITweener> anim;
    std::function<void()> onClose;
    engine::Ref<UIChallengeLabelRef> LabelRef;

private:
    engine::Routine revealC();
    engine::Routine fadeOutC();
    void setStars(bool on);

    bool shown_ = false;
    engine::RoutineId reveal_ = 0;
};
