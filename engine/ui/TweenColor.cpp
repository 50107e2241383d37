/*
 * Blends the widget's colour between two ends by the factor passed to onUpdate(). begin() reads
 * the start from the widget, so a restart carries on from the colour it has now.
 */
#include "engine/ui/TweenColor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIWidget.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenColor);

void TweenColor::fields(FieldVisitor& v) {
    UITweener::fields(v);
    v("from", from);
    v("to", to);
}

Color TweenColor::value() const {
    auto* w = getComponent<UIWidget>();
    // Without a widget the start reads as white and setValue() does nothing.
    return w ? w->color() : Color::white();
}

void TweenColor::setValue(const Color& c) {
    if (auto* w = getComponent<UIWidget>()) {
        w->setColor(c);
    }
}

void TweenColor::onUpdate(float f, bool) {
    setValue(Color::lerp(from, to, f));
}

TweenColor& TweenColor::begin(GameObject& object, float duration, const Color& to) {
    auto& t = UITweener::begin<TweenColor>(object, duration);
    t.from = t.value();
    t.to = to;
    t.finishIfInstant();
    return t;
}

} // namespace engine
