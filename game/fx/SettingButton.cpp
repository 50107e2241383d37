/*
 * Ties one button to one of three switches in SettingsNew. awake picks sprite, label and click
 * handler from soundType, then subscribes the handler to the button's click event. A click flips
 * the setting and redraws the off mark from the value just set; onEnable redraws it too. The
 * component keeps no copy of the switch's state, only the event handle needed to unsubscribe.
 */
#include "game/fx/SettingButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/core/Strings.h"

ENGINE_REGISTER_COMPONENT(SettingButton);

void SettingButton::fields(engine::FieldVisitor& v) {
    v("bgSprite", bgSprite);
    v("offSprite", offSprite);
    v("soundLabel", soundLabel);
    v("soundType", soundType);
}

void SettingButton::awake() {
    struct Look {
        const char* sprite;
        LanguageKey label;
        void (SettingButton::*handler)(engine::GameObject&);
    };
    Look look{};
    switch (soundType) {
    case SettingsNew::SetType::Sound:
        look = {"set_sound", LanguageKey::UI_POPUP_SETTING_SOUND, &SettingButton::OnClickSound};
        break;
    case SettingsNew::SetType::Music:
        look = {"set_music", LanguageKey::UI_POPUP_SETTING_MUSIC, &SettingButton::OnClickMusic};
        break;
    case SettingsNew::SetType::Vibrate:
        look = {"set_shake", LanguageKey::UI_POPUP_SETTING_VIBRATE, &SettingButton::OnClickVibrate};
        break;
    default:
        // Any other type, such as Language, gets no look and no click handler; isOn answers true
        // for it, so onEnable hides the off mark.
        return;
    }
    if (bgSprite) {
        bgSprite->setSpriteName(look.sprite);
    }
    if (soundLabel) {
        soundLabel->setText(Strings::Get(look.label));
    }
    bind(look.handler);
    showOff(!isOn());
}

void SettingButton::onEnable() {
    // The setting may have changed while the button was hidden, so it is read again.
    showOff(!isOn());
}

void SettingButton::onDestroy() {
    unbind();
}

bool SettingButton::isOn() const {
    const SettingsNew& settings = SettingsNew::Instance();
    switch (soundType) {
    case SettingsNew::SetType::Sound:
        return settings.OptionSound();
    case SettingsNew::SetType::Music:
        return settings.OptionMusic();
    case SettingsNew::SetType::Vibrate:
        return settings.OptionVibrate();
    default:
        return true;
    }
}

void SettingButton::showOff(bool off) {
    if (offSprite) {
        offSprite->gameObject().setActive(off);
    }
}

void SettingButton::bind(void (SettingButton::*handler)(engine::GameObject&)) {
    // Dropping an earlier subscription first keeps one tap from flipping the switch twice.
    unbind();
    auto* button = getComponent<engine::UIButton>();
    if (!button) {
        return;
    }
    engine::Ref<SettingButton> me(this);
    click_ = button->clicked.subscribe([me, handler] {
        if (me) {
            ((*me).*handler)(me->gameObject());
        }
    });
}

void SettingButton::unbind() {
    // Handle 0 stands for no subscription, so a second call, or one before bind, unsubscribes
    // nothing.
    if (auto* button = getComponent<engine::UIButton>(); button && click_ != 0) {
        button->clicked.unsubscribe(click_);
    }
    click_ = 0;
}

void SettingButton::OnClickSound(engine::GameObject&) {
    SettingsNew& settings = SettingsNew::Instance();
    // From on, the setter gets false and the getter then answers false, so showOff(true) shows the
    // mark.
    settings.OptionSound(!settings.OptionSound());
    showOff(!settings.OptionSound());
}

void SettingButton::OnClickMusic(engine::GameObject&) {
    SettingsNew& settings = SettingsNew::Instance();
    settings.OptionMusic(!settings.OptionMusic());
    showOff(!settings.OptionMusic());
}

void SettingButton::OnClickVibrate(engine::GameObject&) {
    SettingsNew& settings = SettingsNew::Instance();
    settings.OptionVibrate(!settings.OptionVibrate());
    showOff(!settings.OptionVibrate());
}
