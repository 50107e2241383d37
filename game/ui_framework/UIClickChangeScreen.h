#pragma once

#include "game/ui_framework/UIBasicButtonNew.h"

#include <string>

// A template button that changes screens when its object is clicked; it sizes its own
// touch rectangle to its widget when the template gives none.
class UIClickChangeScreen : public UIBasicButtonNew {
    ENGINE_COMPONENT(UIClickChangeScreen)

    enum class ScreenChangeType {
        PushScreen = 0,
        SwitchScreen = 1,
        QueuePopup = 2,
        ClosePopup = 3,
        PushPopup = 4
    };

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void onClick() override { OnClickChangeScreen(); }

    void OnClickChangeScreen();
    void ResizeBoxCollider();

    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    std::string ScreenNameToOpen;
};
