/*
 * Adds each enabled camera to the current engine's UISystem and takes it out again on disable. The
 * static queries pass on what that system tracks, and answer null or false when there is no
 * current engine or no system.
 */
#include "engine/ui/UICamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UICamera);

void UICamera::onEnable() {
    UISystem::of(Engine::current()).addCamera(*this);
}

void UICamera::onDisable() {
    if (UISystem* s = UISystem::find(Engine::current())) {
        s->removeCamera(*this);
    }
}

bool UICamera::containsScreenPoint(glm::vec2 p) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // All four edges count as inside. With rect (0.5, 0, 0.5, 1) on a screen 800 pixels wide, x
    // from 400 to 800 passes.
    return p.x >= rect.x * w && p.x <= (rect.x + rect.z) * w && p.y >= rect.y * h &&
           p.y <= (rect.y + rect.w) * h;
}

const UITouch* UICamera::currentTouch() {
    UISystem* s = Engine::hasCurrent() ? UISystem::find(Engine::current()) : nullptr;
    return s ? s->currentTouch() : nullptr;
}

GameObject* UICamera::hoveredObject() {
    UISystem* s = Engine::hasCurrent() ? UISystem::find(Engine::current()) : nullptr;
    return s ? s->hoveredObject() : nullptr;
}

bool UICamera::isOverUI() {
    UISystem* s = Engine::hasCurrent() ? UISystem::find(Engine::current()) : nullptr;
    return s && s->isTouchOnInterface();
}

} // namespace engine
