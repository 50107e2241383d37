/*
 * Raises the click event for an enabled button and records which button that is while its handlers
 * run.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIHitRect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIButton);

namespace {
UIButton* gCurrent = nullptr;
}

UIButton* UIButton::current() {
    return gCurrent;
}

void UIButton::setButtonEnabled(bool on) {
    if (auto* h = getComponent<UIHitRect>()) {
        h->setEnabled(on);
    }
    setState(on ? UIButtonState::Normal : UIButtonState::Disabled, true);
}

void UIButton::onClick() {
    if (!isEnabled()) {
        return;
    }
    // Putting the earlier value back keeps current() right when one button's handler triggers
    // another's click.
    UIButton* previous = gCurrent;
    gCurrent = this;
    clicked.raise();
    gCurrent = previous;
}

} // namespace engine
