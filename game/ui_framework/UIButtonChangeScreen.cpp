#include "game/ui_framework/UIButtonChangeScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIButtonChangeScreen);

void UIButtonChangeScreen::fields(engine::FieldVisitor& v) {
    UIBasicButtonNew::fields(v);
    v("screenChangeType", screenChangeType);
    v("ScreenNameToOpen", ScreenNameToOpen);
    v("useSend", useSend);
}

void UIButtonChangeScreen::Send() {
    if (!useSend || !isActiveAndEnabled()) {
        return;
    }
    using T = ScreenChangeType;
    const bool needsName = screenChangeType == T::PushScreen || screenChangeType == T::SwitchScreen ||
                           screenChangeType == T::QueuePopup;
    if (ScreenNameToOpen.empty() && needsName) {
        engine::Log::error(gameObject().name() + " tried to send an empty Change Screen message");
    }
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        return;
    }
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
    case T::PushPopup:
        controller->PushPopup(ScreenNameToOpen);
        break;
    case T::ClosePopup:
        controller->ClosePopup(ScreenNameToOpen);
        break;
    case T::None:
        break;
    }
}
