#pragma once

#include "engine/core/Component.h"

// Marks the scene's celebration stage so that its bindings can find it.
class UICelebrateControllerNew : public engine::Component {
    ENGINE_COMPONENT(UICelebrateControllerNew)
public:
    void awake() override;
    void onDestroy() override;

    static UICelebrateControllerNew* Instance();
};
