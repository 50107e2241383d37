/*
 * Shows a debug marker where an EasyPieceEnd event says. awake destroys the object when developer
 * tools are off; otherwise it sets the marker up hidden and subscribes, and onDestroy ends the
 * subscription.
 */
#include "game/core/EasyEndTip.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/core/DebugEvent.h"
#include "game/core/ISDKGateway.h"

#include <glm/glm.hpp>

ENGINE_REGISTER_COMPONENT(EasyEndTip);

void EasyEndTip::awake() {
    auto& engine = engine::Engine::current();
    if (!ISDKGateway::DevToolsOn()) {
        engine.destroy(gameObject());
        return;
    }
    if (!bottom) {
        bottom = engine::Ref<engine::GameObject>(gameObject().findChild("BottomPos"));
    }
    if (bottom) {
        engine.instantiate("Prefabs/Debug/EasyEndTip", bottom.get());
        bottom->setActive(false);
    }
    // The handler captures this, so the handle is kept to unsubscribe before the component is
    // gone.
    listening_ = DebugEvent::Instance().DebugEventHandle.subscribe(
        [this](DebugEvent::EventType type, const std::any& argument) {
            if (type != DebugEvent::EventType::EasyPieceEnd) {
                return;
            }
            if (bottom) {
                bottom->setActive(true);
            }
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // such an argument leaves the position unchanged.
            if (const auto* at = std::any_cast<glm::vec3>(&argument)) {
                transform().setPosition(*at);
            }
        });
}

void EasyEndTip::onDestroy() {
    DebugEvent::Instance().DebugEventHandle.unsubscribe(listening_);
}
