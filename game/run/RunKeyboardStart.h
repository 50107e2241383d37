#pragma once

#include "engine/core/Component.h"

// Until the main menu exists, Return (or a click) starts a run from the top menu.
class RunKeyboardStart : public engine::Component {
    ENGINE_COMPONENT(RunKeyboardStart)
    void update() override;
};
