/*
 * Blends an object's local scale between two vectors, each axis on its own. begin() takes the
 * present scale as the start, and onUpdate() writes the blended value to the transform.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenScale);

void TweenScale::fields(FieldVisitor& v) {
    UITweener::fields(v);
    v("from", from);
    v("to", to);
}

glm::vec3 TweenScale::value() const {
    return transform().localScale();
}
void TweenScale::setValue(const glm::vec3& s) {
    transform().setLocalScale(s);
}
void TweenScale::onUpdate(float f, bool) {
    // From 1 to 2, a factor of 0.25 gives 1.25.
    setValue(from + (to - from) * f);
}

TweenScale& TweenScale::begin(GameObject& object, float duration, const glm::vec3& to) {
    auto& t = UITweener::begin<TweenScale>(object, duration);
    t.from = t.value();
    t.to = to;
    t.finishIfInstant();
    return t;
}

} // namespace engine
