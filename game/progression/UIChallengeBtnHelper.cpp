/*
 * Drives the menu's challenge button from the current challenge model. Enabling it shows the
 * present cool-down state and subscribes to the settle event, which runs the same check again.
 * OpenCoolDown() starts or stops the routine that refreshes the time, and disabling ends both the
 * routine and the subscription.
 */
#include "game/progression/UIChallengeBtnHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/ui_framework/UIScreenTool.h"

ENGINE_REGISTER_COMPONENT(UIChallengeBtnHelper);

void UIChallengeBtnHelper::fields(engine::FieldVisitor& v) {
    v("timeLabel", timeLabel);
    v("clock", clock);
    v("mainIcon", mainIcon);
    v("button", button);
}

void UIChallengeBtnHelper::awake() {
    BindClick(button, *this, &UIChallengeBtnHelper::OnClickEnter);
}

void UIChallengeBtnHelper::onEnable() {
    auto* model = DataModel::ChallengeActivityModel::Current();
    OpenCoolDown(model && model->IsInCoolDown());
    if (model) {
        // The handler holds a Ref and tests it, so an event raised after this component is gone
        // does nothing.
        engine::Ref<UIChallengeBtnHelper> me(this);
        settleSub_ = engine::Subscription(model->OnSettleChallenge, model->OnSettleChallenge.subscribe([me] {
            if (me) {
                me->OnSettleChallenge();
            }
        }));
    }
}

// The label, clock and icon return to their resting look here because the stopped routine no
// longer reaches its own showTime(false).
void UIChallengeBtnHelper::onDisable() {
    stopRoutine(timeCoroutine);
    timeCoroutine = 0;
    showTime(false);
    settleSub_.reset();
}

void UIChallengeBtnHelper::OpenCoolDown(bool isCoolDown) {
    // The running routine is stopped first, so repeated calls do not leave two of them writing the
    // label.
    stopRoutine(timeCoroutine);
    timeCoroutine = 0;
    showTime(isCoolDown);
    if (isCoolDown) {
        timeCoroutine = startRoutine(timeC());
    }
}

engine::Routine UIChallengeBtnHelper::timeC() {
    while (true) {
        // The model is fetched again on each pass because it may change or vanish during the
        // one-second wait.
        auto* model = DataModel::ChallengeActivityModel::Current();
        if (!model || !model->IsInCoolDown()) {
            break;
        }
        if (timeLabel) {
            timeLabel->setText(model->GetCoolDownTime());
        }
        co_await engine::seconds(1);
    }
    showTime(false);
    // Zero means no routine, so a later stop does not use the id of one that has finished.
    timeCoroutine = 0;
}

void UIChallengeBtnHelper::showTime(bool shown) {
    if (timeLabel) {
        timeLabel->gameObject().setActive(shown);
    }
    if (clock) {
        clock->setActive(shown);
    }
    if (mainIcon) {
        // The whole local position is replaced: the icon sits at (0, 9.5, 0) while the time shows
        // and at the origin otherwise.
        mainIcon->transform().setLocalPosition(glm::vec3(0, shown ? kIconRaise : 0, 0));
    }
}

void UIChallengeBtnHelper::OnSettleChallenge() {
    auto* model = DataModel::ChallengeActivityModel::Current();
    OpenCoolDown(model && model->IsInCoolDown());
}

void UIChallengeBtnHelper::OnClickEnter() {
    UIScreenExtend::UIScreenTool::Instance().PushPopup(UIScreenType::ChallengePopup);
}
