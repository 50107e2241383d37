#pragma once

#include "game/track/BaseONew.h"

#include <vector>

// Shows the renderers under it only while its piece is laid.
class RenderersActivatorNew : public BaseONew {
    ENGINE_COMPONENT(RenderersActivatorNew)
    std::vector<engine::Ref<engine::Component>> renderers;
    void awake() override;
    void OnActivate() override { setAll(true); }
    void OnDeactivate() override { setAll(false); }

private:
    void setAll(bool on);
};
