#pragma once

#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIProgressBar.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// A progress bar the player sets: a press or drag on its hit rectangle puts the value
// under the pointer, and the thumb (when set) sits at the end of the filled part. The
// background widget gives the track's length; without one the foreground's is used.
class UISlider : public UIProgressBar, public UIEventHandler {
    ENGINE_COMPONENT(UISlider)
    void fields(FieldVisitor& v) override;

    Ref<GameObject> thumb;

    void onPress(bool pressed) override;
    void onDrag(glm::vec2 delta) override;
    void forceUpdate() override;
    // The value at a world point, by its place along the track (clamped to 0..1).
    float valueAt(const glm::vec3& worldPoint) const;

private:
    void followPointer();
    UIWidget* track() const;
};

} // namespace engine
