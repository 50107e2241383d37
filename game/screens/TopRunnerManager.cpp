/*
 * Serves rival entries by index from a list filled through the scene fields. A static slot holds
 * the manager; awake fills it, or Instance does by a search if asked earlier, and onDestroy
 * empties it.
 */
#include "game/screens/TopRunnerManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(TopRunnerManager);

namespace {

engine::Ref<TopRunnerManager>& slot() {
    static engine::Ref<TopRunnerManager> manager;
    return manager;
}

} // namespace

TopRunnerManager* TopRunnerManager::Instance() {
    if (!slot() && engine::Engine::hasCurrent()) {
        slot() = engine::Engine::current().findObjectOfType<TopRunnerManager>(true);
    }
    return slot().get();
}

void TopRunnerManager::ResetInstance() {
    slot().reset();
}

void TopRunnerManager::fields(engine::FieldVisitor& v) {
    v("lstTopRunner", lstTopRunner);
}

void TopRunnerManager::awake() {
    // The manager that woke last takes the slot, even from an earlier one.
    slot() = this;
    // Only a root object is kept across loads; a child shares its parent's lifetime.
    if (!gameObject().transform().parent()) {
        engine::Engine::current().dontDestroyOnLoad(gameObject());
    }
}

void TopRunnerManager::onDestroy() {
    if (slot().get() == this) {
        slot().reset();
    }
}

// With three entries, indexes 0 to 2 succeed, while -1 and 3 fail.
bool TopRunnerManager::GetTopRunner(int index, TopRunner& runner) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lstTopRunner.size()) {
        runner = TopRunner{};
        return false;
    }
    runner = lstTopRunner[static_cast<std::size_t>(index)];
    return true;
}
