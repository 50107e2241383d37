/*
 * Sets the background's height on enable from a UI root's manual height, asking the screen
 * controller's root first and falling back to a root among the parents.
 */
#include "game/ui_framework/UIWidgetResizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIWidgetResizer);

void UIWidgetResizer::onEnable() {
    if (!_anchorBackground) {
        return;
    }
    const engine::UIRoot* root = nullptr;
    if (auto* controller = UIScreenControllerNew::Instance(); controller && controller->root) {
        root = controller->root->getComponent<engine::UIRoot>();
    }
    if (!root) {
        root = getComponentInParent<engine::UIRoot>();
    }
    if (root) {
        // A manual height of 1136, for example, gives 1136 - 84 = 1052.
        _anchorBackground->setHeight(root->manualHeight - _pixelsOutsideTheBackground);
    }
}
