#pragma once

#include "engine/core/Component.h"
#include "game/core/VariableBoolNew.h"

namespace engine {
class Collider;
}
class CoinNew;

// The super shoes' long magnet, on the runner: while someone holds it, coins entering
// the long zone ahead are pulled down to the shoes and most other pickups there are
// collected at once.
class LongMagnetNew : public engine::Component {
    ENGINE_COMPONENT(LongMagnetNew)
    float pullSpeed = 200;
    VariableBoolNew longMagnetSuction;

    void fields(engine::FieldVisitor& v) override { v("pullSpeed", pullSpeed); }
    static LongMagnetNew* Find();

    void start() override;
    void onDestroy() override;
    void Activate(const void* holder) { longMagnetSuction.Add(holder); }
    void Deactivate(const void* holder) { longMagnetSuction.Remove(holder); }
    void CoinHit(engine::Collider& other);

private:
    void OnSuctionChanged(bool on);
    engine::Routine Pull(CoinNew* pulled);
    engine::EventHandle suctionHandle_ = 0;
    engine::EventHandle zoneHandle_ = 0;
    engine::EventHandle inGameHandle_ = 0;
};
