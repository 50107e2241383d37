/*
 * Slides the first child along z in step with the runner's approach. A trigger hit starts the
 * clips and enables the component; update then waits out the transition clip, fixes a rate once
 * and moves the child each frame. The enabled flag is what switches the movement on and off.
 */
#include "game/track/TriggerOMoveOCrocodileNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/run/CharacterNew.h"
#include "game/track/TrackAnimation.h"

ENGINE_REGISTER_COMPONENT(TriggerOMoveOCrocodileNew);

void TriggerOMoveOCrocodileNew::awake() {
    child = gameObject().child(0);
    if (auto* c = child.get()) {
        // Read before anything moves the child, since both the reset and the rate depend on the
        // authored z.
        originLPosZForChild = c->transform().localPosition().z;
    }
    TriggerONew::awake();
    setEnabled(false);
}

void TriggerOMoveOCrocodileNew::OnActivate() {
    TriggerONew::OnActivate();
    if (auto* c = child.get()) {
        c->transform().setLocalPosition({0, 0, originLPosZForChild});
    }
}

void TriggerOMoveOCrocodileNew::OnDeactivate() {
    TriggerONew::OnDeactivate();
    setEnabled(false);
}

void TriggerOMoveOCrocodileNew::TriggerOnEnter(engine::Collider& other) {
    if (!IsCharacter(other)) {
        return;
    }
    if (!transitionClip.empty()) {
        TrackAnimation::CrossFade(gameObject(), transitionClip, 0.1f);
        TrackAnimation::CrossFade(gameObject(), triggerClip, 0.1f);
        delayTime = transitionClipLength;
    } else {
        TrackAnimation::CrossFade(gameObject(), triggerClip, 0.1f);
        delayTime = 0;
    }
    time = 0;
    moveFirstUpdate = true;
    setEnabled(true);
}

void TriggerOMoveOCrocodileNew::update() {
    if (time < delayTime) {
        time += engine::Time::deltaTime();
        return;
    }
    float objectZ = transform().position().z;
    float runnerZ = CharacterNew::CurrentZ();
    if (moveFirstUpdate) {
        moveFirstUpdate = false;
        // Equal positions would make the division below divide by zero, and a runner already past
        // would flip its sign.
        if (runnerZ >= objectZ) {
            engine::Log::error("CharacterNew has already exceeded this Object.");
            setEnabled(false);
            return;
        }
        // With an authored z of 30, the object at 200 and the runner at 140, the rate is 0.5; at
        // 180 the child stands at 10.
        rate = originLPosZForChild / (objectZ - runnerZ);
    }
    if (auto* c = child.get()) {
        c->transform().setLocalPosition({0, 0, (objectZ - runnerZ) * rate});
    }
}
