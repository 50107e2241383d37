/*
 * Sends a touched obstacle flying along a computed path and puts it back when it is activated
 * again. BeTouched starts the fly routine, which moves the object in world space, while awake and
 * OnActivate deal in the local pose.
 */
#include "game/track/KickedInFlyNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/track/MovingONew.h"
#include "game/track/TrackPhysics.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(KickedInFlyNew);

void KickedInFlyNew::awake() {
    originLPos = transform().localPosition();
    originLQuat = transform().localRotation();
    col = TrackPhysics::FindCollider(gameObject());
    BaseONew::awake();
}

void KickedInFlyNew::OnActivate() {
    setEnabled(true);
    // Stopped before the pose is restored, since a flight still running would move the object away
    // again on its next frame.
    stopAllRoutines();
    transform().setLocalPosition(originLPos);
    transform().setLocalRotation(originLQuat);
    if (auto* c = col.get()) {
        c->setEnabled(true);
    }
}

bool KickedInFlyNew::BeTouched() {
    if (auto* c = col.get()) {
        // With the collider off, the same obstacle is not touched again during its flight.
        c->setEnabled(false);
    }
    if (!kickedClip.empty()) {
        AudioPlayerNew::instance().PlaySound(kickedClip, true);
    }
    startRoutine(fly());
    return true;
}

engine::Routine KickedInFlyNew::fly() {
    if (auto* moving = getComponent<MovingONew>()) {
        moving->setEnabled(false);
    }
    auto& t = transform();
    glm::vec3 startPos = t.position();
    glm::quat startRot = t.rotation();
    glm::quat endRot = startRot * engine::Transform::euler({-30, 0, 90});
    float progress = 0;
    for (;;) {
        float k = std::clamp(progress, 0.0f, 1.0f);
        // All three axes follow k. From z = 1000, k = 0.5 gives z = 1500 and y = 150; at k = 1 the
        // object ends at x = 100, y = 400, z = 2000.
        float z = startPos.z + k * (2000 - startPos.z);
        float x = startPos.x + k * (0.05f * z - startPos.x);
        float y = 0.2f * k * z;
        t.setPosition({x, y, z});
        t.setRotation(glm::slerp(startRot, endRot, k));
        // Tested after the pose is set, so the exact end pose is written before the routine ends.
        if (progress >= 1) {
            co_return;
        }
        progress += engine::Time::deltaTime() / kFlightSeconds;
        co_await engine::nextFrame();
    }
}
