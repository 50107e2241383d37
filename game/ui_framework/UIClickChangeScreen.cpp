#include "game/ui_framework/UIClickChangeScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UIWidget.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIClickChangeScreen);

void UIClickChangeScreen::fields(engine::FieldVisitor& v) {
    UIBasicButtonNew::fields(v);
    v("screenChangeType", screenChangeType);
    v("ScreenNameToOpen", ScreenNameToOpen);
}

void UIClickChangeScreen::start() {
    if (!getComponent<engine::UIHitRect>()) {
        ResizeBoxCollider();
    }
}

void UIClickChangeScreen::ResizeBoxCollider() {
    auto& hit = gameObject().addComponent<engine::UIHitRect>();
    auto* widget = getComponent<engine::UIWidget>();
    if (!widget) {
        engine::Log::error("UIClickChangeScreen.ResizeBoxCollider: no widget was found on " +
                           gameObject().name());
        return;
    }
    const auto w = static_cast<float>(widget->width());
    const auto h = static_cast<float>(widget->height());
    // The pivot's offset runs from 0 at the left (bottom) edge to 1 at the right (top);
    // the widget lies on the other side of its pivot, and so must its rectangle.
    const glm::vec2 pivot = widget->pivotOffset();
    hit.size = {w, h, 0};
    hit.center = {(0.5f - pivot.x) * w, (0.5f - pivot.y) * h, 0};
}

void UIClickChangeScreen::OnClickChangeScreen() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        return;
    }
    using T = ScreenChangeType;
    switch (screenChangeType) {
    case T::PushScreen:
        controller->PushScreen(ScreenNameToOpen);
        break;
    case T::SwitchScreen:
        controller->SwitchScreen(ScreenNameToOpen);
        break;
    case T::QueuePopup:
        controller->QueuePopup(ScreenNameToOpen);
        break;
    case T::ClosePopup:
        controller->ClosePopup(ScreenNameToOpen);
        break;
    case T::PushPopup:
        controller->PushPopup(ScreenNameToOpen);
        break;
    }
}
