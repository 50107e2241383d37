/*
 * Drives one row of the online-rewards popup. Init copies the row's zone and the one before it
 * from the manager, and Show fills the texts and draws the row. Signs and buttons follow state(),
 * which is worked out afresh from online time and the paid flag rather than stored. Collecting
 * pays the rewards, sets the paid flag and lowers the waiting count behind the menu button's hint.
 * Init must come before Show, or the row has no zone and stays locked.
 */
#include "game/progression/OnlineRewardLineNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/OnlineRewardManagerNew.h"
#include "game/progression/TasksManagerNew.h"

ENGINE_REGISTER_COMPONENT(OnlineRewardLineNew);

namespace {
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}
} // namespace

void OnlineRewardLineNew::fields(engine::FieldVisitor& v) {
    v("index", index);
    v("rewardHelpers", rewardHelpers);
    v("slider", slider);
    v("collectBtn", collectBtn);
    v("lockedBtn", lockedBtn);
    v("mask", mask);
    v("lockedSign", lockedSign);
    v("openingSign", openingSign);
    v("gotSign", gotSign);
    v("timeLabel", timeLabel);
    v("collectLabel", collectLabel);
    v("particle", particle);
}

void OnlineRewardLineNew::awake() {
    BindClick(collectBtn, *this, &OnlineRewardLineNew::OnGetClick);
}

void OnlineRewardLineNew::Init() {
    // Cleared first so that a bad index or missing manager leaves no zone from an earlier Init.
    zone_.reset();
    previous_.reset();
    const auto* manager = OnlineRewardManagerNew::Instance();
    if (!manager || index < 0 || index >= manager->ZoneCount()) {
        return;
    }
    const auto& zones = manager->Zones();
    zone_ = zones[static_cast<std::size_t>(index)];
    if (index >= 1) {
        previous_ = zones[static_cast<std::size_t>(index - 1)];
    }
    for (std::size_t i = 0; i < rewardHelpers.size(); ++i) {
        if (!rewardHelpers[i]) {
            continue;
        }
        // Cells beyond the zone's rewards are hidden; rewards beyond the cells are not displayed
        // but are still paid by OnGetClick.
        const bool has = i < zone_->rewards.size();
        rewardHelpers[i]->gameObject().setActive(has);
        if (has) {
            rewardHelpers[i]->SetIcomAndNumber(zone_->rewards[i].icon, zone_->rewards[i].number);
        }
    }
}

void OnlineRewardLineNew::Show() {
    if (collectLabel) {
        collectLabel->setText(Strings::Get(LanguageKey::UI_POPUP_ONLINE_REWARD_BUTTON_GET));
    }
    if (timeLabel) {
        // The deadline is in seconds and the text takes whole minutes, so 600 gives 10.
        timeLabel->setText(
            TextFormatNew::Arg0(Strings::Get(LanguageKey::UI_POPUP_ONLINE_REWARD_INTERVAL_TIME),
                                std::to_string(Deadline() / 60)));
    }
    RefreshSign();
    RefreshSlider();
    RefreshButton();
}

OnlineRewardLineNew::State OnlineRewardLineNew::state() const {
    // A row without a zone counts as locked, which also guarantees that zone_ is set whenever the
    // state is Waiting.
    if (!zone_ || PlayerInfoNew::Instance().GetOnlineTime() < zone_->deadline) {
        return State::Locked;
    }
    return PlayerInfoNew::Instance().GetOnlineZonePayedOut(index) ? State::Collected : State::Waiting;
}

void OnlineRewardLineNew::RefreshButton() {
    const State s = state();
    setShown(mask, s == State::Collected);
    if (collectBtn) {
        collectBtn->gameObject().setActive(s == State::Waiting);
    }
    setShown(lockedBtn, s == State::Locked);
}

void OnlineRewardLineNew::RefreshSign() {
    const State s = state();
    setShown(lockedSign, s == State::Locked);
    setShown(openingSign, s == State::Waiting);
    setShown(gotSign, s == State::Collected);
}

float OnlineRewardLineNew::SliderValue(int online) const {
    if (!zone_ || online >= zone_->deadline) {
        return 1;
    }
    if (previous_) {
        // The bar covers only the stretch since the previous deadline. With deadlines 300 and 600,
        // an online time of 450 gives 150 / 300, so 0.5, and anything below 300 gives 0.
        const int span = zone_->deadline - previous_->deadline;
        if (online < previous_->deadline || span <= 0) {
            return 0;
        }
        return static_cast<float>(online - previous_->deadline) / static_cast<float>(span);
    }
    return zone_->deadline > 0 ? static_cast<float>(online) / static_cast<float>(zone_->deadline) : 1.0f;
}

void OnlineRewardLineNew::RefreshSlider() {
    if (slider) {
        slider->setValue(SliderValue(PlayerInfoNew::Instance().GetOnlineTime()));
    }
}

void OnlineRewardLineNew::pay(const OnlineRewardNew& reward) {
    auto& profile = PlayerInfoNew::Instance();
    switch (reward.rewardType) {
    case OnlineRewardTypeNew::Coins:
        profile.AddCoins(reward.number);
        // Coins also report progress to the earn-coin tasks; the other types do not.
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::EarnCoin, reward.number, -1);
        break;
    case OnlineRewardTypeNew::Keys:
        profile.AddKeys(reward.number);
        break;
    case OnlineRewardTypeNew::HeadSprint:
        profile.IncreaseUpgradeAmount(PropTypeNew::headstart2000, reward.number);
        break;
    case OnlineRewardTypeNew::ScoreBooster:
        profile.IncreaseUpgradeAmount(PropTypeNew::scorebooster, reward.number);
        break;
    case OnlineRewardTypeNew::Notset:
        break;
    }
}

void OnlineRewardLineNew::OnGetClick() {
    // Only a reached zone not yet collected pays: a second tap before the button hides,
    // or Return on a hidden button, pays nothing more.
    if (state() != State::Waiting) {
        return;
    }
    for (const auto& reward : zone_->rewards) {
        pay(reward);
    }
    // The flag must be set before the refreshes below, since state() reads it to turn from Waiting
    // to Collected.
    PlayerInfoNew::Instance().SetOnlineZonePayedOut(index, true);
    if (auto* manager = OnlineRewardManagerNew::Instance()) {
        // Clamped at zero because the menu button raises this count separately, so a zone
        // collected here may not be in it yet.
        manager->PayedOut(std::max(0, manager->PayedOut() - 1));
    }
    setShown(particle, true);
    RefreshButton();
    RefreshSign();
}
