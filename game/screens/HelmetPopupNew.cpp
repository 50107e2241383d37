/*
 * Fills the popup's labels in two ways. Fixed texts are set each time the popup is enabled, while
 * the three amounts are read from the player's profile on showing and again whenever the profile
 * reports a change. The change events are followed only between onEnable and onDisable, so changes
 * made outside that span are picked up by the refresh in Show.
 */
#include "game/screens/HelmetPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UILabel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/PropTypeNew.h"
#include "game/core/Strings.h"

ENGINE_REGISTER_COMPONENT(HelmetPopupNew);

namespace {
// A label that is not assigned is skipped, so a layout may leave some of them out.
void setText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

// Ties a member function to an event and returns the subscription, which the caller has to keep
// for as long as it wants to listen. The callback holds a Ref and tests it before each call
// instead of relying on a bare pointer.
template <class Popup>
engine::Subscription listen(engine::Event<>& event, Popup& popup, void (Popup::*handler)()) {
    engine::Ref<Popup> me(&popup);
    return engine::Subscription(event, event.subscribe([me, handler] {
        if (me) {
            ((*me).*handler)();
        }
    }));
}
} // namespace

// The base screen's fields are visited first, then the labels this popup adds.
void HelmetPopupBase::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("popupTitle", popupTitle);
    v("helmetDescription1", helmetDescription1);
    v("helmetDescription2", helmetDescription2);
    v("coinsLabel", coinsLabel);
    v("gemsLabel", gemsLabel);
    v("helmetAmountLabel", helmetAmountLabel);
    v("getLbl", getLbl);
    v("adLbl", adLbl);
}

void HelmetPopupNew::onEnable() {
    UIBaseScreenNew::onEnable();
    auto& profile = PlayerInfoNew::Instance();
    _coins = listen(profile.onCoinsChanged, *this, &HelmetPopupNew::UpdateCoinsUI);
    _keys = listen(profile.onKeysChanged, *this, &HelmetPopupNew::UpdateGemsUI);
    _powerups = listen(profile.onPowerupAmountChanged, *this, &HelmetPopupNew::UpdateLabels);
    setText(popupTitle, Strings::Get(LanguageKey::HOVERBOARD_POPUP));
    setText(helmetDescription1, Strings::Get(LanguageKey::HOVERBOARD_POPUP_DESCRIPTION_1));
    setText(helmetDescription2, Strings::Get(LanguageKey::HOVERBOARD_POPUP_DESCRIPTION_2));
    setText(getLbl, Strings::Get(LanguageKey::UI_SCREEN_SHOP_FREE_GEMS_GET) + " 3");
    setText(adLbl, Strings::Get(LanguageKey::UI_POPUP_HELMET_AD_GET_TIP));
}

// Ends the subscriptions before the base class does its own disabling, so no label is updated by
// an event after that.
void HelmetPopupNew::onDisable() {
    _coins.reset();
    _keys.reset();
    _powerups.reset();
    UIBaseScreenNew::onDisable();
}

// The amounts are read here without waiting for an event, because an event only tells of changes
// made while the popup listens.
void HelmetPopupNew::Show() {
    UIBaseScreenNew::Show();
    UpdateCoinsUI();
    UpdateGemsUI();
    UpdateLabels();
}

void HelmetPopupNew::Hide() {
    UIBaseScreenNew::Hide();
}

void HelmetPopupNew::UpdateCoinsUI() {
    setText(coinsLabel, std::to_string(PlayerInfoNew::Instance().amountOfCoins()));
}

// What the popup shows as gems is the profile's count of keys, which is why this handler hangs on
// the key event.
void HelmetPopupNew::UpdateGemsUI() {
    setText(gemsLabel, std::to_string(PlayerInfoNew::Instance().amountOfKeys()));
}

void HelmetPopupNew::UpdateLabels() {
    setText(helmetAmountLabel,
            std::to_string(PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::helmet)));
}
