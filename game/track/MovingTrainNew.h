#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/track/MovingONew.h"

#include <string>

// A train coming down a lane towards the runner, optionally stopping short of it.
class MovingTrainNew : public MovingONew {
    ENGINE_COMPONENT(MovingTrainNew)
    enum class Type { Across = 0, Along = 1 };

    float curSpeed = 0;
    Type type = Type::Along;
    bool startSound = false;
    bool isPaused = false;
    bool willStop = false;
    bool isInitialized = false;
    bool hasStopped = false;
    bool startAnimation = false;
    int halfLengthOfEachSection = 30;
    float trainCount = 3;
    int distanceWhenStop = 0;
    int distanceWhenAnimation = 200;
    engine::Ref<engine::GameObject> childFollow;
    // The pass sound: a clip of the sound folder, by name, looped on the train's own
    // source while the train is laid.
    std::string trianPassClip;
    engine::Ref<engine::AudioSource> trainPassSource;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void Init() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void update() override;
    float Distance() const override;
    float Speed() override;
    // The run's pause: the train's sound and animations wait with it.
    void OnPauseChange(bool paused);

private:
    void PlayAnimations(bool play);
    void ParkAnimations();
    void AddPassSource();
    void PlayPassSound();
    engine::EventHandle pauseHandle_ = 0;
};
