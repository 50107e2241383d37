/*
 * Moves an object between two points in local or world space. value() and setValue() branch on the
 * same flag, so the start and the positions written later share one space.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenPosition);

void TweenPosition::fields(FieldVisitor& v) {
    UITweener::fields(v);
    v("from", from);
    v("to", to);
    v("worldSpace", worldSpace);
}

glm::vec3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::setValue(const glm::vec3& p) {
    if (worldSpace) {
        transform().setPosition(p);
    } else {
        transform().setLocalPosition(p);
    }
}

void TweenPosition::onUpdate(float f, bool) {
    setValue(from + (to - from) * f);
}

TweenPosition& TweenPosition::begin(GameObject& object, float duration, const glm::vec3& to) {
    auto& t = UITweener::begin<TweenPosition>(object, duration);
    // Read in the space the component is already set to; `to` must be given in that space too.
    t.from = t.value();
    t.to = to;
    t.finishIfInstant();
    return t;
}

} // namespace engine
