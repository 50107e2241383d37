#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/fx/SettingsNew.h"

// One switch of the settings popup (sound, music or vibration): its icon, its name, and an
// off mark shown exactly while the switch is off. A tap flips the switch, which applies
// and saves it at once.
class SettingButton : public engine::Component {
    ENGINE_COMPONENT(SettingButton)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    void OnClickSound(engine::GameObject& clicked);
    void OnClickMusic(engine::GameObject& clicked);
    void OnClickVibrate(engine::GameObject& clicked);

    engine::Ref<engine::UISprite> bgSprite;
    engine::Ref<engine::UISprite> offSprite;
    engine::Ref<engine::UILabel> soundLabel;
    SettingsNew::SetType soundType = SettingsNew::SetType::Sound;

private:
    bool isOn() const;
    void showOff(bool off);
    void bind(void (SettingButton::*handler)(engine::GameObject&));
    void unbind();

    engine::EventHandle click_ = 0;
};
