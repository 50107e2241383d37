#include "engine/ui/TweenRotation.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenRotation);

void TweenRotation::fields(FieldVisitor& v) {
    UITweener::fields(v);
    v("from", from);
    v("to", to);
}

glm::vec3 TweenRotation::value() const {
    return transform().localEulerAngles();
}
void TweenRotation::setValue(const glm::vec3& e) {
    transform().setLocalEulerAngles(e);
}
// Euler angles are blended, not rotations, so a turn of 360 degrees spins all the way round.
void TweenRotation::onUpdate(float f, bool) {
    setValue(from + (to - from) * f);
}

TweenRotation& TweenRotation::begin(GameObject& object, float duration, const glm::vec3& to) {
    auto& t = UITweener::begin<TweenRotation>(object, duration);
    t.from = t.value();
    t.to = to;
    t.finishIfInstant();
    return t;
}

} // namespace engine
