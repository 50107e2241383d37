#pragma once

#include "game/fx/EffectBase.h"

#include <vector>

// Coins that burst out, slow down, and are then pulled to the target (the coin counter),
// each at its own speed; the counter rings while they arrive.
class CoinEffect : public EffectBase {
    ENGINE_COMPONENT(CoinEffect)

    static constexpr float kArrivalRing = 0.13f;

    void fields(engine::FieldVisitor& v) override;
    void InitiateEffect() override;
    void OnBeforePlay(glm::vec3 start, glm::vec3 end) override;
    void update() override;

    // Four slow coins, then groups of four sharing a random speed factor.
    static std::vector<float> SpeedFactors(int emitCount);

    float startSpeed = 0.2f;
    float attractionForce = 2;
    float delayAttractionTime = 0.5f;
    std::vector<engine::Particle> particles;
    bool isAttracting = false;
    float timer = 0;
    int emitCount = 20;
    std::vector<float> lstCache;
    bool bHasPlayAudio = false;

private:
    float factor(std::size_t i) const { return i < lstCache.size() ? lstCache[i] : 0.0f; }
    void slowDown(float dt, int count);
    void pull(float dt, int count);
    engine::Routine ringArrivals();
};
