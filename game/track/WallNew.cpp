#include "game/track/WallNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPhysics.h"
#include "game/track/TrackSeams.h"
#include "game/track/TutorialNew.h"

ENGINE_REGISTER_COMPONENT(WallNew);

void WallNew::fields(engine::FieldVisitor& v) {
    v("text", text);
    v("trackIndex", trackIndex);
    v("swipeDir", swipeDir);
    v("displayText", displayText);
    v("displayMesh", displayMesh);
    v("maxDistance", maxDistance);
    v("height", height);
    v("meshDir", meshDir);
    v("time", time);
}

void WallNew::awake() {
    bCollider = TrackPhysics::FindCollider(gameObject());
    if (auto* track = gameObject().root().getComponent<TrackNew>()) {
        cityName = track->cityName;
    }
    BaseONew::awake();
    setEnabled(false);
}

void WallNew::OnActivate() {
    if (auto* c = bCollider.get()) {
        c->setEnabled(true);
    }
    willShowMesh = hasShowMesh = false;
    setEnabled(true);
}

void WallNew::OnDeactivate() {
    if (auto* c = bCollider.get()) {
        c->setEnabled(false);
    }
}

float WallNew::FrontZ() const {
    return TrackPhysics::FrontZ(gameObject());
}

void WallNew::OnTrigger() {
    if (TutorialNew::TutorialStep() > 0) {
        if (auto* c = bCollider.get()) {
            c->setEnabled(false); // the hint's trigger fires once per laying
        }
    }
    if (!TrackSeams::checkWallWalkingTutorial(cityName) || willShowMesh ||
        TrackSeams::characterTargetLane() != trackIndex) {
        return;
    }
    distance = TrackSeams::characterZ() - transform().position().z;
    if (distance <= maxDistance) {
        willShowMesh = true;
        setEnabled(true);
    }
}

bool WallNew::CanSwipe() const {
    return TrackSeams::characterGrounded() && TrackSeams::characterTargetLane() == trackIndex;
}

void WallNew::update() {
    if (!willShowMesh) {
        return;
    }
    if (!CanSwipe()) {
        setEnabled(false);
        return;
    }
    if (!hasShowMesh) {
        hasShowMesh = true;
        if (displayText) {
            TrackSeams::showSlideIn(text);
        }
        TrackSeams::addWallWalkingTutorial(cityName);
    }
}
