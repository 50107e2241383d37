#pragma once

#include "game/track/BaseONew.h"

// Shows its renderer only while its piece is laid.
class RendererActivatorNew : public BaseONew {
    ENGINE_COMPONENT(RendererActivatorNew)
    engine::Ref<engine::Component> render;
    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
};
