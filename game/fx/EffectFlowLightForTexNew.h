#pragma once

#include "engine/core/Event.h"
#include "game/fx/EffectFlowLightForTexBase.h"

namespace engine {
class UIWidget;
}

// The sweeping light on an interface texture or sprite: it rides the widget's render
// callback, so it steps exactly when the widget is drawn.
class EffectFlowLightForTexNew : public EffectFlowLightForTexBase {
    ENGINE_COMPONENT(EffectFlowLightForTexNew)

    void awake() override;
    void onDestroy() override;

protected:
    void scheduleRestart() override;

private:
    engine::UIWidget* widget_ = nullptr;
    engine::EventHandle renderHandle_ = 0;
};
