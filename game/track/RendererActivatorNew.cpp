/*
 * Looks up one renderer at awake and toggles it from the activate and deactivate callbacks, which
 * do nothing when no renderer was found.
 */
#include "game/track/RendererActivatorNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/track/TrackRendering.h"

ENGINE_REGISTER_COMPONENT(RendererActivatorNew);

void RendererActivatorNew::awake() {
    render = TrackRendering::FindRenderer(gameObject());
    BaseONew::awake();
    // Hidden until the first activation.
    OnDeactivate();
}

void RendererActivatorNew::OnActivate() {
    if (auto* r = render.get()) {
        r->setEnabled(true);
    }
}

void RendererActivatorNew::OnDeactivate() {
    if (auto* r = render.get()) {
        r->setEnabled(false);
    }
}
