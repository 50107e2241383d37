/*
 * Draws a thumb by showing just a slice of the foreground widget. The inherited value places the
 * slice and barSize_ sets its length; setting either one redraws through this forceUpdate.
 */
#include "engine/ui/UIScrollBar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIScrollBar);

void UIScrollBar::setBarSize(float size) {
    size = std::clamp(std::isnan(size) ? 1.0f : size, 0.0f, 1.0f);
    if (size != barSize_) {
        barSize_ = size;
        forceUpdate();
    }
}

void UIScrollBar::forceUpdate() {
    UIWidget* fg = foregroundWidget.get();
    if (!fg) {
        return;
    }
    bool horizontal =
        fillDirection == UIProgressFill::LeftToRight || fillDirection == UIProgressFill::RightToLeft;
    bool inverted =
        fillDirection == UIProgressFill::RightToLeft || fillDirection == UIProgressFill::TopToBottom;
    // The thumb travels only over the track it leaves free: size 0.25 and value 0.5 span 0.375 to
    // 0.625. Inverted, value 0 starts at 0.75.
    float start = value_ * (1 - barSize_);
    if (inverted) {
        start = 1 - barSize_ - start;
    }
    glm::vec4 r{0, 0, 1, 1};
    int axis = horizontal ? 0 : 1;
    r[axis] = start;
    r[axis + 2] = start + barSize_;
    fg->setDrawRegion(r);
}

} // namespace engine
