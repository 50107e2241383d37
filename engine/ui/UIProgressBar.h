#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class UIWidget;

enum class UIProgressFill { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// Shows a value from 0 to 1 as the drawn share of its foreground widget (a filled sprite's
// fill amount, else the widget's draw region).
class UIProgressBar : public Component {
    ENGINE_COMPONENT(UIProgressBar)
    void fields(FieldVisitor& v) override;
    void start() override { forceUpdate(); }

    Ref<UIWidget> foregroundWidget;
    Ref<UIWidget> backgroundWidget;
    UIProgressFill fillDirection = UIProgressFill::LeftToRight;
    // Above 1, the value snaps to that many even steps.
    int numberOfSteps = 0;
    Event<float> onChange;

    float value() const { return value_; }
    void setValue(float v);
    // Redraws the foreground for the current value.
    virtual void forceUpdate();

protected:
    float value_ = 1;
};

} // namespace engine
