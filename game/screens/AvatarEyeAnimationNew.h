#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Material;
class Renderer;
} // namespace engine

// A menu character's blinking: its closed eyelids show for a moment at random intervals.
// Times are on the engine's clock, so a paused game does not blink.
class AvatarEyeAnimationNew : public engine::Component {
    ENGINE_COMPONENT(AvatarEyeAnimationNew)
public:
    float blinkEndTime = 0;
    bool animating = false;
    float waitForBlinkEndTime = 0;
    engine::Ref<engine::Renderer> closedEyes;
    float blinkWaitTimeMin = 0.6f;
    float blinkWaitTimeMax = 5.7f;
    float blinkTime = 0.1f;

    void fields(engine::FieldVisitor& v) override;
    void update() override;

    // Schedules the first blink after a random wait.
    void StartAnimatingEyes();
    void StopAnimatingEyes();
    // A blink from now.
    void ForceBlink();
    bool IsAnimating() const { return animating; }
    // The outfit's material for the eyelids, so they match the face they close over.
    void ChangeMat(const std::shared_ptr<engine::Material>& material);
    void UpdateEyeBlinking();

private:
    static float now();
    void showClosedEyes(bool show);
    void scheduleNextBlink();
};
