#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class UIPanel;
} // namespace engine

class UIPanelStaticDelayerBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override {
        v("framesToWait", framesToWait);
        v("refreshOnEnable", refreshOnEnable);
    }

    int framesToWait = 2;
    bool refreshOnEnable = false;
    engine::Ref<engine::UIPanel> _panel;
    bool inited = false;
};

// Lets a panel settle for a few frames, then marks its widgets static so the panel stops
// checking them for movement until something changes.
class UIPanelStaticDelayerNew : public UIPanelStaticDelayerBase {
    ENGINE_COMPONENT(UIPanelStaticDelayerNew)
    void awake() override;
    void onEnable() override;

    void OrderStaticDelay();

private:
    engine::Routine SetStaticDelayed(int frames, engine::Ref<engine::UIPanel> panel);
};
