#include "game/screens/GetFreeRewardPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/core/Strings.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(GetFreeRewardPopupNew);

namespace {
void setShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

bool isCoins(RewardTypeNew t) {
    return t == RewardTypeNew::coins || t == RewardTypeNew::viewcoins || t == RewardTypeNew::dailycoins ||
           t == RewardTypeNew::doublecoins;
}

bool isKeys(RewardTypeNew t) {
    return t == RewardTypeNew::keys || t == RewardTypeNew::viewkeys || t == RewardTypeNew::dailykeys;
}
} // namespace

void GetFreeRewardPopupBase::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("hideGo", hideGo);
    v("ItemGo", ItemGo);
    v("fly_duration", fly_duration);
    v("getLbl", getLbl);
    v("amountOfItemLbl", amountOfItemLbl);
    v("descriptionLbl", descriptionLbl);
    v("coinIcon", coinIcon);
    v("keyIcon", keyIcon);
    v("headstartIcon", headstartIcon);
    v("scoreboosterIcon", scoreboosterIcon);
}

void GetFreeRewardPopupNew::Init() {
    UIBaseScreenNew::Init();
    if (ItemGo) {
        itemHome_ = ItemGo->transform().localPosition();
    }
}

void GetFreeRewardPopupNew::Show() {
    UIBaseScreenNew::Show();
    ShowRewardPanel();
    RefreshLbal();
    startRoutine(GetReward());
}

void GetFreeRewardPopupNew::ShowRewardPanel() {
    isRewardShowing = true;
    if (AudioPlayerNew* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound("Get_reward_sfx", true);
    }
    const FreeRewardPopupDataNew* data = FreeRewardManagerNew::Instance().GetRewardPopupData();
    popupData.reset();
    if (data) {
        popupData = *data;
    }
    setShown(hideGo, true);
    if (ItemGo) {
        ItemGo->transform().setLocalPosition(itemHome_);
        ItemGo->setActive(true);
    }
    for (auto* icon : {&coinIcon, &keyIcon, &headstartIcon, &scoreboosterIcon}) {
        setShown(*icon, false);
    }
    const RewardTypeNew type = popupData ? popupData->rewardType : RewardTypeNew::notset;
    if (isCoins(type)) {
        setShown(coinIcon, true);
    } else if (isKeys(type)) {
        setShown(keyIcon, true);
    } else if (type == RewardTypeNew::headstart2000 || type == RewardTypeNew::scorebooster) {
        setShown(scoreboosterIcon, true);
    }
    if (amountOfItemLbl) {
        amountOfItemLbl->setText("x" + std::to_string(popupData ? popupData->num : 0));
    }
    if (descriptionLbl) {
        descriptionLbl->setText(popupData ? popupData->popupDescription : std::string());
    }
}

void GetFreeRewardPopupNew::RefreshLbal() {
    if (getLbl) {
        getLbl->setText(Strings::Get(LanguageKey::UI_POPUP_GET_FREE_REWARD_BUTTON_GET));
    }
}

void GetFreeRewardPopupNew::PayReward() {
    if (!popupData) {
        return;
    }
    auto& profile = PlayerInfoNew::Instance();
    const int num = popupData->num;
    const RewardTypeNew type = popupData->rewardType;
    if (isCoins(type)) {
        profile.amountOfCoins(SatIntNew::add(profile.amountOfCoins(), num));
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::EarnCoin, num, -1);
    } else if (isKeys(type)) {
        profile.amountOfKeys(SatIntNew::add(profile.amountOfKeys(), num));
    } else if (type == RewardTypeNew::headstart2000) {
        profile.IncreaseUpgradeAmount(PropTypeNew::headstart2000, num);
    } else if (type == RewardTypeNew::scorebooster) {
        profile.IncreaseUpgradeAmount(PropTypeNew::scorebooster, num);
    } else if (type == RewardTypeNew::helmet) {
        profile.IncreaseUpgradeAmount(PropTypeNew::helmet, num);
    }
}

engine::Routine GetFreeRewardPopupNew::GetReward() {
    co_await engine::seconds(kClaimDelay);
    if (!isRewardShowing) {
        co_return;
    }
    if (popupData && popupData->payReward) {
        PayReward();
    }
    setShown(hideGo, false);
    if (!ItemGo || !popupData) {
        Finish();
        co_return;
    }
    const auto& target = popupData->targetPosition;
    // The target is a point of the world, wherever the popup stands.
    auto* flight = ItemGo->getComponent<engine::TweenPosition>();
    if (!flight) {
        flight = &ItemGo->addComponent<engine::TweenPosition>();
        flight->setEnabled(false);
    }
    flight->worldSpace = true;
    engine::TweenPosition::begin(*ItemGo, fly_duration, {target[0], target[1], target[2]});
    engine::Ref<GetFreeRewardPopupNew> me(this);
    flight->addOnFinished([me] {
        if (me) {
            me->Finish();
        }
    });
}

void GetFreeRewardPopupNew::Finish() {
    if (!isRewardShowing) {
        return;
    }
    if (popupData && popupData->getCallback) {
        auto callback = popupData->getCallback;
        callback();
    }
    isRewardShowing = false;
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ClosePopup();
    }
}

void GetFreeRewardPopupNew::Hide() {
    isRewardShowing = false;
    popupData.reset();
    UIBaseScreenNew::Hide();
    // The shown reward is spent; the next one waiting, if any, opens the popup again.
    FreeRewardManagerNew::Instance().RewardPopupClosed();
}
