#pragma once

#include "game/ui_framework/UIBasicButtonNew.h"

#include <string>

// A template button that opens, switches or closes a screen or popup by name.
class UIButtonChangeScreen : public UIBasicButtonNew {
    ENGINE_COMPONENT(UIButtonChangeScreen)

    enum class ScreenChangeType {
        PushScreen = 0,
        SwitchScreen = 1,
        None = 2,
        QueuePopup = 3,
        ClosePopup = 4,
        PushPopup = 5
    };

    void fields(engine::FieldVisitor& v) override;
    void Send() override;

    // The controller call of a change type, by name.
    static void Change(ScreenChangeType type, const std::string& name);

    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    std::string ScreenNameToOpen;
    bool useSend = true;
};
