/*
 * Finds chest templates by kind. Instance prefers the registered factory, then one found in the
 * scenes, then one instantiated from the template; awake does the registering and turns the
 * authored list into two maps, which the getters search.
 */
#include "game/progression/ChestModelFactoryNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(ChestModelFactoryNew);

ChestModelFactoryNew* ChestModelFactoryNew::Instance() {
    if (current_) {
        return current_;
    }
    if (!engine::Engine::hasCurrent()) {
        return nullptr;
    }
    auto& engine = engine::Engine::current();
    if (auto* found = engine.findObjectOfType<ChestModelFactoryNew>()) {
        return found;
    }
    if (engine::GameObject* made = engine.instantiate(kTemplate)) {
        return made->getComponent<ChestModelFactoryNew>();
    }
    return nullptr;
}

void ChestModelFactoryNew::awake() {
    // The first factory to wake keeps the place; a later one still fills its own maps.
    if (!current_) {
        current_ = this;
    }
    for (const ChestSelection& selection : chestSelections) {
        // A repeated kind ends the loop: entries before it stay registered, those after it are not
        // read.
        if (inCell_.count(selection.chestType) || forOpen_.count(selection.chestType)) {
            engine::Log::error("There are more helmets assigned to the helmet selection");
            return;
        }
        inCell_[selection.chestType] = selection.chestPrefabInCell;
        forOpen_[selection.chestType] = selection.chestPrefabForOpen;
    }
}

void ChestModelFactoryNew::onDestroy() {
    // Leaves the pointer alone when another factory holds it.
    if (current_ == this) {
        current_ = nullptr;
    }
}

std::shared_ptr<const engine::Template> ChestModelFactoryNew::GetChestInCell(ChestTypeNew kind) const {
    auto it = inCell_.find(kind);
    return it == inCell_.end() || it->second.empty() ? nullptr : it->second.get();
}

std::shared_ptr<const engine::Template> ChestModelFactoryNew::GetChestForOpen(ChestTypeNew kind) const {
    auto it = forOpen_.find(kind);
    return it == forOpen_.end() || it->second.empty() ? nullptr : it->second.get();
}
