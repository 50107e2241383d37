/*
 * Gathers a list of renderers at awake and switches them together, skipping references that have
 * gone empty.
 */
#include "game/track/RenderersActivatorNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/track/TrackRendering.h"

ENGINE_REGISTER_COMPONENT(RenderersActivatorNew);

void RenderersActivatorNew::awake() {
    // Clearing first keeps a repeated awake from listing a renderer twice.
    renderers.clear();
    for (auto* r : TrackRendering::FindRenderers(gameObject())) {
        renderers.emplace_back(r);
    }
    BaseONew::awake();
    setAll(false);
}

void RenderersActivatorNew::setAll(bool on) {
    for (auto& r : renderers) {
        if (auto* renderer = r.get()) {
            renderer->setEnabled(on);
        }
    }
}
