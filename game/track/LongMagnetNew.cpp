/*
 * Pulls coins from a trigger zone to the runner and collects other pickups there on contact.
 * Holders added to longMagnetSuction decide whether it is on; a change reaches OnSuctionChanged,
 * which switches the zone's collider and its subscription together. Each collider entering the
 * zone goes to CoinHit, which starts Pull for a coin or notifies the runner directly. A pulled
 * coin counts as picked up once its tween has ended.
 */
#include "game/track/LongMagnetNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/OnTriggerObjectNew.h"
#include "game/core/myTweenNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/BoundJumpPickupNew.h"
#include "game/track/CoinNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(LongMagnetNew);

namespace {
OnTriggerObjectNew* longZone(engine::GameObject& owner) {
    engine::GameObject* object = owner.findChild("CoinMagnetLongCollider");
    return object ? object->getComponent<OnTriggerObjectNew>() : nullptr;
}

void setCollider(OnTriggerObjectNew& zone, bool on) {
    if (auto* c = zone.getComponent<engine::Collider>()) {
        c->setEnabled(on);
    }
}

// Where the long magnet pulls to: just under the runner's shoes.
glm::vec3 shoesPosition() {
    CharacterNew* c = CharacterNew::Instance();
    return c ? c->transform().position() + glm::vec3(0, -6, 0) : glm::vec3(0);
}
} // namespace

LongMagnetNew* LongMagnetNew::Find() {
    CharacterNew* c = CharacterNew::Instance();
    return c ? c->getComponent<LongMagnetNew>() : nullptr;
}

void LongMagnetNew::start() {
    suctionHandle_ = longMagnetSuction.OnChange.subscribe([this](bool on) { OnSuctionChanged(on); });
    if (GameNew* game = GameNew::Instance()) {
        // Holders left from an earlier run are cleared when a run begins, so the magnet does not
        // carry over.
        inGameHandle_ = game->IsInGame.OnChange.subscribe([this](bool inGame) {
            if (inGame) {
                longMagnetSuction.Clear();
            }
        });
    }
    // The zone stays off until a holder switches the suction on.
    if (OnTriggerObjectNew* zone = longZone(gameObject())) {
        setCollider(*zone, false);
    }
}

void LongMagnetNew::onDestroy() {
    longMagnetSuction.OnChange.unsubscribe(suctionHandle_);
    if (GameNew* game = GameNew::Instance()) {
        game->IsInGame.OnChange.unsubscribe(inGameHandle_);
    }
}

void LongMagnetNew::OnSuctionChanged(bool on) {
    OnTriggerObjectNew* zone = longZone(gameObject());
    if (!zone) {
        return;
    }
    // The old subscription goes first in both cases, so repeated changes cannot leave two handlers
    // that would each handle the same coin.
    zone->OnEnter.unsubscribe(zoneHandle_);
    zoneHandle_ = 0;
    if (on) {
        zoneHandle_ = zone->OnEnter.subscribe([this](engine::Collider& other) { CoinHit(other); });
    }
    setCollider(*zone, on);
}

void LongMagnetNew::CoinHit(engine::Collider& other) {
    GameNew* game = GameNew::Instance();
    // The long magnet collects nothing during a flypack flight.
    if (game && game->IsInFlypackMode()) {
        return;
    }
    engine::GameObject& object = other.gameObject();
    if (auto* coin = object.getComponent<CoinNew>()) {
        if (!coin->canPickup) {
            return;
        }
        // Turned off at once so that the coin cannot enter the zone again and start a second pull.
        other.setEnabled(false);
        coin->SetVisible(false);
        startRoutine(Pull(coin));
        return;
    }
    auto* pickup = object.getComponentInChildren<IPickupNew>();
    // Bound jump pickups are left for the runner to touch.
    if (pickup && !dynamic_cast<BoundJumpPickupNew*>(pickup)) {
        if (CharacterNew* c = CharacterNew::Instance()) {
            c->NotifyPickup(pickup);
        }
    }
}

// The coin comes in as a plain pointer and is held by a handle made inside the routine:
// handles passed as routine arguments are not released reliably by the compiler.
engine::Routine LongMagnetNew::Pull(CoinNew* pulled) {
    engine::Ref<CoinNew> coin(pulled);
    engine::GameObject* pivot = coin ? coin->PivotTransform() : nullptr;
    CharacterNew* c = CharacterNew::Instance();
    if (!pivot || !c) {
        co_return;
    }
    engine::Ref<engine::GameObject> pivotRef(pivot);
    const glm::vec3 start = pivot->transform().position();
    GameNew* game = GameNew::Instance();
    const float rate = pullSpeed * (game ? game->NormalizedGameSpeed() : 1.0f);
    // The time comes from the distance at the start: 100 units at a pullSpeed of 200 and a
    // normalized speed of 1 take 0.5 s. A rate of zero or less gives no duration rather than a
    // division by zero.
    const float duration = rate > 0 ? glm::distance(start, c->transform().position()) / rate : 0.0f;
    // Made before the wait: a lambda with handles inside the awaited expression would
    // outlive its frame.
    engine::Routine tween = myTweenNew::To(duration, [pivotRef, start](float t) {
        if (pivotRef) {
            // Squaring t makes the pull start slowly: at t = 0.5 the coin is a quarter of the way.
            // The shoes' position is read anew at each step, so the coin follows a moving runner.
            pivotRef->transform().setPosition(start + std::min(t * t, 1.0f) * (shoesPosition() - start));
        }
    });
    co_await tween;
    // Coin and runner are both looked up again, as either may have gone during the wait.
    if (coin) {
        if (CharacterNew* runner = CharacterNew::Instance()) {
            runner->NotifyPickup(coin.get());
        }
    }
}
