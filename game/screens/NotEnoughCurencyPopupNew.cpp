/*
 * Tells the player that a purchase lacked coins or keys and offers the ways out. Show copies the
 * popup data held by InAppManagerNew, the button handlers read that copy to tell coins from keys,
 * and Hide clears it. With the in-game screen on top, OK and cancel may also call
 * SaveMeManagerNew, since a revive offer can be waiting there. The click handlers do nothing while
 * there is no screen controller.
 */
#include "game/screens/NotEnoughCurencyPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/Strings.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/InAppManagerNew.h"
#include "game/progression/ShopManagerNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/screens/ScreenButtons.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(NotEnoughCurencyPopupNew);

void NotEnoughCurencyPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("popupTitle", popupTitle);
    v("popupDescription", popupDescription);
    v("freeLbl", freeLbl);
    v("amountLbl", amountLbl);
    v("fillSpr", fillSpr);
    v("viewIconSpr", viewIconSpr);
    v("iconSpr", iconSpr);
    v("iconSprBigCenter", iconSprBigCenter);
    v("freeCollider", freeCollider);
    v("okButton", okButton);
    v("cancelButton", cancelButton);
    v("freeButton", freeButton);
    v("freeRewardButton", freeRewardButton);
    v("coinSprite", coinSprite);
    v("keySprite", keySprite);
}

void NotEnoughCurencyPopupNew::Init() {
    UIBaseScreenNew::Init();
    ScreenButtons::OnClick(okButton.get(), *this, &NotEnoughCurencyPopupNew::OnOkClicked);
    ScreenButtons::OnClick(cancelButton.get(), *this, &NotEnoughCurencyPopupNew::OnCancelClicked);
    ScreenButtons::OnClick(freeButton.get(), *this, &NotEnoughCurencyPopupNew::OnFreeViewClick);
    ScreenButtons::OnClick(freeRewardButton.get(), *this, &NotEnoughCurencyPopupNew::OnFreeReward);
}

void NotEnoughCurencyPopupNew::Show() {
    UIBaseScreenNew::Show();
    InAppManagerNew* manager = InAppManagerNew::instance();
    // Without data the texts and pictures keep what they had, so InAppManagerNew must hold the
    // data before this popup is shown.
    if (!manager || !manager->GetPopupData()) {
        return;
    }
    _popupData = manager->GetPopupData();
    if (popupTitle) {
        popupTitle->setText(_popupData->popupTitle);
    }
    if (popupDescription) {
        popupDescription->setText(_popupData->popupDescription);
    }
    if (freeLbl) {
        freeLbl->setText(Strings::Get(LanguageKey::UI_POPUP_NOT_ENOUGH_CURENCY_BUTTON_FREE));
    }
    const std::string& picture = _popupData->isCoins ? coinSprite : keySprite;
    for (auto* sprite : {&iconSpr, &iconSprBigCenter}) {
        if (*sprite) {
            (*sprite)->setSpriteName(picture);
        }
    }
    if (amountLbl) {
        const FreeRewardManagerNew& rewards = FreeRewardManagerNew::Instance();
        amountLbl->setText(
            std::to_string(_popupData->isCoins ? rewards.freeViewCoinReward : rewards.freeViewGemReward));
    }
    for (auto* sprite : {&fillSpr, &viewIconSpr, &iconSpr}) {
        if (*sprite) {
            (*sprite)->setColor(engine::Color::white());
        }
    }
    if (freeCollider) {
        freeCollider->setEnabled(true);
    }
}

void NotEnoughCurencyPopupNew::Hide() {
    // Both the copy and the manager's data go, so old data cannot decide the currency or the tab
    // next time.
    _popupData.reset();
    if (InAppManagerNew* manager = InAppManagerNew::instance()) {
        manager->ForgetPopupData();
    }
    UIBaseScreenNew::Hide();
}

bool NotEnoughCurencyPopupNew::OverReviveOffer() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    // Both tests are needed: the in-game screen can be on top with no revive offer queued, and a
    // queued offer counts just while that screen is up.
    return controller && controller->GetTopScreenName() == UIScreenControllerNew::kIngameUI &&
           controller->IsPopupAlreadyQueued(SaveMeManagerNew::kSaveMePopup);
}

void NotEnoughCurencyPopupNew::OnOkClicked() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        return;
    }
    // Both flags are read before anything closes, because Hide clears _popupData. Missing data
    // counts as keys, with no popup beneath.
    const bool coins = _popupData && _popupData->isCoins;
    const bool lastIsPopup = _popupData && _popupData->lastIsPopup;
    // Set before the switch so that the shop can open on the matching tab: 1 for coins, 2 for
    // keys.
    ShopManagerNew::Instance().barIndex = coins ? kCoinsTab : kKeysTab;
    // Must come before the switch: once the shop is on top, OverReviveOffer is false.
    if (OverReviveOffer()) {
        // The run waits at the revive offer; it comes back when the player does.
        SaveMeManagerNew::LeaveForShop();
    }
    if (controller->GetTopScreenName() != SaveMeManagerNew::kCoinShop) {
        controller->SwitchScreen(SaveMeManagerNew::kCoinShop);
    }
    // With lastIsPopup set, two popups are closed, this one and the one beneath it; otherwise one.
    if (lastIsPopup) {
        controller->ClosePopup();
    }
    controller->ClosePopup();
}

void NotEnoughCurencyPopupNew::OnCancelClicked() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        return;
    }
    // Over the in-game screen two popups are closed, on other screens one.
    if (controller->GetTopScreenName() == UIScreenControllerNew::kIngameUI) {
        SaveMeManagerNew::SkipReviveIfPurchaseFailed();
        controller->ClosePopup();
    }
    controller->ClosePopup();
}

void NotEnoughCurencyPopupNew::OnFreeViewClick() {
    if (!UIScreenControllerNew::Instance()) {
        return;
    }
    // Decided now, not when the video ends, because Hide may have cleared _popupData by then.
    // Missing data counts as coins here.
    const bool keys = _popupData && !_popupData->isCoins;
    engine::Ref<NotEnoughCurencyPopupNew> me(this);
    TriggerVideoAd(
        [me, keys] {
            // The popup may be gone when the callback runs, and then no reward is prepared.
            if (me) {
                me->PrepareFreeReward(keys);
            }
        },
        nullptr);
}

void NotEnoughCurencyPopupNew::PrepareFreeReward(bool keys) {
    FreeRewardManagerNew::Instance().SetFreeViewReward(
        keys ? RewardTypeNew::viewkeys : RewardTypeNew::viewcoins, ScreenButtons::CloseTopPopup);
    // Just the coin reward is tracked, and then only with the cached upgrades screen active. The
    // event text reads "watch an ad for coins, item upgrade screen".
    if (keys) {
        return;
    }
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    const UIBaseScreenNew* upgrades = controller ? controller->GetScreenFromCache(kUpgradesShop) : nullptr;
    if (upgrades && upgrades->isActive) {
        SDKManager::Instance().TrackEvent("UE", "button", "观看广告获取金币_道具升级界面");
    }
}

void NotEnoughCurencyPopupNew::OnFreeReward() {
    if (!UIScreenControllerNew::Instance()) {
        return;
    }
    FreeRewardManagerNew::Instance().SetFreeViewReward(RewardTypeNew::viewcoins,
                                                       ScreenButtons::CloseTopPopup);
}
