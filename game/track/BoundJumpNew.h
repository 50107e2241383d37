#pragma once

#include "engine/core/Event.h"
#include "game/track/PowerupStateNew.h"

#include <glm/glm.hpp>

// The bound jump: the runner follows a parabola carried by the pad, aligned with the
// height at which the pad was touched, and is handed back to the running state falling
// with the speed it would have had on the parabola.
class BoundJumpNew : public PowerupStateNew {
    ENGINE_COMPONENT(BoundJumpNew)

    glm::vec3 startPosition{0};
    bool isActive = false;
    float fadeInPosition = 0.1f;
    float yOffset = 1;
    float jumpHeight = 95;
    float jumpDistance = 800;
    float totalDistance = 800;
    bool TransitionDownFirstUpdate = false;

    engine::Event<> OnStop;
    engine::Event<> OnStart;

    void fields(engine::FieldVisitor& v) override;
    static BoundJumpNew* Instance();

    void SetBoundJumpData(float height, float distance, float total, const glm::vec3& start);
    void HandleSwipe(SwipeDirNew swipeDir) override;
    bool PauseActiveModifiers() const override { return true; }
    engine::Routine Begin() override;
    void NotifyOnStart() { OnStart.raise(); }
    void NotifyOnStop() { OnStop.raise(); }

protected:
    void Register(GameNew& game) override;

private:
    void StartJump();
    void Step();
    void End();

    float endZ_ = 0;
    float speed_ = 0;
};
