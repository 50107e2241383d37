#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/track/PowerupAttachmentNew.h"

#include <functional>
#include <glm/glm.hpp>

class CoinNew;
namespace engine {
class Collider;
}

// The coin magnet: for its upgraded time the coins that enter the trigger zone around
// the runner fly into the runner's hand and are collected. The hoverboard's magnet
// ability pulls through the same zone.
class CoinMagnetNew : public PowerupAttachmentNew {
public:
    static CoinMagnetNew& Instance();
    static void ResetInstance();

    float pullSpeed = 200;
    bool IsActive = false;

    bool ShouldPauseInFlypack() const override { return false; }
    engine::Routine Begain() override;

    void CoinTriggerHit(engine::Collider& other);

    // Pulls a coin that entered a magnet zone, when the runner and the coin are in the
    // same height band; `countMagnet` counts it as a magnet coin of the run.
    static void PullIfInBand(engine::Collider& other, float speed, bool countMagnet);
    static bool SameHeightBand(float a, float b);
    // Where pulled coins fly to: the runner's hand.
    static glm::vec3 MagnetPosition();

    // The runner's magnet zone, shared by the magnet and the hoverboard: the one handler
    // it calls, its collider on; and off again.
    static void OwnZone(std::function<void(engine::Collider&)> handler);
    static void ReleaseZone();

private:
    static engine::Routine Pull(CoinNew* pulled, float speed, bool countMagnet);
};
