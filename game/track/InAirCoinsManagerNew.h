#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"

#include <vector>

class TrackObjectNew;

// The coin trail of a flypack flight: a line of coins high above the track that
// changes lane now and then, placed one coin per frame.
class InAirCoinsManagerNew : public engine::Component {
    ENGINE_COMPONENT(InAirCoinsManagerNew)
    int numberOfCoins = 200;
    float stayInTrackDistance = 60;
    float coinDistance = 30;
    engine::AnimationCurve curve;
    std::vector<engine::Ref<TrackObjectNew>> coins;

    void fields(engine::FieldVisitor& v) override {
        v("numberOfCoins", numberOfCoins);
        v("stayInTrackDistance", stayInTrackDistance);
        v("coinDistance", coinDistance);
    }
    static InAirCoinsManagerNew& Instance();
    void Spawn(float startZ, float length, float height);
    void ReleaseCoins();

private:
    engine::Routine place(float startZ, float length, float height);
    engine::RoutineId placing_ = 0;
};
