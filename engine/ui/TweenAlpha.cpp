/*
 * Fades the alpha of the object's widget, or of its panel when it has no widget. begin() takes the
 * current alpha as the start, and onUpdate() writes each blended value back through setValue().
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenAlpha);

void TweenAlpha::fields(FieldVisitor& v) {
    UITweener::fields(v);
    v("from", from);
    v("to", to);
}

float TweenAlpha::value() const {
    if (auto* w = getComponent<UIWidget>()) {
        return w->alpha();
    }
    if (auto* p = getComponent<UIPanel>()) {
        return p->alpha();
    }
    // With neither component the start reads as fully opaque and setValue() does nothing.
    return 1;
}

void TweenAlpha::setValue(const float& a) {
    if (auto* w = getComponent<UIWidget>()) {
        w->setAlpha(a);
    } else if (auto* p = getComponent<UIPanel>()) {
        p->setAlpha(a);
    }
}

void TweenAlpha::onUpdate(float f, bool) {
    // From 1 to 0, a factor of 0.25 gives 0.75.
    setValue(from + (to - from) * f);
}

TweenAlpha& TweenAlpha::begin(GameObject& object, float duration, const float& to) {
    auto& t = UITweener::begin<TweenAlpha>(object, duration);
    t.from = t.value();
    t.to = to;
    t.finishIfInstant();
    return t;
}

} // namespace engine
