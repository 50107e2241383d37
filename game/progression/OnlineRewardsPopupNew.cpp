/*
 * Shows the day's online time and keeps the reward lines current while the popup is open. Init
 * prepares the lines, Show draws them all, and update then redraws only the line at lastIndex,
 * stepping on once its deadline is reached. This relies on rewardLines being in deadline order.
 */
#include "game/progression/OnlineRewardsPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/ButtonBindNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(OnlineRewardsPopupNew);

void OnlineRewardsPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("rewardLines", rewardLines);
    v("titleLabel", titleLabel);
    v("onlineTimeCaption", onlineTimeCaption);
    v("timeLabel", timeLabel);
    v("closeBtn", closeBtn);
}

std::string OnlineRewardsPopupNew::FormatOnlineTime(int seconds) {
    constexpr int kHour = 3600;
    // 3725 seconds split into 1, 2 and 5: the remainder after whole hours is 125, which holds 2
    // full minutes.
    if (seconds > kHour) {
        return TextFormatNew::Clock3(seconds / kHour, seconds % kHour / 60, seconds % 60);
    }
    return TextFormatNew::Clock2(seconds / 60, seconds % 60);
}

void OnlineRewardsPopupNew::onEnable() {
    UIBaseScreenNew::onEnable();
    if (titleLabel) {
        titleLabel->setText(Strings::Get(LanguageKey::UI_POPUP_ONLINE_REWARD_TITLE));
    }
    if (onlineTimeCaption) {
        onlineTimeCaption->setText(Strings::Get(LanguageKey::UI_POPUP_ONLINE_REWARD_ONLINE_TIME));
    }
}

void OnlineRewardsPopupNew::Init() {
    // Lines come first because Deadline() gives 0 until a line has its zone.
    for (auto& line : rewardLines) {
        if (line) {
            line->Init();
        }
    }
    lastIndex = 0;
    for (auto& line : rewardLines) {
        // Uses the time stored by the last update, 0 at first; update moves lastIndex on from
        // here, one line per frame.
        lastIndex += line && onlineTime >= line->Deadline() ? 1 : 0;
    }
    BindClick(closeBtn, *this, &OnlineRewardsPopupNew::OnClose);
    UIBaseScreenNew::Init();
}

void OnlineRewardsPopupNew::Show() {
    UIBaseScreenNew::Show();
    for (auto& line : rewardLines) {
        if (line) {
            line->Show();
        }
    }
}

void OnlineRewardsPopupNew::update() {
    onlineTime = PlayerInfoNew::Instance().GetOnlineTime();
    if (timeLabel) {
        timeLabel->setText(FormatOnlineTime(onlineTime));
    }
    if (lastIndex < 0 || lastIndex >= static_cast<int>(rewardLines.size())) {
        return;
    }
    OnlineRewardLineNew* line = rewardLines[static_cast<std::size_t>(lastIndex)].get();
    // An empty entry is stepped over, or the lines after it would stop refreshing.
    if (!line) {
        ++lastIndex;
        return;
    }
    line->RefreshSlider();
    if (onlineTime >= line->Deadline()) {
        line->RefreshButton();
        line->RefreshSign();
        ++lastIndex;
    }
}

void OnlineRewardsPopupNew::OnClose() {
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ClosePopup();
    }
}
