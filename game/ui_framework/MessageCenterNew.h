#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A scene-wide anchor other components reach through Instance; it has no behaviour.
class MessageCenterNew : public engine::Component {
    ENGINE_COMPONENT(MessageCenterNew)
    void awake() override;
    void onDestroy() override;

    // The stored instance; asked before one was created, logs it and looks in the scene.
    static MessageCenterNew* Instance();
    static bool IsInstanced();
    static void ResetForTests();
};
