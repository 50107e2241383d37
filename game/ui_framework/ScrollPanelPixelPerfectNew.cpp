/*
 * Nudges a scroll view each frame so that this object's local y times _pixelFactor is a whole
 * number. The factor and the scroll view are looked up once in start, and update does nothing
 * without them.
 */
#include "game/ui_framework/ScrollPanelPixelPerfectNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(ScrollPanelPixelPerfectNew);

void ScrollPanelPixelPerfectNew::start() {
    _transform = &transform();
    const engine::UIRoot* root = engine::UIRoot::first();
    const int screenHeight = engine::Screen::height();
    if (root && screenHeight > 0) {
        // Without a root the factor keeps its default of 1, which rounds y to whole units.
        _pixelFactor = static_cast<float>(root->activeHeight()) / static_cast<float>(screenHeight);
    }
    dragPanel = engine::Ref<engine::UIScrollView>(getComponent<engine::UIScrollView>());
}

void ScrollPanelPixelPerfectNew::update() {
    if (!dragPanel || !_transform || !(_pixelFactor > 0)) {
        return;
    }
    const float y = _transform->localPosition().y;
    const float r = std::nearbyint(y * _pixelFactor);
    // With a factor of 0.5, y = 10.6 gives 5.3, which rounds to 5, so dy is -0.6.
    const float dy = r / _pixelFactor - y;
    if (dy != 0) {
        dragPanel->moveRelative({0, dy, 0});
    }
}
