/*
 * Tints a widget by button state, with the hover, pressed and disabled colours multiplied by the
 * widget's own colour. init() captures that colour once, before setState() first changes it.
 * Presses and hovers then go through setState(), which either sets the colour at once or starts a
 * TweenColor on the target.
 */
#include "engine/ui/UIButtonColor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UIWidget.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UIButtonColor);

void UIButtonColor::fields(FieldVisitor& v) {
    v("tweenTarget", tweenTarget);
    v("hover", hover);
    v("pressed", pressed);
    v("disabledColor", disabledColor);
    v("duration", duration);
}

UIWidget* UIButtonColor::targetWidget() const {
    GameObject* target = tweenTarget ? tweenTarget.get() : &gameObject();
    return target->getComponent<UIWidget>();
}

void UIButtonColor::init() {
    if (!initialised_) {
        initialised_ = true;
        if (UIWidget* w = targetWidget()) {
            default_ = w->color();
        }
    }
}

void UIButtonColor::start() {
    init();
    if (!isEnabled()) {
        setState(UIButtonState::Disabled, true);
    }
}

void UIButtonColor::onDisable() {
    // Before init() there is no tint to undo, and calling setState() would capture the default
    // colour early.
    if (initialised_ && state_ != UIButtonState::Normal) {
        setState(UIButtonState::Normal, true);
    }
    hovered_ = false;
}

Color UIButtonColor::defaultColor() {
    init();
    return default_;
}

void UIButtonColor::setDefaultColor(const Color& c) {
    init();
    default_ = c;
    // In other states the new colour first shows at the next setState().
    if (state_ == UIButtonState::Normal) {
        setState(UIButtonState::Normal, true);
    }
}

bool UIButtonColor::isEnabled() const {
    // Without a hit rectangle nothing reaches it, but it is not a disabled button either.
    auto* h = getComponent<UIHitRect>();
    return isActiveAndEnabled() && (!h || h->enabled());
}

Color UIButtonColor::colorFor(UIButtonState s) {
    init();
    switch (s) {
    case UIButtonState::Hover:
        return hover * default_;
    case UIButtonState::Pressed:
        return pressed * default_;
    case UIButtonState::Disabled:
        return disabledColor * default_;
    case UIButtonState::Normal:
        break;
    }
    return default_;
}

void UIButtonColor::setState(UIButtonState s, bool instant) {
    init();
    // Recorded even when there is no widget to tint.
    state_ = s;
    GameObject* target = tweenTarget ? tweenTarget.get() : &gameObject();
    UIWidget* w = target->getComponent<UIWidget>();
    if (!w) {
        return;
    }
    Color c = colorFor(s);
    if (instant || duration <= 0) {
        // A tween still running would overwrite the colour on its next update.
        if (auto* t = target->getComponent<TweenColor>()) {
            t->setEnabled(false);
        }
        w->setColor(c);
    } else {
        TweenColor::begin(*target, duration, c);
    }
}

void UIButtonColor::onPress(bool down) {
    if (!isEnabled()) {
        return;
    }
    // A release goes back to the hover colour if the pointer is still over the button.
    setState(down ? UIButtonState::Pressed : (hovered_ ? UIButtonState::Hover : UIButtonState::Normal),
             false);
}

void UIButtonColor::onHover(bool over) {
    // Updated even while pressed or disabled, because onPress() reads it on release.
    hovered_ = over;
    if (isEnabled() && state_ != UIButtonState::Pressed) {
        setState(over ? UIButtonState::Hover : UIButtonState::Normal, false);
    }
}

} // namespace engine
