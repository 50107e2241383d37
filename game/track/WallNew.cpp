/*
 * Runs a wall section's collider and the hint that teaches the wall run. OnActivate arms the wall
 * for a laying, OnTrigger decides whether the hint is due, and update then shows it, sways the
 * arrow and ends it. The two flags carry that state: willShowMesh means the hint was granted,
 * hasShowMesh that it has been put up. The player's profile is asked per city, so cityName must be
 * known before the trigger fires.
 */
#include "game/track/WallNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/run/CharacterNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPhysics.h"
#include "game/track/TutorialNew.h"
#include "game/ui_framework/UISliderInControllerNew.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(WallNew);

namespace {
// The lane the runner is on or heading for; without a runner no lane is the wall's.
bool runnerGrounded() {
    const CharacterNew* runner = CharacterNew::Instance();
    return !runner || !runner->characterController || runner->characterController->isGrounded();
}

int runnerTargetLane() {
    const CharacterNew* runner = CharacterNew::Instance();
    return runner ? runner->TrackIndexTarget() : -1;
}
} // namespace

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
    v("arrow", arrow);
}

void WallNew::awake() {
    bCollider = TrackPhysics::FindCollider(gameObject());
    if (auto* track = gameObject().root().getComponent<TrackNew>()) {
        cityName = track->cityName;
    }
    // The rest position has to be stored before ShowArrow runs, because ShowArrow writes it back
    // to the arrow.
    if (auto* a = arrow.get()) {
        arrowRest_ = a->transform().localPosition();
    }
    BaseONew::awake();
    ShowArrow(false);
    setEnabled(false);
}

void WallNew::ShowArrow(bool on) {
    if (auto* a = arrow.get()) {
        a->transform().setLocalPosition(arrowRest_);
        a->setActive(on);
    }
    arrowClock_ = 0;
}

void WallNew::SwayArrow() {
    auto* a = arrow.get();
    if (!a || !(time > 0)) {
        return;
    }
    arrowClock_ += engine::Time::deltaTime();
    // The phase runs from 0 to 1 every `time` seconds and half a sine wave turns it into out and
    // back. With time 1 and the clock at 0.5, reach is 2.5; with meshDir 0 and a left wall the
    // arrow then stands 2.5 to the left of its rest position.
    const float phase = std::fmod(arrowClock_, time) / time;
    // Out towards the wall and back along the arrow's own direction, `meshDir` degrees
    // from the wall's side.
    const float reach = 2.5f * std::sin(phase * 3.14159265f);
    const float angle = glm::radians(meshDir);
    const float side = swipeDir == SwipeDir::Left ? -1.0f : 1.0f;
    a->transform().setLocalPosition(arrowRest_ +
                                    glm::vec3(side * reach * std::cos(angle), 0, reach * std::sin(angle)));
}

void WallNew::OnActivate() {
    if (auto* c = bCollider.get()) {
        c->setEnabled(true);
    }
    willShowMesh = hasShowMesh = false;
    ShowArrow(false);
    setEnabled(true);
}

void WallNew::OnDeactivate() {
    if (auto* c = bCollider.get()) {
        c->setEnabled(false);
    }
}

bool WallNew::Contains(const glm::vec3& position) const {
    // A wall without a collider, or whose component is of another type, contains no position.
    const auto* c = dynamic_cast<const engine::Collider*>(bCollider.get());
    return c && c->bounds().contains(position);
}

void WallNew::EnableCollider() {
    if (auto* c = bCollider.get()) {
        c->setEnabled(true);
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
    PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    if (!profile || !profile->CheckWallWalkingTutorial(cityName) || willShowMesh ||
        runnerTargetLane() != trackIndex) {
        return;
    }
    // Negative while the runner is still short of the wall's origin, which passes a positive
    // limit. With the wall at 100, a runner at 60 gives -40 and gets the hint; at 250 it gives
    // 150, over the default limit of 100.
    distance = CharacterNew::CurrentZ() - transform().position().z;
    if (distance <= maxDistance) {
        willShowMesh = true;
        setEnabled(true);
    }
}

bool WallNew::CanSwipe() const {
    return runnerGrounded() && runnerTargetLane() == trackIndex;
}

void WallNew::update() {
    if (!willShowMesh) {
        return;
    }
    // Leaving the ground or the lane ends the hint. willShowMesh stays true, so OnTrigger cannot
    // bring it back until OnActivate clears the flag.
    if (!CanSwipe()) {
        ShowArrow(false);
        setEnabled(false);
        return;
    }
    if (hasShowMesh) {
        SwayArrow();
    } else {
        hasShowMesh = true;
        if (displayMesh) {
            ShowArrow(true);
        }
        if (UISliderInControllerNew* slides = UISliderInControllerNew::Instance(); slides && displayText) {
            slides->QueueSlideIn({UISliderInControllerNew::SlideInType::TopRunTip, Strings::Get(text)});
        }
        // The city is recorded once the hint is really up, not when it is granted, so a runner who
        // leaves before this frame does not use it up.
        if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
            profile->AddWallWalkingTutorial(cityName);
        }
    }
}
