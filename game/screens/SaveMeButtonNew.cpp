/*
 * Gives the player three ways back into a run after death: paying keys, using a free revive or
 * watching a video. Bind joins the buttons to their handlers, and each path ends in Revive, which
 * resumes the run and closes the offer. The key path takes the payment first and goes through
 * ReviveGameSuc, which also raises the next price. The video path stops the popup's clock and
 * waits for the ad's answer. The price, the video count and the purchase flag are static state in
 * SaveMeManagerNew.
 */
#include "game/screens/SaveMeButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/ReviveNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/screens/SaveMePopupNew.h"
#include "game/screens/ScreenButtons.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "game/ui_framework/UIScreenTool.h"

ENGINE_REGISTER_COMPONENT(SaveMeButtonNew);

void SaveMeButtonNew::fields(engine::FieldVisitor& v) {
    v("cancleCollider", cancleCollider);
    v("freeLbl", freeLbl);
    v("saveMePopup", saveMePopup);
    v("watchLbl", watchLbl);
    v("saveMePrice", saveMePrice);
    v("keyButton", keyButton);
    v("freeButton", freeButton);
    v("videoButton", videoButton);
}

void SaveMeButtonNew::awake() {
    if (watchLbl) {
        watchLbl->setText(Strings::Get(LanguageKey::UI_SAVE_REVIVE));
    }
    if (freeLbl) {
        freeLbl->setText(Strings::Get(LanguageKey::UI_POPUP_SAVE_ME_BUTTON_FREE));
    }
}

void SaveMeButtonNew::onEnable() {
    // The price may have doubled since the last offer, so the label is written again whenever the
    // component is enabled.
    ShowPrice();
    if (cancleCollider) {
        // OnClick turns this collider off, and enabling the component is what brings it back.
        cancleCollider->setEnabled(true);
    }
}

void SaveMeButtonNew::ShowPrice() {
    if (saveMePrice) {
        saveMePrice->setText(std::to_string(SaveMeManagerNew::GetNumberOfKeysToSaveMe()));
    }
}

void SaveMeButtonNew::Bind(SaveMePopupNew& popup) {
    saveMePopup = &popup;
    ScreenButtons::OnClick(keyButton.get(), *this, &SaveMeButtonNew::OnClick);
    ScreenButtons::OnClick(freeButton.get(), *this, &SaveMeButtonNew::OnFreeReviveClick);
    ScreenButtons::OnClick(videoButton.get(), *this, &SaveMeButtonNew::WatchVideoOnClick);
    ShowPrice();
}

void SaveMeButtonNew::OnClick() {
    if (cancleCollider) {
        cancleCollider->setEnabled(false);
    }
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const int price = SaveMeManagerNew::GetNumberOfKeysToSaveMe();
    if (profile.amountOfKeys() < price) {
        // The shortage popup covers the offer, whose clock stands meanwhile.
        SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME = true;
        PurchaseHandlerNew::Instance().PurchaseKeysIfNeeded(price);
        return;
    }
    profile.amountOfKeys(profile.amountOfKeys() - price);
    SDKManager::Instance().TrackEvent("UE", "button", "钻石复活");
    ReviveGameSuc();
}

void SaveMeButtonNew::ReviveGameSuc() {
    // The price is read before IncrementNumberOfUsedKeys doubles it, so the task is credited with
    // what was paid: at a price of 2 the task gets 2 and the next revive costs 4.
    const int paid = SaveMeManagerNew::GetNumberOfKeysToSaveMe();
    Revive();
    SaveMeManagerNew::IncrementNumberOfUsedKeys();
    TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::SpendKeys, paid, -1);
}

void SaveMeButtonNew::OnFreeReviveClick() {
    Revive();
}

void SaveMeButtonNew::Revive() {
    SaveMePopupNew::SetPauseButtonVisibility(true);
    ReviveNew::SendRevive();
    SaveMeManagerNew::CountRevive();
    ScreenButtons::CloseTopPopup();
    SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME = false;
}

void SaveMeButtonNew::WatchVideoOnClick() {
    if (!saveMePopup) {
        return;
    }
    saveMePopup->StopClock();
    // The ad may answer after the button or the popup is gone, so both callbacks hold Refs and
    // test them before use.
    engine::Ref<SaveMeButtonNew> me(this);
    engine::Ref<SaveMePopupNew> popup = saveMePopup;
    // An answer that comes after the offer has gone (the run ended meanwhile) is dropped.
    auto success = [me, popup] {
        if (!me || !popup || !popup->isActive) {
            return;
        }
        me->Revive();
        SaveMeManagerNew::AddVideoRelifeCount();
        popup->PlayClock();
        SDKManager::Instance().TrackEvent("UE", "button", "广告复活");
    };
    auto failure = [popup] {
        if (!popup || !popup->isActive) {
            return;
        }
        // The clock starts again before the tip is pushed, so that a loss of focus caused by the
        // push can still stop it. In the other order it would run on beneath the tip.
        popup->PlayClock();
        UIScreenExtend::UIScreenTool::Instance().PushPopup(UIScreenType::TipPopup);
    };
    UIScreenExtend::UIScreenTool::Instance().TriggerAd(AdType::RewardedVideo, success, failure);
}
