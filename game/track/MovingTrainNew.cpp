#include "game/track/MovingTrainNew.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/fx/AudioMixerController.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(MovingTrainNew);

namespace {
// Each pass sounds a little different; the draws come from a sequence of their own, so
// a train being laid leaves the track's random choices as they were.
engine::SeededRandom& passRandom() {
    static engine::SeededRandom random(7193);
    return random;
}

float between(float lo, float hi) {
    return lo + static_cast<float>(passRandom().nextDouble()) * (hi - lo);
}
} // namespace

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
    // The wheels and parts wait until the train comes near the runner.
    ParkAnimations();
    if (!trianPassClip.empty()) {
        AddPassSource();
    }
}

// Heard around the meeting point: loud where the runner meets the train, gone 200 away.
void MovingTrainNew::AddPassSource() {
    auto* source = getComponent<engine::AudioSource>(); // a copy of a laid train has one
    if (!source) {
        auto clip = engine::AudioClip::load(std::string(AudioPlayerNew::kSoundFolder) + "/" + trianPassClip);
        if (!clip) {
            return;
        }
        source = &gameObject().addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->setClip(std::move(clip));
    }
    source->minDistance = 0;
    source->maxDistance = 200;
    source->loop = true;
    source->spatialBlend = 1;
    source->rolloffMode = engine::AudioRolloffMode::Linear;
    trainPassSource = engine::Ref<engine::AudioSource>(source);
}

void MovingTrainNew::PlayPassSound() {
    engine::AudioSource* source = trainPassSource.get();
    if (!source) {
        return;
    }
    if (auto* mixer = AudioMixerController::Instance()) {
        mixer->AddSoundGroup(source); // the sound setting and the mixer's sound level apply
    }
    source->pitch = between(0.8f, 1.1f);
    source->volume = between(0.1f, 0.6f);
    source->setTimeSamples(passRandom().next(source->timeSamples()));
    source->play();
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
    if (auto* source = trainPassSource.get()) {
        source->stop();
    }
    ParkAnimations();
    if (auto* follow = childFollow.get(); follow && child) {
        follow->transform().setLocalPosition(child->transform().localPosition());
    }
    hasStopped = false;
    curSpeed = speed;
}

void MovingTrainNew::OnPauseChange(bool paused) {
    isPaused = paused;
    if (auto* source = trainPassSource.get()) {
        if (paused) {
            source->pause();
        } else {
            source->unPause();
        }
    }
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

void MovingTrainNew::ParkAnimations() {
    for (auto* animation : gameObject().getComponentsInChildren<engine::Animation>(true)) {
        animation->stop();
        animation->setEnabled(false);
    }
}

void MovingTrainNew::update() {
    if (startSound) {
        PlayPassSound();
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
