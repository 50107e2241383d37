/*
 * Resolves the game's layer names to engine indices and keeps them in one shared object, built on
 * the first call of Instance or rebuilt by Init.
 */
#include "game/core/LayersNew.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include <memory>

namespace {
std::unique_ptr<LayersNew>& slot() {
    static std::unique_ptr<LayersNew> s;
    return s;
}
} // namespace

int LayersNew::FindLayer(const std::string& name) {
    int layer = engine::Layers::nameToLayer(name);
    // A missing layer is logged and its negative index passed on, so the remaining names still
    // resolve.
    if (layer < 0) {
        engine::Log::error("Could not find layer '" + name + "'.");
    }
    return layer;
}

void LayersNew::Init() {
    auto fresh = std::make_unique<LayersNew>();
    fresh->Default = FindLayer("Default");
    fresh->HitBounceOnly = FindLayer("HitBounceOnly");
    fresh->KeepOnHelmet = FindLayer("KeepOnHelmet");
    fresh->_3DGUI = FindLayer("3DGUI");
    fresh->CELEBRATION = FindLayer("CELEBRATION");
    fresh->LoadScreenLayer = FindLayer("LoadScreenLayer");
    fresh->CharacterNew = FindLayer("Character");
    fresh->_2DGUI = FindLayer("2DGUI");
    // The old object is destroyed here, so references taken from Instance must not be kept across
    // another Init.
    slot() = std::move(fresh);
}

LayersNew& LayersNew::Instance() {
    if (!slot()) {
        Init();
    }
    return *slot();
}
