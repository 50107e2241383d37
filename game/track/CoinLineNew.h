#pragma once

#include "game/track/BaseONew.h"

#include <vector>

class TrackObjectNew;

// A straight line of coins along the object's forward direction.
class CoinLineNew : public BaseONew {
    ENGINE_COMPONENT(CoinLineNew)
    float length = 100;
    float coinSpacing = 15;
    float topLevelHight = 70;
    std::vector<engine::Ref<TrackObjectNew>> activeCoins;
    bool roofLine = false;

    void fields(engine::FieldVisitor& v) override {
        v("length", length);
        v("coinSpacing", coinSpacing);
        v("topLevelHight", topLevelHight);
    }
    void OnActivate() override;
    void OnDeactivate() override;
    void SetCoinsVisible(bool visible);
    // Puts the coins back without recycling the line (the flypack takes roof coins).
    void ReleaseCoins();
};
