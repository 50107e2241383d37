/*
 * Draws one row of the achievement list and pays its reward on a click. RefreshUI fills in what
 * depends on which achievement the row shows, then calls ResetBtn for the parts that depend on the
 * claim state. GetState works that state out afresh from the player record and the task slot, so
 * the cell keeps no copy of it. OnClick checks the same state, hands the reward to the reward
 * manager, marks it claimed and has ResetBtn redraw the row.
 */
#include "game/progression/AchievementCellNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/SpriteAtlasPickNew.h"
#include "game/progression/TasksManagerNew.h"

ENGINE_REGISTER_COMPONENT(AchievementCellNew);

// index is not visited here, so a new cell starts at -1 and its first RefreshUI with a real index
// draws.
void AchievementCellNew::fields(engine::FieldVisitor& v) {
    v("iconSpr", iconSpr);
    v("context", context);
    v("progressLabel", progressLabel);
    v("getRewardLbl", getRewardLbl);
    v("fillWhilte", fillWhilte);
    v("fillGreen", fillGreen);
    v("checkMark", checkMark);
    v("getRewardBtn", getRewardBtn);
    v("hasGetReward", hasGetReward);
    v("hasGetRewardLbl", hasGetRewardLbl);
    v("rewardIconSpr", rewardIconSpr);
    v("rewardLbl", rewardLbl);
    v("ts", ts);
    v("rewardFillSpr", rewardFillSpr);
    v("progressSlider", progressSlider);
    v("unColor", unColor);
    v("getColor", getColor);
    v("unConcentColor", unConcentColor);
    v("getContentColor", getContentColor);
    v("fillSpriteFormat", fillSpriteFormat);
    v("keySprite", keySprite);
    v("coinSprite", coinSprite);
    v("atlases", atlases);
}

void AchievementCellNew::awake() {
    // The field holds the button's whole object because ResetBtn shows and hides it; the click
    // needs the UIButton on it.
    if (getRewardBtn) {
        BindClick(engine::Ref<engine::UIButton>(getRewardBtn->getComponent<engine::UIButton>()), *this,
                  &AchievementCellNew::OnClick);
    }
}

// Achievements sit behind the first kTasksPerSet task slots, so achievement 0 reads slot
// kTasksPerSet. The claimed flag is tested first: a claimed achievement whose slot is still
// complete would otherwise be offered again.
AchievementCellNew::State AchievementCellNew::GetState(int index) {
    if (PlayerInfoNew::Instance().GetCurrentAchievementAward(index)) {
        return State::Taken;
    }
    return TasksManagerNew::Instance().GetTaskInfo(index + TasksManagerNew::kTasksPerSet).complete
               ? State::Complete
               : State::Open;
}

void AchievementCellNew::RefreshUI(int newIndex) {
    // An unchanged index draws nothing, even if progress has moved on. A caller that wants fresh
    // values sets index to -1 first, as AchievementScreenNew::RefreshOrder does.
    if (newIndex == index) {
        return;
    }
    index = newIndex;
    auto& tasks = TasksManagerNew::Instance();
    const TaskInfoNew info = tasks.GetTaskInfo(index + TasksManagerNew::kTasksPerSet);
    const AchievementInfoNew* reward = tasks.GetAchievementInfo(index + TasksManagerNew::kTasksPerSet);
    if (reward) {
        if (iconSpr) {
            SpriteAtlasPickNew::Apply(*iconSpr, atlases, reward->icon);
        }
        if (rewardLbl) {
            rewardLbl->setText(std::to_string(reward->rewardAmount));
        }
        if (rewardIconSpr) {
            // Every type other than keys gets the coin sprite, notset included.
            rewardIconSpr->setSpriteName(reward->rewardType == RewardTypeNew::keys ? keySprite : coinSprite);
        }
    }
    const int aim = info.task.aim;
    if (context) {
        context->setText(
            TextFormatNew::Arg0(Strings::Get(info.template_.ultraShortDescription), std::to_string(aim)));
    }
    if (getRewardLbl) {
        getRewardLbl->setText(Strings::Get(LanguageKey::UI_POPUP_DAILY_BUTTON_GET));
    }
    if (progressLabel) {
        progressLabel->setText(info.complete ? Strings::Get(LanguageKey::UI_POPUP_ACHIEVEMENT_COMPLETED)
                                             : std::to_string(info.progress) + "/" + std::to_string(aim));
    }
    if (progressSlider) {
        // An aim of 0 or less shows a full bar and avoids a division by zero. The casts keep the
        // fraction: 3 of 12 gives 0.25 where integers would give 0.
        progressSlider->setValue(aim > 0 ? static_cast<float>(info.progress) / static_cast<float>(aim)
                                         : 1.0f);
    }
    if (hasGetRewardLbl) {
        hasGetRewardLbl->setText(Strings::Get(LanguageKey::UI_POPUP_ACHIEVEMENT_COMPLETED_GOTTENLABEL));
    }
    // Has to come last: for a claimed achievement ResetBtn blanks the reward amount written above.
    ResetBtn();
}

void AchievementCellNew::setShown(const engine::Ref<engine::UISprite>& sprite, bool shown) {
    if (sprite) {
        sprite->gameObject().setActive(shown);
    }
}

void AchievementCellNew::ResetBtn() {
    // No achievement has been assigned yet, so there is no state to look up.
    if (index < 0) {
        return;
    }
    const State state = GetState(index);
    const bool taken = state == State::Taken;
    setShown(checkMark, taken);
    if (getRewardBtn) {
        getRewardBtn->setActive(!taken);
    }
    if (hasGetReward) {
        hasGetReward->setActive(taken);
    }
    setShown(rewardIconSpr, !taken);
    if (context) {
        context->setColor(taken ? getContentColor : unConcentColor);
    }
    if (taken) {
        if (ts) {
            ts->setEnabled(false);
        }
        setShown(fillGreen, true);
        setShown(fillWhilte, false);
        if (rewardLbl) {
            rewardLbl->setText("");
        }
        return;
    }
    const bool complete = state == State::Complete;
    if (rewardFillSpr) {
        // With the default format this gives "AX_yellowBtn" or "AX_grayBtn".
        rewardFillSpr->setSpriteName(TextFormatNew::Arg0(fillSpriteFormat, complete ? "yellow" : "gray"));
    }
    if (getRewardLbl) {
        getRewardLbl->setColor(complete ? getColor : unColor);
    }
    setShown(fillGreen, complete);
    setShown(fillWhilte, !complete);
    if (ts) {
        if (complete) {
            ts->setEnabled(true);
            ts->playForward(); // the claim button pulses
        } else {
            // Rewound before it is switched off, so the button does not stay at whatever scale the
            // pulse had reached.
            ts->resetToBeginning();
            ts->setEnabled(false);
        }
    }
}

void AchievementCellNew::OnClick() {
    // The button is also shown on open achievements, so a click proves nothing by itself. Once a
    // claim is recorded the state is Taken and a further click pays nothing.
    if (index < 0 || GetState(index) != State::Complete) {
        return;
    }
    const AchievementInfoNew* reward =
        TasksManagerNew::Instance().GetAchievementInfo(index + TasksManagerNew::kTasksPerSet);
    if (!reward) {
        return;
    }
    engine::Ref<AchievementCellNew> me(this);
    // The callback tests its reference before it redraws the button, so an empty one is passed
    // over.
    FreeRewardManagerNew::Instance().SetFreeRewardType(reward->rewardType, reward->rewardAmount, [me] {
        if (me) {
            me->ResetBtn();
        }
    });
    // Recorded before ResetBtn, which reads this flag through GetState to turn the row to claimed.
    // The index is the achievement's own, without the kTasksPerSet offset.
    PlayerInfoNew::Instance().SetCurrentAchivementReward(index, true);
    ResetBtn();
}
