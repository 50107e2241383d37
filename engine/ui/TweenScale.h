#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

// Scales the object.
class TweenScale : public UITweener {
    ENGINE_COMPONENT(TweenScale)
    void fields(FieldVisitor& v) override;

    glm::vec3 from{1};
    glm::vec3 to{1};

    // Starts (or restarts) the object's tween of this kind from the current value to `to`.
    static TweenScale& begin(GameObject& object, float duration, const glm::vec3& to);
    glm::vec3 value() const;
    void setValue(const glm::vec3& v);

protected:
    void onUpdate(float factor, bool isFinished) override;
};

} // namespace engine
