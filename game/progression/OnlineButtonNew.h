#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"

// The main menu's online-rewards button: a hint while a reached zone waits to be
// collected; gone once every zone of the day is collected. A tap opens the popup.
class OnlineButtonNew : public engine::Component {
    ENGINE_COMPONENT(OnlineButtonNew)
    void fields(engine::FieldVisitor& v) override {
        v("tip", tip);
        v("button", button);
    }
    void awake() override;
    void onEnable() override;
    void update() override;
    void OnClick();

    int lastIndex = 0;
    int onlineTime = 0;
    engine::Ref<engine::GameObject> tip;
    engine::Ref<engine::UIButton> button;
};
