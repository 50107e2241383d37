#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class UIRoot;
}

// Keeps its object at a side or corner of the screen, whatever the screen's shape: the
// interface is a fixed number of units tall, so its width follows the aspect ratio.
class UISideAnchorNew : public engine::Component {
    ENGINE_COMPONENT(UISideAnchorNew)

    enum class Side { BottomLeft = 0, Left = 1, BottomRight = 2, Right = 3, Bottom = 4 };

    void fields(engine::FieldVisitor& v) override;
    void start() override { Place(); }
    void lateUpdate() override { Place(); }
    void Place();

    Side side = Side::BottomLeft;
    // Units from the side, inwards and upwards.
    glm::vec2 pixelOffset{0};

private:
    // Found once: looking it up each frame costs more than the placing.
    engine::Ref<engine::UIRoot> root_;
};
