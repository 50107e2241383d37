#pragma once

#include "engine/ui/UITweener.h"

namespace engine {

// Moves the object's local (or world) position.
class TweenPosition : public UITweener {
    ENGINE_COMPONENT(TweenPosition)
    void fields(FieldVisitor& v) override;

    glm::vec3 from{0};
    glm::vec3 to{0};
    bool worldSpace = false;
    // Starts (or restarts) the object's tween of this kind from the current value to `to`.
    static TweenPosition& begin(GameObject& object, float duration, const glm::vec3& to);
    glm::vec3 value() const;
    void setValue(const glm::vec3& v);

protected:
    void onUpdate(float factor, bool isFinished) override;
};

} // namespace engine
