/*
 * Keeps the enabled hit rectangles listed in the UISystem and answers for each whether a point
 * falls in it, which panel it belongs to and how deep its widget lies.
 */
#include "engine/ui/UIHitRect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIHitRect);

void UIHitRect::onEnable() {
    // Forces a new panel search, as the object may have changed parents while disabled.
    panelSearched_ = false;
    UISystem::of(Engine::current()).addHitRect(*this);
}

void UIHitRect::onDisable() {
    if (UISystem* s = UISystem::find(Engine::current())) {
        s->removeHitRect(*this);
    }
}

bool UIHitRect::fitToWidget() {
    auto* w = getComponent<UIWidget>();
    if (!w) {
        return false;
    }
    glm::vec2 po = w->pivotOffset();
    float width = static_cast<float>(w->width()), height = static_cast<float>(w->height());
    size = {width, height, 0};
    // Moves the centre from the pivot to the middle of the widget. A 100 by 40 widget with pivot
    // offset (0, 1) gets centre (50, -20).
    center = {(0.5f - po.x) * width, (0.5f - po.y) * height, 0};
    return true;
}

bool UIHitRect::contains(const glm::vec3& worldPoint) const {
    // The point takes the object's own z, so a difference in depth does not shift the result when
    // the object is tilted.
    glm::vec3 local =
        transform().inverseTransformPoint(glm::vec3(worldPoint.x, worldPoint.y, transform().position().z));
    glm::vec3 d = local - center;
    return std::abs(d.x) <= size.x * 0.5f && std::abs(d.y) <= size.y * 0.5f;
}

UIPanel* UIHitRect::panel() const {
    // A found panel is reused, but a search that found none is repeated at the next call.
    if (!panelSearched_ || !panel_) {
        panel_ = gameObject().getComponentInParent<UIPanel>();
        panelSearched_ = true;
    }
    return panel_.get();
}

int UIHitRect::widgetDepth() const {
    if (auto* w = getComponent<UIWidget>()) {
        return w->depth();
    }
    if (auto* w = getComponentInChildren<UIWidget>()) {
        return w->depth();
    }
    return 0;
}

} // namespace engine
