#pragma once

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <string>

// The settings popup of the main menu: the sound, music and vibration switches, and links
// to the privacy policy and the user agreement, opened in the system browser.
class SettingsPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(SettingsPopupNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    void OnButtonClick(engine::GameObject& clicked);
    // The build's addresses of the two pages.
    static std::string PrivacyUrl();
    static std::string TermsUrl();

    engine::Ref<engine::UILabel> titleLbl;
    engine::Ref<engine::UILabel> lanLabel;
    engine::Ref<engine::UIButton> lanBtn;
    engine::Ref<engine::UIButton> privacyBtn;
    engine::Ref<engine::UIButton> termsBtn;
    engine::Ref<engine::UIButton> closeBtn;

private:
    struct Binding {
        engine::Ref<engine::UIButton> button;
        engine::EventHandle handle = 0;
    };
    void bind(engine::Ref<engine::UIButton>& button);
    std::vector<Binding> bindings_;
};
