/*
 * Keeps one global reference to the component, set in awake and dropped in onDestroy, with a scene
 * search when Instance finds it empty.
 */
#include "game/ui_framework/MessageCenterNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(MessageCenterNew);

namespace {
engine::Ref<MessageCenterNew> gInstance;
} // namespace

void MessageCenterNew::awake() {
    gInstance = engine::Ref<MessageCenterNew>(this);
}

void MessageCenterNew::onDestroy() {
    // Another instance may have replaced this one in awake, and destroying the older must not drop
    // the newer.
    if (gInstance.get() == this) {
        gInstance = engine::Ref<MessageCenterNew>();
    }
}

MessageCenterNew* MessageCenterNew::Instance() {
    if (!gInstance) {
        engine::Log::info("Instance requested before being instantiated");
        if (engine::Engine::hasCurrent()) {
            gInstance =
                engine::Ref<MessageCenterNew>(engine::Engine::current().findObjectOfType<MessageCenterNew>());
        }
        if (!gInstance) {
            engine::Log::error("MessageCenterNew not found in the scene.");
        }
    }
    // Still null when the search found nothing or no engine is running, so callers have to test
    // it.
    return gInstance.get();
}

bool MessageCenterNew::IsInstanced() {
    return static_cast<bool>(gInstance);
}

void MessageCenterNew::ResetForTests() {
    gInstance = engine::Ref<MessageCenterNew>();
}
