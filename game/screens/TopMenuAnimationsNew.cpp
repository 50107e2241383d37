/*
 * Passes menu and run-start commands on to two walkers, the player and the enemy, either of which
 * may be unset. Instance caches the scene's driver in a static slot that onDestroy and
 * ResetInstance empty. Others subscribe to a walker's onStop through the add methods and keep the
 * returned handle to unsubscribe later.
 */
#include "game/screens/TopMenuAnimationsNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "game/screens/PointsManagerNew.h"

ENGINE_REGISTER_COMPONENT(TopMenuAnimationsNew);

namespace {
engine::Ref<TopMenuAnimationsNew>& instanceSlot() {
    static engine::Ref<TopMenuAnimationsNew> instance;
    return instance;
}

// Returns 0 as the handle when there is no walker or the callback is empty, in which case nothing
// was subscribed.
engine::EventHandle addOnStop(PointsManagerNew* walker, std::function<void()> callback) {
    return walker && callback ? walker->onStop.subscribe(std::move(callback)) : 0;
}

void removeOnStop(PointsManagerNew* walker, engine::EventHandle callback) {
    if (walker) {
        walker->onStop.unsubscribe(callback);
    }
}
} // namespace

void TopMenuAnimationsBase::fields(engine::FieldVisitor& v) {
    v("enemy", enemy);
    v("player", player);
}

TopMenuAnimationsNew* TopMenuAnimationsNew::Instance() {
    auto& slot = instanceSlot();
    // A failed search leaves the slot empty, so the next call searches again.
    if (!slot && engine::Engine::hasCurrent()) {
        slot = engine::Ref<TopMenuAnimationsNew>(
            engine::Engine::current().findObjectOfType<TopMenuAnimationsNew>(true));
    }
    return slot.get();
}

void TopMenuAnimationsNew::ResetInstance() {
    instanceSlot().reset();
}

void TopMenuAnimationsNew::onDestroy() {
    // Another driver may already hold the slot, and destroying this one must not clear it.
    if (instanceSlot().get() == this) {
        instanceSlot().reset();
    }
}

void TopMenuAnimationsNew::StartPlayIdleRummagesAnimation() {
    setEnabled(true);
    if (player) {
        player->Play();
    }
    if (enemy) {
        enemy->Play();
    }
}

void TopMenuAnimationsNew::StopPlayIdleRummagesAnimation() {
    setEnabled(false);
    if (player) {
        player->OnStop();
    }
    if (enemy) {
        enemy->OnStop();
    }
}

// Unlike the stop call, this leaves the component enabled and asks each walker to break its loop
// instead of stopping it.
void TopMenuAnimationsNew::OnNewGameStart() {
    if (player) {
        player->BreakLoop();
    }
    if (enemy) {
        enemy->BreakLoop();
    }
}

// All three must hold: a player walker is set, it is enabled, and it has a current point.
bool TopMenuAnimationsNew::IsPlayerWalking() const {
    return player && player->enabled() && player->currentPoint;
}

engine::EventHandle TopMenuAnimationsNew::AddPlayerOnStopEvent(std::function<void()> callback) {
    return addOnStop(player.get(), std::move(callback));
}

void TopMenuAnimationsNew::RemovePlayerOnStopEvent(engine::EventHandle callback) {
    removeOnStop(player.get(), callback);
}

engine::EventHandle TopMenuAnimationsNew::AddEnemyOnStopEvent(std::function<void()> callback) {
    return addOnStop(enemy.get(), std::move(callback));
}

void TopMenuAnimationsNew::RemoveEnemyOnStopEvent(engine::EventHandle callback) {
    removeOnStop(enemy.get(), callback);
}
