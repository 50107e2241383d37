/*
 * Publishes the component whose awake ran last through Instance() and has the engine keep its game
 * object across scene loads.
 */
#include "game/core/ToolManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

ENGINE_REGISTER_COMPONENT(ToolManager);

namespace {
engine::Ref<ToolManager> gInstance;
}

ToolManager* ToolManager::Instance() {
    return gInstance.get();
}

void ToolManager::awake() {
    gInstance = engine::Ref<ToolManager>(this);
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}
