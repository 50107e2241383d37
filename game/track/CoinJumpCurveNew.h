#pragma once

#include "game/track/BaseONew.h"

#include <glm/glm.hpp>
#include <vector>

class TrackObjectNew;

// Coins along the arc of the runner's jump at the current speed, so that a jump
// started at the arc's foot collects every one of them.
class CoinJumpCurveNew : public BaseONew {
    ENGINE_COMPONENT(CoinJumpCurveNew)
    float speed = 100;
    int previewSteps = 10;
    float coinSpacing = 15;
    float beginRatio = 0;
    float endRatio = 1;
    float curveOffset = 0;
    bool superSneakers = false;
    std::vector<engine::Ref<TrackObjectNew>> coins;
    int activation = 0;

    void fields(engine::FieldVisitor& v) override;
    void OnActivate() override;
    void OnDeactivate() override;
    // The arc point at ratio r of a jump of length L and height H.
    glm::vec3 ArcPoint(float r, float length, float height) const;
    float JumpHeight() const;
    // Puts coin i of n at the arc point of ratio i / (n - 1) for a new speed.
    void Reposition(float newSpeed);
    // The run's speed changed: every laid arc follows (GameNew.OnSpeedChanged).
    static void SpeedChanged(float newSpeed);
    void onDestroy() override;

private:
    void leave();
    inline static std::vector<CoinJumpCurveNew*> active_;
};
