#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "game/track/PowerupStateNew.h"

// A speed-up zone's boost: full extra speed while inside the zone and for a lead time
// after entering it, then fading out along a curve.
class SpeedUpNew : public PowerupStateNew {
    ENGINE_COMPONENT(SpeedUpNew)

    bool isActive = false;
    engine::AnimationCurve speedCurve;
    float maxSpeed = 150;
    float speedupAheadDuration = 1;
    float totalDuration = 2;

    engine::Event<> OnStop;
    engine::Event<> OnStart;

    void fields(engine::FieldVisitor& v) override;
    static SpeedUpNew* Instance();

    void awake() override;
    void onDestroy() override;
    void HandleSwipe(SwipeDirNew swipeDir) override;
    engine::Routine Begin() override;
    void NotifyOnStart() { OnStart.raise(); }
    void NotifyOnStop() { OnStop.raise(); }

protected:
    void Register(GameNew& game) override;

private:
    void Move(float speed, float& t);
    engine::EventHandle menuHandle_ = 0;
};
