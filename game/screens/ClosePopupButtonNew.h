#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Closes the shown popup when the button on its object is tapped: the OK and close
// buttons of popups that have nothing else to do on leaving.
class ClosePopupButtonNew : public engine::Component {
    ENGINE_COMPONENT(ClosePopupButtonNew)

    void awake() override;

private:
    engine::Subscription click_;
};
