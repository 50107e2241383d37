/*
 * Sets the UI root's design height once, in awake, from the screen's proportions, and then has the
 * root update its scale.
 */
#include "game/ui_framework/KivoScaler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIRoot.h"
#include "game/ui_framework/UIBaseScreenNew.h"

ENGINE_REGISTER_COMPONENT(KivoScaler);

void KivoScaler::awake() {
    auto* root = getComponent<engine::UIRoot>();
    if (!root) {
        return;
    }
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (!UIBaseScreenNew::IsOutOfProportion()) {
        root->manualHeight = kDesignHeight;
    } else if (height > kDesignHeight && width > 0) {
        // A 1080 by 2400 screen gives 2400 / (1080 / 720) = 1600 units, which keeps the width at
        // 720.
        root->manualHeight = static_cast<int>(static_cast<float>(height) /
                                              (static_cast<float>(width) / static_cast<float>(kDesignWidth)));
    }
    root->updateScale();
}
