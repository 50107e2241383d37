#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIWidget;
} // namespace engine

// Stretches an anchored background to the design height, less what lies outside it.
class UIWidgetResizer : public engine::Component {
    ENGINE_COMPONENT(UIWidgetResizer)
    void fields(engine::FieldVisitor& v) override { v("_anchorBackground", _anchorBackground); }
    void onEnable() override;

    static constexpr int _pixelsOutsideTheBackground = 84;
    engine::Ref<engine::UIWidget> _anchorBackground;
};
