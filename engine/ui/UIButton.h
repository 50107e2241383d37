#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UIButtonColor.h"

namespace engine {

// A button: colour states plus a click event that is raised only while it is enabled.
class UIButton : public UIButtonColor {
    ENGINE_COMPONENT(UIButton)

    Event<> clicked;

    // Enables or disables the hit rectangle and shows the disabled colour.
    void setButtonEnabled(bool on);
    void onClick() override;
    // The button whose click is being raised, or null.
    static UIButton* current();
};

} // namespace engine
