#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
} // namespace engine

// Narrows a camera's viewport to the design's width on wide screens, so what it draws
// (the 3D models shown inside screens and popups) stays within the interface's frame.
class UICameraScreenClippingNew : public engine::Component {
    ENGINE_COMPONENT(UICameraScreenClippingNew)
    void start() override;

    static constexpr int SCREEN_WIDTH = 300;
    static constexpr int POPUP_WIDTH = 265;

    void CalculateClipping(bool popupSized);

    engine::Ref<engine::Camera> _cam;
};
