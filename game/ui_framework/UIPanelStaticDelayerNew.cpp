/*
 * Switches a panel's widgets to non-static, refreshes the panel for a set number of frames and
 * then makes them static. awake() does this once and sets inited only if a panel was found and the
 * frame count is valid; onEnable repeats it when refreshOnEnable is set.
 */
#include "game/ui_framework/UIPanelStaticDelayerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIPanel.h"

ENGINE_REGISTER_COMPONENT(UIPanelStaticDelayerNew);

void UIPanelStaticDelayerNew::awake() {
    _panel = engine::Ref<engine::UIPanel>(getComponent<engine::UIPanel>());
    if (!_panel) {
        engine::Log::warning("UIPanelStaticDelayerNew is not placed on a panel (" + gameObject().name() +
                             ")");
        return;
    }
    if (framesToWait < 0) {
        engine::Log::error("UIPanelStaticDelayerNew.framesToWait can not be less than 0");
        return;
    }
    OrderStaticDelay();
    inited = true;
}

void UIPanelStaticDelayerNew::onEnable() {
    if (refreshOnEnable && inited) {
        OrderStaticDelay();
    }
}

void UIPanelStaticDelayerNew::OrderStaticDelay() {
    if (!_panel) {
        return;
    }
    _panel->setWidgetsAreStatic(false);
    startRoutine(SetStaticDelayed(framesToWait, _panel));
}

engine::Routine UIPanelStaticDelayerNew::SetStaticDelayed(int frames, engine::Ref<engine::UIPanel> panel) {
    // With framesToWait at 2 the panel is refreshed in two successive frames and turns static
    // after the second wait; with 0 there is no wait. The panel is tested again after each wait
    // because it may be destroyed meanwhile.
    for (int i = 0; i < frames && panel; ++i) {
        panel->refresh();
        co_await engine::nextFrame();
    }
    if (panel) {
        panel->setWidgetsAreStatic(true);
    }
}
