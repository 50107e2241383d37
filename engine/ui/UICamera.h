#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;
struct UITouch;

// The interface's camera: it draws the panels on the layers of its culling mask over the
// 3D view and sends touches to hit rectangles on the layers of its event mask.
class UICamera : public Component {
    ENGINE_COMPONENT(UICamera)
    void fields(FieldVisitor& v) override {
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("eventReceiverMask", eventReceiverMask);
        v("touchDragThreshold", touchDragThreshold);
        v("touchClickThreshold", touchClickThreshold);
        v("rect", rect);
    }
    void onEnable() override;
    void onDisable() override;

    int depth = 0;
    int cullingMask = -1;
    int eventReceiverMask = -1;
    // Pixels a touch moves before it becomes a drag, and before it can no longer be a click.
    float touchDragThreshold = 40;
    float touchClickThreshold = 40;
    // The part of the screen it draws into and takes touches from: (x, y, width, height)
    // as fractions of the screen.
    glm::vec4 rect{0, 0, 1, 1};
    // Whether a screen point (pixels) lies in `rect`.
    bool containsScreenPoint(glm::vec2 p) const;

    // The touch whose notification is running, or null.
    static const UITouch* currentTouch();
    static GameObject* hoveredObject();
    // True while a touch is down on an interface object.
    static bool isOverUI();
};

} // namespace engine
