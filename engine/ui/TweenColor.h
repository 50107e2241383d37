#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

// Tints the widget on the object.
class TweenColor : public UITweener {
    ENGINE_COMPONENT(TweenColor)
    void fields(FieldVisitor& v) override;

    Color from = Color::white();
    Color to = Color::white();

    // Starts (or restarts) the object's tween of this kind from the current value to `to`.
    static TweenColor& begin(GameObject& object, float duration, const Color& to);
    Color value() const;
    void setValue(const Color& v);

protected:
    void onUpdate(float factor, bool isFinished) override;
};

} // namespace engine
