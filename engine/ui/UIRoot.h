#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class UIScalingStyle { Constrained = 0, Flexible = 1 };

// The top of the interface: scales interface units to screen pixels so that the screen is
// `manualHeight` units tall (or one unit per pixel when flexible), centred on the origin.
class UIRoot : public Component {
    ENGINE_COMPONENT(UIRoot)
    void fields(FieldVisitor& v) override {
        v("scalingStyle", scalingStyle);
        v("manualHeight", manualHeight);
        v("manualWidth", manualWidth);
    }
    void awake() override { updateScale(); }
    void start() override { updateScale(); }
    void update() override { updateScale(); }

    UIScalingStyle scalingStyle = UIScalingStyle::Constrained;
    int manualHeight = 1280;
    int manualWidth = 720;

    // The screen's height in interface units.
    int activeHeight() const;
    // Interface units per screen pixel.
    float pixelSizeAdjustment() const;
    void updateScale();
    // The first root, or null.
    static UIRoot* first();
};

} // namespace engine
