/*
 * Lays a trail of pooled coins in the air and later hands them back. Spawn first draws the trail's
 * sideways path as a curve over z, then starts a routine that reads that curve over the following
 * frames. Each coin placed is kept in coins until ReleaseCoins returns it to the pool, so a Spawn
 * without a release adds to the earlier coins.
 */
#include "game/track/InAirCoinsManagerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/FlypackNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackObjectNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(InAirCoinsManagerNew);

InAirCoinsManagerNew& InAirCoinsManagerNew::Instance() {
    static engine::Ref<InAirCoinsManagerNew> instance;
    if (!instance) {
        auto& engine = engine::Engine::current();
        instance = engine.findObjectOfType<InAirCoinsManagerNew>(true);
        if (!instance) {
            // Made on demand it must outlive the scene that asked first (the loading
            // scene goes once the cities are in).
            auto& host = engine.createObject("InAirCoinsManager");
            engine.dontDestroyOnLoad(host);
            instance = &host.addComponent<InAirCoinsManagerNew>();
        }
    }
    return *instance;
}

void InAirCoinsManagerNew::Spawn(float startZ, float length, float height) {
    auto& track = TrackControllerNew::Instance();
    curve = engine::AnimationCurve();
    int lane = 1;
    int lanes = std::max(1, track.NumberOfTracks());
    // The trail changes lane as fast as the runner can follow it in flight.
    FlypackNew* flight = FlypackNew::Instance();
    float change = flight ? flight->characterChangeTrackLength : 26.0f;
    // A stretch that does not move on would never end the curve.
    float stride = std::max(1.0f, stayInTrackDistance + change);
    // Each round adds a straight stretch and a lane change. With 60 and 26 the keys fall at z, z +
    // 60 and z + 86, and the next round starts at z + 86 in the lane just reached, so the path has
    // no jump.
    for (float z = startZ; z < startZ + length; z += stride) {
        curve.addKey(z, track.GetTrackX(lane));
        curve.addKey(z + stayInTrackDistance, track.GetTrackX(lane));
        lane = std::clamp(lane + engine::Random::range(-1, 2), 0, lanes - 1);
        curve.addKey(z + stayInTrackDistance + change, track.GetTrackX(lane));
    }
    // An older placement still running would read the new curve and mix its coins into this trail.
    if (placing_) {
        stopRoutine(placing_);
    }
    placing_ = startRoutine(place(startZ, length, height));
}

engine::Routine InAirCoinsManagerNew::place(float startZ, float length, float height) {
    auto& pool = CoinPoolNew::Instance();
    auto& track = TrackControllerNew::Instance();
    // A spacing of zero or less would never advance the loop; length + 1 makes it place a single
    // coin instead.
    float step = coinDistance > 0 ? coinDistance : length + 1;
    for (float z = startZ; z < startZ + length; z += step) {
        if (auto* coin = pool.GetCoin()) {
            auto& t = coin->gameObject().transform();
            t.setPosition(track.GetPosition(curve.evaluate(z), z) + glm::vec3(0, height, 0));
            t.setLocalScale({1, 1, 1});
            coin->Activate();
            coins.emplace_back(coin);
        }
        // The wait comes even when the pool gave no coin, which leaves a gap in the trail.
        co_await engine::nextFrame();
    }
}

void InAirCoinsManagerNew::ReleaseCoins() {
    // Stopped first, or the routine would go on adding coins after the list is emptied.
    if (placing_) {
        stopRoutine(placing_);
        placing_ = 0;
    }
    auto& pool = CoinPoolNew::Instance();
    for (auto& c : coins) {
        if (auto* coin = c.get()) {
            coin->Deactivate();
            pool.Put(*coin);
        }
    }
    coins.clear();
}
