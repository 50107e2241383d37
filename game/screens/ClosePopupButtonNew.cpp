/*
 * Closes the current popup when the button on the same object is clicked, looking the controller
 * up at each click.
 */
#include "game/screens/ClosePopupButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(ClosePopupButtonNew);

void ClosePopupButtonNew::awake() {
    auto* button = gameObject().getComponent<engine::UIButton>();
    if (!button) {
        return;
    }
    // The handler captures nothing, so it does not depend on this component.
    click_ = engine::Subscription(button->clicked, button->clicked.subscribe([] {
        if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
            controller->ClosePopup();
        }
    }));
}
