/*
 * Places a child trigger some seconds of running before the object and forwards its enter event to
 * the virtual TriggerOnEnter, which subclasses override.
 */
#include "game/track/TriggerONew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/core/OnTriggerObjectNew.h"
#include "game/run/GameNew.h"
#include "game/track/TrackAnimation.h"

void TriggerONew::fields(engine::FieldVisitor& v) {
    v("interval", interval);
    v("onTrigger", onTrigger);
    v("idleClip", idleClip);
}

void TriggerONew::awake() {
    if (auto* t = onTrigger.get()) {
        // The callback holds a bare this, so onDestroy has to unsubscribe it.
        subscription_ = t->OnEnter.subscribe([this](engine::Collider& other) { TriggerOnEnter(other); });
    }
    BaseONew::awake();
    OnDeactivate();
}

void TriggerONew::onDestroy() {
    if (auto* t = onTrigger.get()) {
        t->OnEnter.unsubscribe(subscription_);
    }
}

void TriggerONew::OnActivate() {
    auto* t = onTrigger.get();
    if (!t) {
        return;
    }
    GameNew* game = GameNew::Instance();
    float v = game ? game->currentSpeed : 0.0f;
    // A standing runner would put the trigger on the object itself, so the minimum speed is used,
    // or 100 without a game.
    if (v <= 0) {
        v = game ? game->speed.min : 100.0f;
    }
    // At speed 120 and interval 1.5 the trigger sits at z -180.
    t->transform().setLocalPosition({0, 0, -v * interval});
    if (!idleClip.empty()) {
        TrackAnimation::CrossFade(gameObject(), idleClip, 0);
    }
}

void TriggerONew::OnDeactivate() {
    if (onTrigger) {
        TrackAnimation::Stop(gameObject());
    }
}

void TriggerONew::TriggerOnEnter(engine::Collider&) {}

bool TriggerONew::IsCharacter(engine::Collider& other) {
    return engine::Layers::name(other.layer()) == "Character";
}
