/*
 * Fills the subscription popup from the profile and the localised texts, and turns its clicks into
 * actions. Init binds the buttons, the toggle and the two links. Each Show then redraws in two
 * steps: Refresh sets what depends on the subscription, and RefreshLabel writes the texts that do
 * not. The toggle works the other way, writing the player's choice to the profile, from which
 * Refresh reads it back.
 */
#include "game/progression/SubscriptionPopupNew.h"

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/OpenUrl.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/fx/SettingsPopupNew.h"

#include <array>

ENGINE_REGISTER_COMPONENT(SubscriptionPopupNew);

namespace {
// Paired by index with the advantages labels, so a change of order here moves the texts between
// labels.
constexpr std::array kAdvantages = {
    LanguageKey::UI_POPUP_SUBSCRIBE_CONTENT_REMOVE,
    LanguageKey::UI_POPUP_SUBSCRIBE_CONTENT_ADS,
    LanguageKey::UI_POPUP_SUBSCRIBE_CONTENT_DISCOUNT_GEMS,
    LanguageKey::UI_POPUP_SUBSCRIBE_CONTENT_EXCLUSIVE_ROLE,
    LanguageKey::UI_POPUP_SUBSCRIBE_CONTENT_MONK,
    LanguageKey::UI_POPUP_SUBSCRIBE_CONTENT_DOUBLE_COINS,
};

// A label that is not set is skipped, so a layout may leave some out.
void setText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}
} // namespace

void SubscriptionPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("purchaseBtn", purchaseBtn);
    v("purchaseLabel", purchaseLabel);
    v("trialDescription", trialDescription);
    v("toggle", toggle);
    v("titleLabel", titleLabel);
    v("reminderLabel", reminderLabel);
    v("subscribeInfo", subscribeInfo);
    v("termsLink", termsLink);
    v("policyLink", policyLink);
    v("advantages", advantages);
}

void SubscriptionPopupNew::Init() {
    UIBaseScreenNew::Init();
    // The handlers hold this reference instead of a bare pointer and test it at each call.
    engine::Ref<SubscriptionPopupNew> me(this);
    if (purchaseBtn) {
        bindings_.emplace_back(purchaseBtn->clicked, purchaseBtn->clicked.subscribe([me] {
            if (me) {
                me->Pay();
            }
        }));
    }
    if (toggle) {
        bindings_.emplace_back(toggle->onChange, toggle->onChange.subscribe([me](bool on) {
            if (me) {
                me->OnToggleValue(on);
            }
        }));
    }
    // The links open their pages in the system browser.
    auto bindLink = [&](const engine::Ref<engine::UILabel>& label, std::string url) {
        // A link reacts to clicks only when its label's own object carries a button; otherwise it
        // stays plain text.
        auto* button = label ? label->gameObject().getComponent<engine::UIButton>() : nullptr;
        if (button) {
            bindings_.emplace_back(button->clicked, button->clicked.subscribe([url = std::move(url)] {
                engine::OpenUrl::open(url);
            }));
        }
    };
    bindLink(termsLink, SettingsPopupNew::TermsUrl());
    bindLink(policyLink, SettingsPopupNew::PrivacyUrl());
}

void SubscriptionPopupNew::Show() {
    UIBaseScreenNew::Show();
    Refresh();
    RefreshLabel();
}

void SubscriptionPopupNew::Refresh() {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // One flag drives the whole purchase area: a subscriber gets the purchased caption, a button
    // without pulse or hit area, and no trial description.
    const bool subscribed = profile.hasSubscribed();
    if (purchaseBtn) {
        engine::GameObject& button = purchaseBtn->gameObject();
        if (auto* pulse = button.getComponent<engine::TweenScale>()) {
            pulse->setEnabled(!subscribed);
        }
        if (auto* hit = button.getComponent<engine::UIHitRect>()) {
            hit->setEnabled(!subscribed);
        }
    }
    setText(purchaseLabel, Strings::Get(subscribed ? LanguageKey::UI_POPUP_SUBSCRIBE_BUTTON_PURCHASED
                                                   : LanguageKey::UI_POPUP_SUBSCRIBE_BUTTON_TRIAL));
    if (trialDescription) {
        trialDescription->gameObject().setActive(!subscribed);
    }
    if (toggle) {
        toggle->set(profile.ignoreSubscriptionPopup(), false);
    }
}

void SubscriptionPopupNew::RefreshLabel() {
    setText(titleLabel, Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_TRIAL_LABEL));
    setText(trialDescription, Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_BUTTON_TRIAL_TIP));
    setText(reminderLabel, Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_NO_REMINDER));
    // Stops at the shorter list: with four labels only the first four texts are shown, and a
    // seventh label would keep its own text.
    for (std::size_t i = 0; i < advantages.size() && i < kAdvantages.size(); ++i) {
        setText(advantages[i], Strings::Get(kAdvantages[i]));
    }
    setText(subscribeInfo, Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_SUBSCRIBE_INFO));
    setText(termsLink, LinkText(Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_URL_TERMS_OF_USE),
                                SettingsPopupNew::TermsUrl()));
    setText(policyLink, LinkText(Strings::Get(LanguageKey::UI_POPUP_SUBSCRIBE_URL_PRIVACY_POLICY),
                                 SettingsPopupNew::PrivacyUrl()));
}

// Wraps the words in the label's link markup: "Terms" with the address "page" gives
// "[url=page]Terms[/url]". The click itself is handled by the button bound in Init, which has to
// be given the same address.
std::string SubscriptionPopupNew::LinkText(const std::string& words, const std::string& url) {
    return "[url=" + url + "]" + words + "[/url]";
}

// Switching on stores both the flag and the moment the pause ends, 86,400,000,000 microseconds
// (one day) from now. Switching off clears only the flag and leaves the stored moment as it was.
void SubscriptionPopupNew::OnToggleValue(bool on) {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    if (!on) {
        profile.ignoreSubscriptionPopup(false);
        return;
    }
    profile.ignoreSubscriptionNextTime(engine::Clock::utcNowMicros() + kReminderPauseMicros);
    profile.ignoreSubscriptionPopup(true);
}
