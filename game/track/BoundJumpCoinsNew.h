#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/track/BaseONew.h"

#include <string>
#include <vector>

class TrackObjectNew;

// Coins along the arc of a bound jump, row by row, one row left free for a pickup.
class BoundJumpCoinsNew : public BaseONew {
    ENGINE_COMPONENT(BoundJumpCoinsNew)
    int rows = 18;
    int startRowPosition = 3;
    int endRowPosition = 10;
    int randomPickupPosition = -1;
    float jumpDistance = 400;
    float jumpHeight = 70;
    float deltaX = 0;
    engine::AnimationCurve coinX;
    std::string poolName = "CoinNew";
    std::vector<engine::Ref<TrackObjectNew>> activeobjs;

    void fields(engine::FieldVisitor& v) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void ReleaseCoins();
};
