#pragma once

#include "engine/core/Component.h"

// Gives the notice observer its value providers when the menu that carries it wakes.
class NotificationControllerNew : public engine::Component {
    ENGINE_COMPONENT(NotificationControllerNew)
public:
    void awake() override;
    static bool CanShowCharacterTip();
    // Whether some online-time zone, in order, is reached and not yet paid. No notice kind
    // reads it; the online button keeps its own count.
    static bool Online();
};
