#include "game/progression/InAppManagerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

ENGINE_REGISTER_COMPONENT(InAppManagerNew);

void InAppManagerNew::Init() {
    auto& engine = engine::Engine::current();
    for (auto& root : engine.persistentScene().roots()) {
        if (root->name() == "InAppManagerNew") {
            return;
        }
    }
    auto& object = engine.createObject("InAppManagerNew");
    object.addComponent<InAppManagerNew>();
    engine.dontDestroyOnLoad(object);
}
