#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

// The main menu's challenge button: opens the challenge popup and, while the next
// ladder is cooling down, shows the time left under a small clock.
class UIChallengeBtnHelper : public engine::Component {
    ENGINE_COMPONENT(UIChallengeBtnHelper)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static constexpr float kIconRaise = 9.5f;

    void OpenCoolDown(bool isCoolDown);
    void OnSettleChallenge();
    void OnClickEnter();

    engine::Ref<engine::UILabel> timeLabel;
    engine::Ref<engine::GameObject> clock;
    engine::Ref<engine::GameObject> mainIcon;
    engine::Ref<engine::UIButton> button;

private:
    engine::Routine timeC();
    void showTime(bool shown);

    engine::RoutineId timeCoroutine = 0;
    engine::Subscription settleSub_;
};
