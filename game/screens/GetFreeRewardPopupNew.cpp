/*
 * Presents one free reward and carries it through to payment and closing. Show copies the
 * manager's reward into popupData, fills the panel and starts GetReward, which waits, pays if
 * asked and hands over to the flight helper. The end of the flight, or the lack of one, leads to
 * Finish, which runs the reward's callback and closes the popup. isRewardShowing guards this
 * chain: Finish and Hide clear it, so a step that arrives afterwards does nothing.
 */
#include "game/screens/GetFreeRewardPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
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

// The panel icon, the flight's particles and the payment all ask this and isKeys, so a type added
// to either is treated alike in all three.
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
    v("bgPs", bgPs);
    v("coinPs", coinPs);
    v("coinBoomPs", coinBoomPs);
    v("keyPs", keyPs);
    v("keyBoomPs", keyBoomPs);
    v("propPs", propPs);
    v("propBoomPs", propBoomPs);
    v("flyHelper", flyHelper);
    v("anchor", anchor);
}

void GetFreeRewardPopupNew::Init() {
    UIBaseScreenNew::Init();
}

void GetFreeRewardPopupNew::Show() {
    UIBaseScreenNew::Show();
    // Must come before GetReward starts, because it sets isRewardShowing and popupData, which the
    // routine relies on.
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
    // Emptied first, so that when the manager has no reward the last one isn't shown or paid
    // again; the panel then reads "x0" without an icon.
    popupData.reset();
    if (data) {
        popupData = *data;
    }
    setShown(hideGo, true);
    if (bgPs) {
        bgPs->play();
    }
    // The popup is reused, so the icon of the previous reward has to go before one is chosen.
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
    chooseFlight(type);
    if (amountOfItemLbl) {
        amountOfItemLbl->setText("x" + std::to_string(popupData ? popupData->num : 0));
    }
    if (descriptionLbl) {
        descriptionLbl->setText(popupData ? popupData->popupDescription : std::string());
    }
}

// Coins and keys fly with their own trail and burst; other rewards keep the flight's last
// ones. Every reward is put back on the start marker and shown, so a reward after one that
// has landed (and hidden the icon) flies again.
void GetFreeRewardPopupNew::chooseFlight(RewardTypeNew type) {
    if (!flyHelper) {
        return;
    }
    // Without a reward the flight's end position is left as it was.
    if (popupData) {
        const auto& target = popupData->targetPosition;
        flyHelper->SetEndPos({target[0], target[1], target[2]});
    }
    if (isCoins(type)) {
        flyHelper->SelectParticle(coinPs.get(), coinBoomPs.get());
    } else if (isKeys(type)) {
        flyHelper->SelectParticle(keyPs.get(), keyBoomPs.get());
    } else {
        flyHelper->SelectParticle(flyHelper->currentFlyPs.get(), flyHelper->currentBoomPs.get());
    }
}

void GetFreeRewardPopupNew::RefreshLbal() {
    if (getLbl) {
        getLbl->setText(Strings::Get(LanguageKey::UI_POPUP_GET_FREE_REWARD_BUTTON_GET));
    }
}

// Types outside these branches add nothing to the profile. Coins are also reported to the tasks as
// earned; keys and props are not.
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
    // The popup may have been hidden during the wait, and then nothing is paid.
    if (!isRewardShowing) {
        co_return;
    }
    // With payReward unset the reward is only displayed, and the profile isn't changed here.
    if (popupData && popupData->payReward) {
        PayReward();
    }
    if (bgPs) {
        bgPs->stop(true);
    }
    setShown(hideGo, false);
    // The flight's callback is what normally calls Finish, so without a flight it has to be called
    // here or the popup would stay open.
    if (!flyHelper || !popupData) {
        Finish();
        co_return;
    }
    engine::Ref<GetFreeRewardPopupNew> me(this);
    flyHelper->Flying(fly_duration, [me] {
        if (me) {
            me->Finish();
        }
    });
}

void GetFreeRewardPopupNew::Finish() {
    // Lets the callback and the closing happen once for each showing, and not at all if Hide came
    // first.
    if (!isRewardShowing) {
        return;
    }
    if (popupData && popupData->getCallback) {
        // Copied because the callback may lead to Hide, which empties popupData and would destroy
        // the function while it is still running.
        auto callback = popupData->getCallback;
        callback();
    }
    isRewardShowing = false;
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ClosePopup();
    }
}

// The popup's own state is cleared before the manager is told, since RewardPopupClosed may show
// the next reward at once and a later reset would wipe it.
void GetFreeRewardPopupNew::Hide() {
    isRewardShowing = false;
    popupData.reset();
    UIBaseScreenNew::Hide();
    // The shown reward is spent; the next one waiting, if any, opens the popup again.
    FreeRewardManagerNew::Instance().RewardPopupClosed();
}
