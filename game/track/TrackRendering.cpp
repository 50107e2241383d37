/*
 * Finds renderers on an object and its children, inactive ones included, and returns them as plain
 * components so callers need no render headers.
 */
#include "game/track/TrackRendering.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

engine::Component* TrackRendering::FindRenderer(engine::GameObject& object) {
    return object.getComponentInChildren<engine::Renderer>(true);
}

std::vector<engine::Component*> TrackRendering::FindRenderers(engine::GameObject& object) {
    std::vector<engine::Component*> out;
    for (auto* r : object.getComponentsInChildren<engine::Renderer>(true)) {
        out.push_back(r);
    }
    return out;
}
