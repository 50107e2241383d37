/*
 * Turns a button's trigger into a call on the screen controller. The base class decides when Send
 * runs, Send checks that the button may act, and Change picks the controller method; Change is
 * static, so other code can use it without a button.
 */
#include "game/ui_framework/UIButtonChangeScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIButtonChangeScreen);

void UIButtonChangeScreen::fields(engine::FieldVisitor& v) {
    // Keeps the inherited trigger among the fields; without this call it would stay at OnClick.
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
    // An empty name is logged for these three types only.
    const bool needsName = screenChangeType == T::PushScreen || screenChangeType == T::SwitchScreen ||
                           screenChangeType == T::QueuePopup;
    if (ScreenNameToOpen.empty() && needsName) {
        engine::Log::error(gameObject().name() + " tried to send an empty Change Screen message");
    }
    Change(screenChangeType, ScreenNameToOpen);
}

void UIButtonChangeScreen::Change(ScreenChangeType type, const std::string& name) {
    // Without a controller the request is dropped silently.
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        return;
    }
    using T = ScreenChangeType;
    switch (type) {
    case T::PushScreen:
        controller->PushScreen(name);
        break;
    case T::SwitchScreen:
        controller->SwitchScreen(name);
        break;
    case T::QueuePopup:
        controller->QueuePopup(name);
        break;
    case T::PushPopup:
        controller->PushPopup(name);
        break;
    case T::ClosePopup:
        controller->ClosePopup(name);
        break;
    case T::None:
        break;
    }
}
