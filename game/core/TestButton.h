#pragma once

#include "engine/core/Component.h"

// Opens the developer popups; removes itself unless the developer switch is on.
class TestButton : public engine::Component {
    ENGINE_COMPONENT(TestButton)
    void awake() override;
};
