/*
 * Keeps the root object centred and scaled to the screen. updateScale runs again on each update,
 * so a resized screen is picked up without an event.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIRoot);

int UIRoot::activeHeight() const {
    if (scalingStyle == UIScalingStyle::Flexible) {
        return Screen::height();
    }
    return std::max(manualHeight, 1);
}

float UIRoot::pixelSizeAdjustment() const {
    // With manualHeight 1280 on a screen 640 tall this is 2, and updateScale then scales by 0.5.
    // The inner max keeps a zero height out of the division.
    return static_cast<float>(activeHeight()) / static_cast<float>(std::max(Screen::height(), 1));
}

void UIRoot::updateScale() {
    float s = 1.0f / pixelSizeAdjustment();
    glm::vec3 scale{s, s, s};
    if (transform().localScale() != scale) {
        transform().setLocalScale(scale);
    }
    if (transform().localPosition() != glm::vec3(0)) {
        transform().setLocalPosition(glm::vec3(0));
    }
}

UIRoot* UIRoot::first() {
    return Engine::hasCurrent() ? Engine::current().findObjectOfType<UIRoot>() : nullptr;
}

} // namespace engine
