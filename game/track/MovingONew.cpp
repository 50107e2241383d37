/*
 * Moves a child relative to its fixed parent, using the runner's remaining distance instead of
 * elapsed time. Activation enables the object and lists it in activeMovings; deactivation and
 * destruction take it out, as the list holds plain pointers. ActivateAutoPilot walks that list and
 * freezes obstacles through autoPilot, which lasts until their next activation.
 */
#include "game/track/MovingONew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/TrackPhysics.h"

#include <algorithm>

void MovingONew::awake() {
    inRun_ = GameNew::Instance() != nullptr;
    if (inRun_) {
        Init();
        if (gameObject().childCount() == 0) {
            engine::Log::warning("No train child");
        }
        child = gameObject().child(0);
    }
    BaseONew::awake();
    setEnabled(false);
}

void MovingONew::onDestroy() {
    leave();
}

void MovingONew::leave() {
    auto it = std::find(activeMovings.begin(), activeMovings.end(), this);
    if (it != activeMovings.end()) {
        activeMovings.erase(it);
    }
}

void MovingONew::OnActivate() {
    setEnabled(true);
    if (std::find(activeMovings.begin(), activeMovings.end(), this) == activeMovings.end()) {
        activeMovings.push_back(this);
    }
    autoPilot = false;
    if (auto* c = child.get()) {
        c->transform().setLocalPosition({0, 0, Distance() * speed});
    }
}

void MovingONew::OnDeactivate() {
    leave();
    setEnabled(false);
    if (auto* c = child.get()) {
        // Parks the child 200 below its parent until the next activation.
        c->transform().setLocalPosition({0, -200, 0});
    }
}

void MovingONew::Move() {
    if (!inRun_ || autoPilot) {
        return;
    }
    if (auto* c = child.get()) {
        // At distance 300 and speed 1.5 the child is 450 ahead; at distance 0 it is at the
        // parent's origin.
        position = {0, 0, Distance() * Speed()};
        c->transform().setLocalPosition(position);
    }
}

void MovingONew::update() {
    Move();
}

void MovingONew::ActivateAutoPilot() {
    float runnerZ = CharacterNew::CurrentZ();
    for (auto* m : activeMovings) {
        // The difference is signed, so obstacles whose front is already behind the runner are
        // frozen too.
        if (TrackPhysics::FrontZ(m->gameObject()) - runnerZ < autoPilotActivationDistance) {
            m->autoPilot = true;
        }
    }
}
