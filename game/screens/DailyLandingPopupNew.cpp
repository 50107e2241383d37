/*
 * Runs the sign-in popup from showing the calendar to paying the award. Init numbers the day items
 * and binds the buttons once; each Show calls Refresh, which reads the streak and claim state from
 * the profile and arranges the buttons, and then RefreshLabel. The plain button closes the popup
 * and pays once, while the video button does the same with a multiple of 2 from the ad's callback.
 * GetReward depends on consecutiveDays, so Refresh has to run before it.
 */
#include "game/screens/DailyLandingPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/DailyLandingAwardsNew.h"
#include "game/progression/RedPointModel.h"
#include "game/screens/DayItem.h"
#include "game/screens/MainScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(DailyLandingPopupNew);

namespace {
// With a video the plain collect becomes a link under the video button.
constexpr glm::vec3 kCollectUnderVideo{0, -411, 0};
// Taken by the video button, or by the plain collect when no video is ready; the two share it
// because the video button is then inactive.
constexpr glm::vec3 kButtonPlace{0, -328, 0};

void setOutline(const engine::Ref<engine::UILabel>& label, bool outlined) {
    if (label) {
        label->setEffectStyle(outlined ? engine::UIEffect::Outline : engine::UIEffect::None);
    }
}
} // namespace

void DailyLandingPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("dayItems", dayItems);
    v("viewGo", viewGo);
    v("getGo", getGo);
    v("getBg", getBg);
    v("getLabel", getLabel);
    v("underLine", underLine);
    v("adTipLabel", adTipLabel);
    v("closeBtn", closeBtn);
    v("blackBg", blackBg);
}

void DailyLandingPopupNew::Init() {
    UIBaseScreenNew::Init();
    // A second Init would otherwise subscribe the buttons again, and one tap would run its action
    // twice.
    if (inited_) {
        return;
    }
    inited_ = true;
    for (std::size_t i = 0; i < dayItems.size(); ++i) {
        if (dayItems[i]) {
            // Days count from 1, so the item at position 0 stands for day 1.
            dayItems[i]->Init(static_cast<int>(i) + 1);
        }
    }
    bind(viewGo.get(), &DailyLandingPopupNew::OnDoubleClick);
    bind(getGo.get(), &DailyLandingPopupNew::OnReceiceClick);
    bind(closeBtn ? &closeBtn->gameObject() : nullptr, &DailyLandingPopupNew::ClosePop);
}

void DailyLandingPopupNew::bind(engine::GameObject* object, void (DailyLandingPopupNew::*action)()) {
    // A missing object or one without a button is skipped, leaving that action unbound.
    auto* button = object ? object->getComponent<engine::UIButton>() : nullptr;
    if (!button) {
        return;
    }
    engine::Ref<DailyLandingPopupNew> me(this);
    bindings_.emplace_back(button->clicked, button->clicked.subscribe([me, action] {
        if (me) {
            ((*me).*action)();
        }
    }));
}

void DailyLandingPopupNew::Show() {
    UIBaseScreenNew::Show();
    Refresh();
    RefreshLabel();
    SDKManager::Instance().TrackEvent("UE", "view_show", "签到");
}

void DailyLandingPopupNew::Refresh() {
    const int day = PlayerInfoNew::Instance().GetDailyLandingDaysInRow(isGetReward);
    // The cap keeps the conversion from size_t within the range of int.
    const int days = static_cast<int>(std::min<std::size_t>(DailyLandingAwardsNew::awards.size(), 1 << 20));
    // With 7 awards, day 9 becomes 7 and day 0 becomes 1. The inner max keeps the upper bound at 1
    // for an empty table, as std::clamp needs bounds in order.
    consecutiveDays = std::clamp(day, 1, std::max(days, 1));
    for (const auto& item : dayItems) {
        if (item) {
            item->Refresh(isGetReward, consecutiveDays);
        }
    }
    // Once the award is taken, both collect buttons go and their placement no longer matters.
    if (isGetReward) {
        DayItem::SetActive(getGo, false);
        DayItem::SetActive(viewGo, false);
        return;
    }
    DayItem::SetActive(getGo, true);
    placeButtons(SDKManager::Instance().GetVideoFlag());
}

// With a video ready, the plain collect moves down, loses its background and outline and gains an
// underline; otherwise it takes the main place and looks like a full button.
void DailyLandingPopupNew::placeButtons(bool videoReady) {
    DayItem::SetActive(viewGo, videoReady);
    if (viewGo) {
        viewGo->transform().setLocalPosition(kButtonPlace);
    }
    if (getGo) {
        getGo->transform().setLocalPosition(videoReady ? kCollectUnderVideo : kButtonPlace);
    }
    if (getBg) {
        getBg->gameObject().setActive(!videoReady);
    }
    setOutline(getLabel, !videoReady);
    setOutline(underLine, !videoReady);
    if (underLine) {
        underLine->gameObject().setActive(videoReady);
    }
}

void DailyLandingPopupNew::RefreshLabel() {
    if (getLabel) {
        getLabel->setText(Strings::Get(LanguageKey::UI_POPUP_DAILY_BUTTON_GET));
        if (underLine) {
            // The underline is a run of underlined blanks sized from the printed text, so the text
            // must be set first. A width of 52 gives 10 + 1 = 11 blanks.
            const int blanks = static_cast<int>(getLabel->printedSize().x / 5) + 1;
            underLine->setText("[u]" + std::string(static_cast<std::size_t>(std::max(blanks, 0)), ' ') +
                               "[-]");
        }
    }
    if (adTipLabel) {
        adTipLabel->setText(Strings::Get(LanguageKey::UI_POPUP_DAILY_AD_DOUBLE_TIP));
    }
}

void DailyLandingPopupNew::OnReceiceClick() {
    ClosePop();
    GetReward(1);
}

void DailyLandingPopupNew::OnDoubleClick() {
    // The ad's callback may run after this method has returned, so it tests the reference before
    // using the popup.
    engine::Ref<DailyLandingPopupNew> me(this);
    TriggerVideoAd(
        [me] {
            if (me) {
                me->ClosePop();
                me->GetReward(2);
            }
        },
        [] {});
}

void DailyLandingPopupNew::ClosePop() {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup();
    }
}

void DailyLandingPopupNew::GetReward(int multiple) {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    auto* menu = dynamic_cast<MainScreenNew*>(
        controller ? controller->GetScreenFromCache(MainScreenNew::kName) : nullptr);
    // Without the main screen nothing is paid and the red point stays on.
    if (!menu) {
        engine::Log::error("screen is null");
        return;
    }
    const auto& awards = DailyLandingAwardsNew::awards;
    // The table counts from 0, so day 3 reads awards[2]. A day outside the table is treated as
    // coins, which also keeps the lookup within bounds.
    const bool coins =
        consecutiveDays < 1 || static_cast<std::size_t>(consecutiveDays) > awards.size() ||
        awards[static_cast<std::size_t>(consecutiveDays - 1)].type == DailyLandingAwardNew::AwardType::Coins;
    const engine::Ref<engine::GameObject>& icon = coins ? menu->coinIconTrans : menu->keyIconTrans;
    // The payout gets a world position; without an icon the main screen's coin position serves for
    // keys as well.
    const glm::vec3 target = icon ? icon->transform().position() : menu->GetTopUICoinPos();
    PlayerInfoNew::Instance().ReceiveDailyLandingPayout(multiple, target.x, target.y, target.z, nullptr);
    RedPointModel::Instance().ChangeRedPointState(RedPointType::DailyReward, false);
}
