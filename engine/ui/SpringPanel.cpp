/*
 * Eases a panel's content towards a target on each update and switches itself off on arrival.
 * Calling begin sets the goal and enables the spring; update then feeds unscaled time to advance,
 * which does the moving, through the scroll view if the object has one.
 */
#include "engine/ui/SpringPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIEasing.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpringPanel);

namespace {
constexpr float kArrival = 0.01f;
}

SpringPanel& SpringPanel::begin(GameObject& object, const glm::vec3& position, float strength) {
    auto* sp = object.getComponent<SpringPanel>();
    if (!sp) {
        sp = &object.addComponent<SpringPanel>();
    }
    sp->target = position;
    sp->strength = strength;
    sp->setEnabled(true);
    return *sp;
}

void SpringPanel::stop(GameObject& object) {
    if (auto* sp = object.getComponent<SpringPanel>()) {
        sp->setEnabled(false);
    }
}

bool SpringPanel::advance(float dt) {
    glm::vec3 before = transform().localPosition();
    glm::vec3 after = before + (target - before) * UIEasing::springFactor(strength, dt);
    bool arrived = glm::length(target - after) < kArrival;
    if (arrived) {
        after = target;
    }
    glm::vec3 delta = after - before;
    if (auto* scroll = getComponent<UIScrollView>()) {
        // Through the scroll view's own move, so lists that recycle their cells see it.
        scroll->moveRelative(delta);
        transform().setLocalPosition(after);
        return arrived;
    }
    transform().setLocalPosition(after);
    if (auto* panel = getComponent<UIPanel>()) {
        // When a step moves the content 25 to the right, the clip offset drops by 25, so the
        // visible window stays put.
        panel->setClipOffset(panel->clipOffset() - glm::vec2(delta));
    }
    return arrived;
}

void SpringPanel::update() {
    if (advance(Engine::current().time().unscaledDeltaTime)) {
        // Disabled before the callback runs; the other way round, a spring that the callback
        // starts on this object would be switched off at once.
        setEnabled(false);
        if (onFinished) {
            auto callback = onFinished; // the callback may start a new spring
            callback();
        }
    }
}

} // namespace engine
