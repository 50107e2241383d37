#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <glm/glm.hpp>
#include <vector>

class IPickupNew;

// The runner's pickup effects. A coin rings as a pooled one-shot whose pitch climbs a scale
// along a run of ground coins (starting over on stair and platform heights) and follows a
// compression curve while coins are taken high in the air; a power-up plays its sound and a
// short flash that spins, darkens and scales.
class PickupParticlesNew : public engine::Component {
    ENGINE_COMPONENT(PickupParticlesNew)

    struct EffectDetails {
        engine::Ref<engine::GameObject> target;
        float duration = 0.05f;
        engine::AnimationCurve scaleCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
        void fields(engine::FieldVisitor& v) {
            v("target", target);
            v("duration", duration);
            v("scaleCurve", scaleCurve);
        }
    };

    // Heights above the sub-scene's lowest point.
    static constexpr float kHighAboveLowest = 80;
    static constexpr float kGroundScale = 0.42f;
    static constexpr float kAirScale = 0.92f;
    static constexpr float kAirCoinsForFullCurve = 48;
    // The rest place of the coin-effect holder: 1.2 ahead of the runner.
    inline static const glm::vec3 coinEfxOffset{0, 0, 1.2f};

    // The live component, whose pickups the track's pickup hooks report to.
    static PickupParticlesNew* Instance();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void PickedupCoin(const IPickupNew& pickup);
    // The pitch the coin sound plays at for a coin at height y over lowest point L; moves
    // the scale and the air counter as a pickup does.
    float NextCoinPitch(float lowestPoint, float y);
    void PickedupPowerUp();
    void PickedupDefaultPowerUp();
    static bool IsOnSpecialPlatform(float lowestPoint, float yPosition);
    void OnFlypackStop() { flyCount = 0; }

    std::vector<int> slendro = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    engine::Ref<engine::GameObject> CoinEFX;
    int flyCount = 0;
    engine::Ref<engine::GameObject> PowerUpEFX;
    int coinStairway = 0;
    engine::AnimationCurve compressCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::Ref<engine::ParticleSystem> coinPs;
    EffectDetails powerupEffect;

private:
    engine::Routine flash(EffectDetails details);
};
