/*
 * Turns a value from 0 to 1 into how much of a foreground widget is shown. setValue cleans and
 * snaps the value and redraws through the virtual forceUpdate before raising onChange, so
 * listeners find the bar already up to date.
 */
#include "engine/ui/UIProgressBar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIProgressBar);

void UIProgressBar::fields(FieldVisitor& v) {
    v("value", value_);
    v("foregroundWidget", foregroundWidget);
    v("backgroundWidget", backgroundWidget);
    v("fillDirection", fillDirection);
    v("numberOfSteps", numberOfSteps);
}

void UIProgressBar::setValue(float v) {
    v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        // N steps have N - 1 gaps: 5 steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes
        // round(2.4) / 4 = 0.5.
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    if (v != value_) {
        value_ = v;
        forceUpdate();
        onChange.raise(v);
    }
}

void UIProgressBar::forceUpdate() {
    UIWidget* fg = foregroundWidget.get();
    if (!fg) {
        return;
    }
    bool horizontal =
        fillDirection == UIProgressFill::LeftToRight || fillDirection == UIProgressFill::RightToLeft;
    bool inverted =
        fillDirection == UIProgressFill::RightToLeft || fillDirection == UIProgressFill::TopToBottom;
    if (auto* sprite = dynamic_cast<UISprite*>(fg); sprite && sprite->type() == UISpriteType::Filled) {
        sprite->setFillDirection(horizontal ? UIFillDirection::Horizontal : UIFillDirection::Vertical);
        sprite->setInvert(inverted);
        sprite->setFillAmount(value_);
        return;
    }
    // The region is left, bottom, right, top. At 0.3, LeftToRight ends at 0.3 and RightToLeft
    // starts at 0.7.
    glm::vec4 r{0, 0, 1, 1};
    int axis = horizontal ? 0 : 1;
    if (inverted) {
        r[axis] = 1 - value_;
    } else {
        r[axis + 2] = value_;
    }
    fg->setDrawRegion(r);
}

} // namespace engine
