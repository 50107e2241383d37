#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
class UIScrollView;
} // namespace engine

class ScrollPanelPixelPerfectBase : public engine::Component {
public:
    float _pixelFactor = 1;
    engine::Ref<engine::UIScrollView> dragPanel;
    engine::Transform* _transform = nullptr;
};

// Keeps a vertical scroll view's content on whole screen pixels, so its text stays crisp.
class ScrollPanelPixelPerfectNew : public ScrollPanelPixelPerfectBase {
    ENGINE_COMPONENT(ScrollPanelPixelPerfectNew)
    void start() override;
    void update() override;
};
