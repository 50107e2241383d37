/*
 * Drives the wheel's spin button as a small state machine around `type`, which says how the next
 * spin is paid. Reload picks the look and the type together, for the menu or for the game-over
 * screen, and OnClick acts on that type alone. In the menu form update polls the free spin and
 * calls Reload when its availability no longer fits the type. OnButtonClick is raised on the free
 * and the paid path, and not when coins are short.
 */
#include "game/progression/LotteryButtonHelpNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/core/Strings.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameStatsNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(LotteryButtonHelpNew);

namespace {
// The greyed look of a video that cannot be played: the fill's red channel off.
const engine::Color kVideoTint{0, 1, 1, 1};
const engine::Color kVideoLabelTint{0.5f, 0.5f, 0.5f, 1};

// Unset parts are skipped here and in setText, so a template may leave some of them out.
void show(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) {
        part->setActive(shown);
    }
}

void setText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}
} // namespace

void LotteryButtonHelpNew::fields(engine::FieldVisitor& v) {
    v("isActive", isActive);
    v("fill", fill);
    v("amount", amount);
    v("freeFillSpriteName", freeFillSpriteName);
    v("payFillSpriteName", payFillSpriteName);
    v("free", free);
    v("usePay", usePay);
    v("watchVideo", watchVideo);
    v("nextFreeTimeGo", nextFreeTimeGo);
    v("freeLabel", freeLabel);
    v("freeVideoLabel", freeVideoLabel);
    v("usecoinAmound", usecoinAmound);
    v("timeLbl", timeLbl);
    v("nextLbl", nextLbl);
    v("adLbl", adLbl);
    v("adSprits", adSprits);
    v("buttonCollider", buttonCollider);
}

void LotteryButtonHelpNew::awake() {
    setText(usecoinAmound, std::to_string(amount));
    engine::Ref<engine::UIButton> button(gameObject().getComponent<engine::UIButton>());
    BindClick(button, *this, &LotteryButtonHelpNew::OnClick);
}

void LotteryButtonHelpNew::onEnable() {
    setText(nextLbl, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_NEXT_FREE_SPIN_TIME));
    setText(adLbl, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_AD_SPIN_TIP));
}

void LotteryButtonHelpNew::update() {
    // The game-over form clears isActive, which stops the polling, so its look stays until the
    // next Reload.
    if (!isActive) {
        return;
    }
    auto& profile = PlayerInfoNew::Instance();
    if (!profile.CheckIfLotteryCanFree()) {
        show(nextFreeTimeGo, true);
        setText(timeLbl, profile.LotteryFreeTimeSpan());
        // Reloads only when the type still says free, so the look is rebuilt once at the change
        // and not on each frame; the test on kFree below does the same in the other direction.
        if (type == kFree) {
            Reload(force); // the free spin was used elsewhere: show the paid look
        }
        return;
    }
    if (type != kFree) {
        Reload(force);
    }
    // reloadForMenu does not touch the count-down, so it is hidden here once a free spin is ready.
    show(nextFreeTimeGo, false);
}

void LotteryButtonHelpNew::Reload(bool forced) {
    // Remembered so that the reloads started by update and OnClick repeat the same form.
    force = forced;
    if (force) {
        reloadForGameOver();
    } else {
        reloadForMenu();
    }
}

void LotteryButtonHelpNew::reloadForGameOver() {
    type = kCoins;
    // With 0 or 1 plays the greyed video look is shown; from 2 on all the looks and the fill are
    // hidden and the type becomes kNone, for which OnClick does nothing.
    const int plays = GameStatsNew::Instance().gameOverPlayLotteryCount();
    if (plays < 2) {
        if (plays == 1) {
            setText(freeVideoLabel, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_BUTTON_SPIN_FREE_AGAIN));
        }
        // Switched off together with this look; reloadForMenu switches it on again, which a button
        // that changes from one form to the other needs.
        if (buttonCollider) {
            buttonCollider->setEnabled(false);
        }
        type = kVideo;
        show(watchVideo, true);
        show(free, false);
        show(usePay, false);
        showFill(freeFillSpriteName, true);
        for (const auto& sprite : adSprits) {
            if (sprite) {
                sprite->setColor(kVideoTint);
            }
        }
        if (freeVideoLabel) {
            freeVideoLabel->setColor(kVideoLabelTint);
        }
    } else {
        show(watchVideo, false);
        show(free, false);
        show(usePay, false);
        if (fill) {
            fill->gameObject().setActive(false);
        }
        type = kNone;
    }
    show(nextFreeTimeGo, false);
    isActive = false;
}

void LotteryButtonHelpNew::reloadForMenu() {
    // Lets update start polling, which keeps the count-down and the type current from here on.
    isActive = true;
    if (buttonCollider) {
        buttonCollider->setEnabled(true);
    }
    auto& profile = PlayerInfoNew::Instance();
    if (profile.CheckIfLotteryCanFree()) {
        show(free, true);
        show(watchVideo, false);
        show(usePay, false);
        showFill(freeFillSpriteName, false);
        setText(freeLabel, Strings::Get(LanguageKey::UI_POPUP_LOTTERY_BUTTON_SPIN_FREE));
        type = kFree;
        return;
    }
    profile.CheckIfLotteryCanWatchFreeView(); // keeps the day's video count current
    show(watchVideo, false);
    show(free, false);
    show(usePay, true);
    showFill(payFillSpriteName, false);
    type = kCoins;
}

void LotteryButtonHelpNew::showFill(const std::string& sprite, bool videoTint) {
    if (!fill) {
        return;
    }
    // The game-over form may have hidden the fill, so it is shown again before it is dressed. An
    // empty sprite name keeps the current sprite, and the colour is set each time so that no video
    // tint lingers.
    fill->gameObject().setActive(true);
    if (!sprite.empty()) {
        fill->setSpriteName(sprite);
    }
    fill->setColor(videoTint ? kVideoTint : engine::Color(1, 1, 1, 1));
}

void LotteryButtonHelpNew::OnClick() {
    switch (type) {
    case kFree:
        // Raised before the free spin is used up, so listeners run while the profile still counts
        // it as available. The Reload comes last because it reads the state that UseLotteryFree
        // leaves.
        OnButtonClick.raise();
        PlayerInfoNew::Instance().UseLotteryFree();
        Reload(force);
        break;
    case kCoins:
        payWithCoins();
        break;
    case kVideo:
        // No video SDK is bound here: the video spin only checks the network and says so.
        UIScreenControllerNew::CheckNetwork();
        engine::Log::info("---------------------未接广告SDK--------------------");
        break;
    default:
        break;
    }
}

void LotteryButtonHelpNew::payWithCoins() {
    auto& profile = PlayerInfoNew::Instance();
    // A negative amount counts as 0; without this the subtraction below would add coins.
    const int price = std::max(amount, 0);
    if (profile.amountOfCoins() < price) {
        // Gets the full price, not the shortfall: with 400 coins and a price of 500 it is handed
        // 500, nothing is charged and no spin is granted.
        PurchaseHandlerNew::Instance().PurchaseCoinsIfNeeded(price);
        return;
    }
    // The coins go and the spending is reported to the missions before the event, so listeners
    // already see the reduced balance.
    profile.amountOfCoins(SatIntNew::sub(profile.amountOfCoins(), price));
    TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::SpendCoin, price, -1);
    OnButtonClick.raise();
}
