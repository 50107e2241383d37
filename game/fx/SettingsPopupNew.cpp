/*
 * Fills in the popup's texts and routes its buttons through one click method. awake binds each
 * button that is set, and bind records the subscription in bindings_, which onDestroy walks to
 * undo them. A click reaches OnButtonClick with the button's object, which is compared with the
 * known buttons to open a page or close the popup.
 */
#include "game/fx/SettingsPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/OpenUrl.h"
#include "game/core/Strings.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(SettingsPopupNew);

#ifndef RUNNER_PRIVACY_URL
// Used only when the build does not define the address itself.
#define RUNNER_PRIVACY_URL "https://runner.example.org/privacy"
#endif
#ifndef RUNNER_TERMS_URL
#define RUNNER_TERMS_URL "https://runner.example.org/terms"
#endif

void SettingsPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("titleLbl", titleLbl);
    v("lanLabel", lanLabel);
    v("lanBtn", lanBtn);
    v("privacyBtn", privacyBtn);
    v("termsBtn", termsBtn);
    v("closeBtn", closeBtn);
}

std::string SettingsPopupNew::PrivacyUrl() {
    return RUNNER_PRIVACY_URL;
}

std::string SettingsPopupNew::TermsUrl() {
    return RUNNER_TERMS_URL;
}

void SettingsPopupNew::awake() {
    if (titleLbl) {
        titleLbl->setText(Strings::Get(LanguageKey::UI_POPUP_SETTING_TITLE));
    }
    if (lanBtn) {
        if (auto* label = lanBtn->getComponentInChildren<engine::UILabel>(true)) {
            label->setText(Strings::Get(LanguageKey::UI_POPUP_SETTING_LANGUAGE));
        }
    }
    bind(lanBtn);
    bind(privacyBtn);
    bind(termsBtn);
    bind(closeBtn);
}

void SettingsPopupNew::onDestroy() {
    for (auto& b : bindings_) {
        // A button can go before the popup does, so the reference is checked before use.
        if (b.button) {
            b.button->clicked.unsubscribe(b.handle);
        }
    }
    bindings_.clear();
}

void SettingsPopupNew::bind(engine::Ref<engine::UIButton>& button) {
    if (!button) {
        return;
    }
    // The callback holds references rather than bare pointers, so a click that finds either object
    // gone is dropped.
    engine::Ref<SettingsPopupNew> me(this);
    engine::Ref<engine::UIButton> target = button;
    auto handle = button->clicked.subscribe([me, target] {
        if (me && target) {
            me->OnButtonClick(target->gameObject());
        }
    });
    bindings_.push_back({button, handle});
}

void SettingsPopupNew::OnButtonClick(engine::GameObject& clicked) {
    auto is = [&clicked](const engine::Ref<engine::UIButton>& b) {
        // Buttons are told apart by object address, and one that was never set matches nothing.
        return b && &b->gameObject() == &clicked;
    };
    if (is(privacyBtn)) {
        engine::OpenUrl::open(PrivacyUrl());
    } else if (is(termsBtn)) {
        engine::OpenUrl::open(TermsUrl());
    } else if (is(closeBtn)) {
        if (auto* controller = UIScreenControllerNew::Instance()) {
            controller->ClosePopup();
        }
    }
    // The language button has nothing to choose from yet: English is the only language.
}
