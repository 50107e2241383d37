#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

// Fades the widget (or panel) on the object.
class TweenAlpha : public UITweener {
    ENGINE_COMPONENT(TweenAlpha)
    void fields(FieldVisitor& v) override;

    float from = 1;
    float to = 1;

    // Starts (or restarts) the object's tween of this kind from the current value to `to`.
    static TweenAlpha& begin(GameObject& object, float duration, const float& to);
    float value() const;
    void setValue(const float& v);

protected:
    void onUpdate(float factor, bool isFinished) override;
};

} // namespace engine
