/*
 * Turns a pointer position into a progress value, and a value back into a thumb position. Press
 * and drag both go through followPointer, which takes the current touch to world space, asks
 * valueAt for the fraction along the track and hands it to setValue. forceUpdate is the inverse of
 * valueAt, so the two must read the track's corners and fillDirection in the same way.
 */
#include "engine/ui/UISlider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouch.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(UISlider);

void UISlider::fields(FieldVisitor& v) {
    UIProgressBar::fields(v);
    v("thumb", thumb);
}

UIWidget* UISlider::track() const {
    return backgroundWidget ? backgroundWidget.get() : foregroundWidget.get();
}

float UISlider::valueAt(const glm::vec3& worldPoint) const {
    UIWidget* w = track();
    if (!w) {
        return value_;
    }
    glm::vec3 p = w->transform().inverseTransformPoint(worldPoint);
    // The whole rectangle: a filled foreground's drawn part shrinks with the value.
    auto corners = w->localCorners();
    glm::vec4 d{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    const bool horizontal =
        fillDirection == UIProgressFill::LeftToRight || fillDirection == UIProgressFill::RightToLeft;
    const float lo = horizontal ? d.x : d.y;
    const float hi = horizontal ? d.z : d.w;
    // A track without length would divide by zero, so the current value is kept.
    if (hi - lo <= 0) {
        return value_;
    }
    // Local x 50 on a track from -100 to 100 gives 150 / 200 = 0.75; with RightToLeft the same
    // point gives 0.25.
    float t = std::clamp(((horizontal ? p.x : p.y) - lo) / (hi - lo), 0.0f, 1.0f);
    const bool inverted =
        fillDirection == UIProgressFill::RightToLeft || fillDirection == UIProgressFill::TopToBottom;
    return inverted ? 1 - t : t;
}

void UISlider::followPointer() {
    if (const UITouch* touch = UICamera::currentTouch()) {
        setValue(valueAt(UISystem::screenToWorld(touch->pos)));
    }
}

void UISlider::onPress(bool pressed) {
    if (pressed) {
        followPointer();
    }
}

// The delta is ignored: the value comes from the touch's absolute position, so a pointer that
// overshoots an end and comes back still matches the thumb.
void UISlider::onDrag(glm::vec2 /*delta*/) {
    followPointer();
}

void UISlider::forceUpdate() {
    UIProgressBar::forceUpdate();
    UIWidget* w = track();
    if (!thumb || !w) {
        return;
    }
    auto c = w->localCorners();
    const bool horizontal =
        fillDirection == UIProgressFill::LeftToRight || fillDirection == UIProgressFill::RightToLeft;
    const bool inverted =
        fillDirection == UIProgressFill::RightToLeft || fillDirection == UIProgressFill::TopToBottom;
    const float t = inverted ? 1 - value_ : value_;
    glm::vec3 local = horizontal ? glm::vec3(c[0].x + (c[2].x - c[0].x) * t, (c[0].y + c[2].y) / 2, 0)
                                 : glm::vec3((c[0].x + c[2].x) / 2, c[0].y + (c[2].y - c[0].y) * t, 0);
    glm::vec3 world = w->transform().transformPoint(local);
    glm::vec3 at = thumb->transform().position();
    // Only x and y follow the track; the thumb keeps its own world z.
    thumb->transform().setPosition({world.x, world.y, at.z});
}

} // namespace engine
