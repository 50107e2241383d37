#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "game/fx/EffectFlowLightForTexBase.h"

// The sweeping light on an interface texture or sprite: it rides the widget's render
// callback, so it steps exactly when the widget is drawn.
class EffectFlowLightForTexNew : public EffectFlowLightForTexBase {
    ENGINE_COMPONENT(EffectFlowLightForTexNew)

    void awake() override;
    void onDestroy() override;

protected:
    void scheduleRestart() override;

private:
    engine::Ref<engine::UIWidget> widget_;
    engine::EventHandle renderHandle_ = 0;
};
