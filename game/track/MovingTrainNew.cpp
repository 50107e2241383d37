#include "game/track/MovingTrainNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/TrackAnimation.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(MovingTrainNew);

void MovingTrainNew::fields(engine::FieldVisitor& v) {
    MovingONew::fields(v);
    // Stored as "trainType": "type" names the component in a template.
    v("trainType", type);
    v("willStop", willStop);
    v("halfLengthOfEachSection", halfLengthOfEachSection);
    v("trainCount", trainCount);
    v("distanceWhenStop", distanceWhenStop);
    v("distanceWhenAnimation", distanceWhenAnimation);
    v("childFollow", childFollow);
    v("trianPassClip", trianPassClip);
}

void MovingTrainNew::awake() {
    MovingONew::awake();
    auto* box = getComponent<engine::BoxCollider>();
    if (type == Type::Along && box && speed + 1 != 0) {
        // The collider stands for the stretch the train sweeps before it meets the
        // runner, shrunk to where the train is when the runner gets there.
        glm::vec3 size = box->size();
        size.z /= speed + 1;
        box->setSize(size);
        box->setCenter({0, box->center().y,
                        (trainCount * static_cast<float>(halfLengthOfEachSection) + 1) / (speed + 1)});
    }
}

void MovingTrainNew::Init() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    hasStopped = false;
    curSpeed = speed;
}

float MovingTrainNew::Distance() const {
    return transform().position().z - CharacterNew::CurrentZ() - static_cast<float>(distanceWhenStop);
}

float MovingTrainNew::Speed() {
    float s = willStop ? speed * std::clamp(Distance() / 500.0f, 0.0f, 1.0f) : curSpeed;
    curSpeed = std::clamp(s, 0.0f, std::max(0.0f, speed));
    return curSpeed;
}

void MovingTrainNew::OnActivate() {
    MovingONew::OnActivate();
    if (GameNew* game = GameNew::Instance()) {
        pauseHandle_ = game->OnPauseChange.subscribe([this](bool paused) { OnPauseChange(paused); });
    }
    startAnimation = false;
    startSound = true;
    hasStopped = false;
    curSpeed = speed;
}

void MovingTrainNew::OnDeactivate() {
    MovingONew::OnDeactivate();
    if (GameNew* game = GameNew::Instance()) {
        game->OnPauseChange.unsubscribe(pauseHandle_);
    }
    pauseHandle_ = 0;
    TrackAnimation::Stop(gameObject());
    if (auto* follow = childFollow.get(); follow && child) {
        follow->transform().setLocalPosition(child->transform().localPosition());
    }
    hasStopped = false;
    curSpeed = speed;
}

void MovingTrainNew::OnPauseChange(bool paused) {
    isPaused = paused;
    if (startAnimation) {
        PlayAnimations(!paused);
    }
}

// Every clip animation under the train whose object is in the run, or all stopped.
void MovingTrainNew::PlayAnimations(bool play) {
    for (auto* animation : gameObject().getComponentsInChildren<engine::Animation>(true)) {
        if (!play) {
            animation->stop();
        } else if (animation->gameObject().activeInHierarchy()) {
            animation->setEnabled(true);
            animation->play();
        }
    }
}

void MovingTrainNew::update() {
    if (startSound && !trianPassClip.empty()) {
        AudioPlayerNew::instance().PlaySound(trianPassClip, true);
    }
    startSound = false;
    if (hasStopped) {
        return;
    }
    Move();
    if (autoPilot) {
        return;
    }
    float ahead = transform().position().z - CharacterNew::CurrentZ();
    if (willStop && ahead <= static_cast<float>(distanceWhenStop)) {
        hasStopped = true;
    }
    if (ahead <= static_cast<float>(distanceWhenAnimation) && !startAnimation) {
        startAnimation = true;
        PlayAnimations(true);
    }
    if (auto* follow = childFollow.get(); follow && child) {
        follow->transform().setLocalPosition(child->transform().localPosition());
    }
}
