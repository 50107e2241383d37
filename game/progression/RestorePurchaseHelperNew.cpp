/*
 * Fills a reward button with its texts and switches it between open and counting. Texts and reward
 * amounts are read when the component is enabled, so a change shows at the next enabling, while
 * update polls the timer and passes the answer to showOpen. Widget references are tested before
 * use, so some may be left unbound.
 */
#include "game/progression/RestorePurchaseHelperNew.h"

#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/LanguageKey.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/FreeRewardManagerNew.h"

#include <string>

ENGINE_REGISTER_COMPONENT(RestorePurchaseHelperNew);

namespace {
void setText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}
} // namespace

void RestorePurchaseHelperNew::fields(engine::FieldVisitor& v) {
    v("titleLbl", titleLbl);
    v("keyCountLbl", keyCountLbl);
    v("coinCountLbl", coinCountLbl);
    v("freeLbl", freeLbl);
    v("timeLbl", timeLbl);
    v("collectLbl", collectLbl);
    v("fillSpr", fillSpr);
    v("videoSpr", videoSpr);
    v("buttonCollider", buttonCollider);
}

void RestorePurchaseHelperNew::awake() {
    coolDown();
}

// Builds the timer on first use and keeps it, so the call in awake is not a precondition for
// update, and the returned reference stays valid while the component lives.
TimeCoolDownNew& RestorePurchaseHelperNew::coolDown() {
    if (!coolDown_) {
        coolDown_.emplace(kCoolDownKey, kCoolDownSeconds);
    }
    return *coolDown_;
}

void RestorePurchaseHelperNew::onEnable() {
    const FreeRewardManagerNew& rewards = FreeRewardManagerNew::Instance();
    const std::string coins = std::to_string(rewards.freeViewCoinReward);
    const std::string gems = std::to_string(rewards.freeViewGemReward);
    // The title is filled in two passes: Arg0 puts in the coins, then Arg with index 1 puts the
    // gems into that result.
    setText(titleLbl,
            TextFormatNew::Arg(
                TextFormatNew::Arg0(Strings::Get(LanguageKey::UI_POPUP_WATCH_VIDEO_TITLE), coins), 1, gems));
    setText(keyCountLbl, "X" + gems);
    setText(coinCountLbl, "X" + coins);
    setText(freeLbl, Strings::Get(LanguageKey::SHOP_BOX_LABEL_FERR));
    setText(collectLbl, Strings::Get(LanguageKey::UI_SCREEN_SHOP_FREE_GEMS_GET));
}

void RestorePurchaseHelperNew::update() {
    const TimeCoolDownNew& timer = coolDown();
    const bool open = timer.IsCoolingDownOver();
    // An open button gets an empty text, which clears the last countdown shown.
    setText(timeLbl,
            open ? std::string()
                 : Strings::Get(LanguageKey::UI_SCREEN_SHOP_FREE_GEMS_CD) + timer.GetCoolingDownTime2());
    showOpen(open);
}

// The collider is disabled instead of the whole button being hidden, so during the countdown it
// takes no tap but its fill can still show, tinted by dropping red from 1 to 0.
void RestorePurchaseHelperNew::showOpen(bool open) {
    if (buttonCollider) {
        buttonCollider->setEnabled(open);
    }
    if (collectLbl) {
        collectLbl->gameObject().setActive(open);
    }
    if (fillSpr) {
        fillSpr->setColor(open ? engine::Color(1, 1, 1, 1) : engine::Color(0, 1, 1, 1));
    }
    if (videoSpr) {
        videoSpr->gameObject().setActive(open);
    }
}
