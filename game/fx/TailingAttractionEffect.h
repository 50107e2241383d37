#pragma once

#include "game/fx/EffectBase.h"

#include <vector>

// A trail of sparks that flies free for a moment and is then drawn into the target.
class TailingAttractionEffect : public EffectBase {
    ENGINE_COMPONENT(TailingAttractionEffect)

    void fields(engine::FieldVisitor& v) override;
    void InitiateEffect() override;
    void OnBeforePlay(glm::vec3 start, glm::vec3 end) override;

    float attractionForce = 2;
    float delayAttractionTime = 0.3f;
    std::vector<engine::Particle> particles;

private:
    engine::Routine attract();
};
