/*
 * Creates the routine host on first use and caches it in a file-level Ref; whenever that Ref tests
 * false, the next call builds another.
 */
#include "game/core/CoroutineCNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

ENGINE_REGISTER_COMPONENT(CoroutineCNew);

namespace {
engine::Ref<CoroutineCNew> gInstance;
}

CoroutineCNew& CoroutineCNew::Instance() {
    if (!gInstance) {
        auto& object = engine::Engine::current().persistentHost("CoroutineCNew");
        gInstance = engine::Ref<CoroutineCNew>(&object.addComponent<CoroutineCNew>());
    }
    return *gInstance;
}
