/*
 * Finds the first component on the target that can receive scroll clicks and forwards each tap's
 * position to it.
 */
#include "game/ui_framework/UIScrollClick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITouch.h"
#include "game/ui_framework/IScrollClickNew.h"

ENGINE_REGISTER_COMPONENT(UIScrollClick);

void UIScrollClick::awake() {
    if (!target) {
        return;
    }
    for (const auto& c : target->components()) {
        if (auto* click = dynamic_cast<IScrollClickNew*>(c.get())) {
            scollClick = click;
            owner_ = engine::Ref<engine::Component>(c.get());
            return;
        }
    }
}

void UIScrollClick::onClick() {
    const engine::UITouch* touch = engine::UICamera::currentTouch();
    // scollClick is a raw pointer that isn't cleared when its component goes, so owner_ must be
    // tested before the call.
    if (scollClick && owner_ && touch) {
        scollClick->ScrollClicked(touch->pos);
    }
}
