/*
 * Places a row of pooled coins at one z and height and remembers them until ReleaseCoins hands
 * them back. Both methods share the coins list, and a further row is added to it, so one release
 * covers several rows.
 */
#include "game/track/JumpCoinsManagerNew.h"

#include "engine/core/GameObject.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackObjectNew.h"

JumpCoinsManagerNew& JumpCoinsManagerNew::Instance() {
    static JumpCoinsManagerNew instance;
    return instance;
}

void JumpCoinsManagerNew::placeRow(float z, float height) {
    auto& pool = CoinPoolNew::Instance();
    auto& track = TrackControllerNew::Instance();
    for (float x : {0.0f, 20.0f, 40.0f}) {
        // An empty answer from the pool leaves a gap at this x.
        if (auto* coin = pool.GetCoin()) {
            auto& t = coin->gameObject().transform();
            t.setPosition(track.GetPosition(x, z) + glm::vec3(0, height, 0));
            t.setLocalScale({1, 1, 1});
            coin->Activate();
            coins.emplace_back(coin);
        }
    }
}

void JumpCoinsManagerNew::ReleaseCoins() {
    // With no pool to return to, the handles are just dropped.
    if (!CoinPoolNew::HasInstance()) {
        coins.clear();
        return;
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
