#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The rotating stripe background behind an unlocked character or board. Only the scene's
// own bindings drive it; the popup itself never calls it.
class CelebrationBackgroundNew : public engine::Component {
    ENGINE_COMPONENT(CelebrationBackgroundNew)
public:
    static constexpr float kDegreesPerSecond = 45.0f;

    void fields(engine::FieldVisitor& v) override;
    void update() override;

    void Show(const glm::quat& rotation, bool animateStripes, bool rotateBackground);
    void Hide() { visible(false); }
    bool visible() const;
    void visible(bool shown);
    // The stripes come from above, turned over, or rise from below.
    void InvertParticlesDirection(bool invert);
    float GetCelebrationAnimationCurveValue(float position) const {
        return _celebrationAnimationCurve.evaluate(position);
    }
    void SetParticleAnimationSpeed(float speed);

    engine::Ref<engine::GameObject> backgroundRoot, celebrationCloner;
    engine::AnimationCurve _celebrationAnimationCurve;
    bool shouldRotate = false;
};
