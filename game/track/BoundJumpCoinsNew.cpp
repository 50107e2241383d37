/*
 * Lays pooled coins along a jump arc when the arc's object is activated and gives them back when
 * it is deactivated. An arc that gets as far as laying also enters itself in one shared manager,
 * which can strip the coins from the listed arcs in a single call. Coins may thus be released
 * through the manager first and by the deactivation later; the emptied list turns the second
 * release into a no-op.
 */
#include "game/track/BoundJumpCoinsNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/track/BoundJumpCoinManagerNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/ObliqueMotionNew.h"
#include "game/track/TrackObjectNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(BoundJumpCoinsNew);
ENGINE_REGISTER_COMPONENT(BoundJumpCoinManagerNew);

void BoundJumpCoinsNew::fields(engine::FieldVisitor& v) {
    v("rows", rows);
    v("startRowPosition", startRowPosition);
    v("endRowPosition", endRowPosition);
    v("randomPickupPosition", randomPickupPosition);
    v("jumpDistance", jumpDistance);
    v("jumpHeight", jumpHeight);
    v("deltaX", deltaX);
    v("coinX", coinX);
}

void BoundJumpCoinsNew::OnActivate() {
    if (rows <= 0) {
        return; // no rows to divide the arc into
    }
    auto& pool = CoinPoolNew::Instance();
    float y = transform().localPosition().y;
    // Both end rows count: with the defaults, rows 3 to 10 of 18 give up to eight coins, and row 9
    // has t = 0.5 and so sits at z = 200 of 400. The default pickup row of -1 matches none of
    // them.
    for (int i = startRowPosition; i <= endRowPosition; ++i) {
        if (i == randomPickupPosition) {
            continue;
        }
        float t = static_cast<float>(i) / static_cast<float>(rows);
        auto* coin = pool.GetCoin();
        // A pool that yields nothing ends the arc early, yet the arc is still registered below so
        // that the coins already laid can be released.
        if (!coin) {
            break;
        }
        auto& object = coin->gameObject();
        object.setParent(&gameObject());
        float x = coinX.empty() ? 0.0f : coinX.evaluate(t) * deltaX;
        object.transform().setLocalPosition(
            {x, ObliqueMotionNew::CalcHeight(t) * jumpHeight + y, t * jumpDistance});
        object.transform().setLocalScale({1, 1, 1});
        coin->Activate();
        activeobjs.emplace_back(coin);
    }
    BoundJumpCoinManagerNew::Instance().Add(*this);
}

void BoundJumpCoinsNew::ReleaseCoins() {
    auto& pool = CoinPoolNew::Instance();
    for (auto& c : activeobjs) {
        if (auto* coin = c.get()) {
            coin->Deactivate();
            pool.Put(*coin);
        }
    }
    activeobjs.clear();
}

void BoundJumpCoinsNew::OnDeactivate() {
    BoundJumpCoinManagerNew::Instance().Remove(*this);
    ReleaseCoins();
}

BoundJumpCoinManagerNew& BoundJumpCoinManagerNew::Instance() {
    static engine::Ref<BoundJumpCoinManagerNew> instance;
    if (!instance) {
        auto& engine = engine::Engine::current();
        instance = engine.findObjectOfType<BoundJumpCoinManagerNew>(true);
        if (!instance) {
            // Made on demand it must outlive the scene that asked first (the loading
            // scene goes once the cities are in).
            auto& host = engine.createObject("BoundJumpCoinManager");
            engine.dontDestroyOnLoad(host);
            instance = &host.addComponent<BoundJumpCoinManagerNew>();
        }
    }
    return *instance;
}

void BoundJumpCoinManagerNew::Remove(BoundJumpCoinsNew& arc) {
    // The arc may be absent, because it had no rows to lay or the list was cleared before.
    auto it = std::find(topLevelPlaced.begin(), topLevelPlaced.end(), &arc);
    if (it != topLevelPlaced.end()) {
        topLevelPlaced.erase(it);
    }
}

void BoundJumpCoinManagerNew::ClearTopLevelLines() {
    // ReleaseCoins does not touch this list, whereas OnDeactivate would erase entries from it
    // during the loop.
    for (auto& a : topLevelPlaced) {
        if (auto* arc = a.get()) {
            arc->ReleaseCoins();
        }
    }
    topLevelPlaced.clear();
}
