/*
 * Holds an animal's child at its authored z until the runner is near, then lets the base class's
 * Move drive it. awake records that z, activation and deactivation restore it, and update compares
 * it with the scaled distance.
 */
#include "game/track/MovingAnimalNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/run/CharacterNew.h"
#include "game/track/TrackAnimation.h"

ENGINE_REGISTER_COMPONENT(MovingAnimalNew);

void MovingAnimalNew::awake() {
    MovingONew::awake();
    if (auto* c = child.get()) {
        originLPosZForChild = c->transform().localPosition().z;
    }
}

float MovingAnimalNew::Distance() const {
    return transform().position().z - CharacterNew::CurrentZ();
}

void MovingAnimalNew::OnActivate() {
    MovingONew::OnActivate();
    if (auto* c = child.get()) {
        // Replaces the offset the base class has just set from the distance.
        c->transform().setLocalPosition({0, 0, originLPosZForChild});
    }
    moveFirstUpdate = true;
}

void MovingAnimalNew::OnDeactivate() {
    MovingONew::OnDeactivate();
    TrackAnimation::Stop(gameObject());
    if (auto* c = child.get()) {
        c->transform().setLocalPosition({0, 0, originLPosZForChild});
    }
}

void MovingAnimalNew::update() {
    // With an authored z of 300 and a speed of 1.5 the wait ends 200 from the runner. Move then
    // puts the child at 200 * 1.5 = 300, so it starts without a jump.
    if (Distance() * Speed() > originLPosZForChild) {
        return; // waits where it was put until the runner is close enough
    }
    if (moveFirstUpdate) {
        moveFirstUpdate = false;
        if (!runClip.empty()) {
            TrackAnimation::CrossFade(gameObject(), runClip, 0);
        }
    }
    Move();
}
