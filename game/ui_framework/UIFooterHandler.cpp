/*
 * Keeps the footer's two buttons and their badges in step with the game. While enabled it listens
 * for upgrade purchases and re-evaluates the badges from the player's profile; a separate routine,
 * started once in start(), gives the badges their bobbing motion. Selecting a button first resets
 * both, then fills the chosen one.
 */
#include "game/ui_framework/UIFooterHandler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UISprite.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/progression/PurchaseHandlerNew.h"

ENGINE_REGISTER_COMPONENT(UIFooterHandler);

void UIFooterHandler::fields(engine::FieldVisitor& v) {
    v("character", character);
    v("upgrade", upgrade);
    v("tips", tips);
}

void UIFooterHandler::start() {
    startRoutine(startBobbing());
}

engine::Routine UIFooterHandler::startBobbing() {
    // The badges' layout settles in the first frame; bob from where they end up.
    co_await engine::nextFrame();
    for (auto& tip : tips) {
        if (!tip) {
            continue;
        }
        tip->markAsChanged();
        engine::GameObject& badge = tip->gameObject();
        glm::vec3 rest = badge.transform().localPosition();
        auto& bob = engine::TweenPosition::begin(badge, kBobSeconds, rest + glm::vec3(0, kBobHeight, 0));
        // The tween runs between the rest position and a point kBobHeight above it, and PingPong
        // sends it back and forth, so the badge doesn't drift away from its place.
        bob.from = rest;
        bob.style = engine::UITweenStyle::PingPong;
    }
}

void UIFooterHandler::onEnable() {
    // Refreshing here as well as on each purchase catches changes made while the footer was
    // disabled and not subscribed.
    UpdateTips();
    engine::Ref<UIFooterHandler> me(this);
    purchaseHandle_ = PurchaseHandlerNew::AddOnUpgradePurchase([me] {
        if (me) {
            me->UpdateTips();
        }
    });
}

void UIFooterHandler::onDisable() {
    // Pairs with the subscription in onEnable; without it, each disable and enable would leave one
    // more handler registered.
    PurchaseHandlerNew::RemoveOnUpgradePurchase(purchaseHandle_);
    purchaseHandle_ = 0;
}

void UIFooterHandler::OnButtonClick(int selected) {
    // Both buttons are cleared first, so an unknown number leaves neither filled and logs a
    // warning.
    InitButtonType();
    if (selected == kUpgradeButton) {
        upgrade.SetFill(true);
    } else if (selected == kCharacterButton) {
        character.SetFill(true);
    } else {
        engine::Log::warning(engine::Log::format("没有设置初始选择按钮！", " (", gameObject().path(), ")"));
    }
}

void UIFooterHandler::InitButtonType() {
    character.SetFill(false);
    upgrade.SetFill(false);
    character.SetLabel(Strings::Get(LanguageKey::Footer_Character));
    upgrade.SetLabel(Strings::Get(LanguageKey::Footer_Prop));
}

void UIFooterHandler::UpdateTips() {
    const PlayerInfoNew& profile = PlayerInfoNew::Instance();
    showTip(0, profile.CanUnlockCharacter());
    showTip(1, profile.CanIncreasePowerup());
}

void UIFooterHandler::showTip(std::size_t index, bool shown) {
    // A tips list that is short or has empty entries is accepted; the missing badge is skipped.
    if (index < tips.size() && tips[index]) {
        tips[index]->gameObject().setActive(shown);
    }
}
