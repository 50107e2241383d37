#pragma once

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/run/CharacterNew.h"
#include "game/ui_framework/SmoothDampFloatNew.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The guard's fields and their defaults; BossNew holds the behaviour.
class BossBase : public engine::Component {
public:
    // Clip lists hold clip resource paths; the clips play under their own names.
    struct DefaultAnimations {
        std::vector<std::string> introGuard;
        std::vector<std::string> runGuard;
        std::vector<std::string> jumpGuard;
        std::vector<std::string> dodgeLeftGuard;
        std::vector<std::string> dodgeRigthGuard;
        std::vector<std::string> rollGuard;
        std::vector<std::string> catchupGuard;
        void fields(engine::FieldVisitor& v) {
            v("introGuard", introGuard);
            v("runGuard", runGuard);
            v("jumpGuard", jumpGuard);
            v("dodgeLeftGuard", dodgeLeftGuard);
            v("dodgeRigthGuard", dodgeRigthGuard);
            v("rollGuard", rollGuard);
            v("catchupGuard", catchupGuard);
        }
    };
    struct CatchAnimationSet {
        std::string death;                        // the runner's death clip name that selects this set
        std::string avatar;                       // resource path of the runner's clip while caught
        std::string guard;                        // resource path of the guard's catch clip
        float catchAvatarAnimationPlayOffset = 0; // frames at 25 per second
        float waitTimeBeforeScreen = 0;
        void fields(engine::FieldVisitor& v) {
            v("death", death);
            v("avatar", avatar);
            v("guard", guard);
            v("catchAvatarAnimationPlayOffset", catchAvatarAnimationPlayOffset);
            v("waitTimeBeforeScreen", waitTimeBeforeScreen);
        }
    };

    float distanceToCharacterMin = 10;
    float distanceToCharacterMax = 50;
    float distanceToCharacter = 0;
    bool closeToCharacter = false;
    float catchUpDuration = 0.7f;
    float resetCatchUpDuration = 1.5f;
    float gravity = 200;
    float verticalSpeed = 0;
    float y = 0;
    float lastGroundedSmooth = 0;
    float lastGroundedVelocity = 0;
    float lastGroundedSmoothTime = 0.3f;
    SmoothDampFloatNew x;
    float xSmoothTime = 0.1f;
    bool isPaused = true;
    bool isShowing = false;
    bool caught = false;
    float guardProximityLoopVolume = 0.9f;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Ref<engine::GameObject>> enemies;
    std::vector<glm::vec3> enemiesStartPos;
    std::vector<engine::Ref<engine::GameObject>> enemyRenderers;
    engine::Ref<engine::Animation> guardAnimation;
    DefaultAnimations defaultAnimations;
    std::vector<CatchAnimationSet> caughtSets;
    int debugCatchAnimationToPlay = -1;
    engine::Ref<CharacterNew> character;

    // The runner's clip name while caught, the catch time and the wait before the screen.
    engine::Event<std::string, float, float> OnCatchPlayer;

    void fields(engine::FieldVisitor& v) override {
        v("distanceToCharacterMin", distanceToCharacterMin);
        v("distanceToCharacterMax", distanceToCharacterMax);
        v("catchUpDuration", catchUpDuration);
        v("resetCatchUpDuration", resetCatchUpDuration);
        v("gravity", gravity);
        v("lastGroundedSmoothTime", lastGroundedSmoothTime);
        v("xSmoothTime", xSmoothTime);
        v("guardProximityLoopVolume", guardProximityLoopVolume);
        v("enemies", enemies);
        v("guardAnimation", guardAnimation);
        v("audioSource", audioSource);
        v("defaultAnimations", defaultAnimations);
        v("caughtSets", caughtSets);
    }
};

// The chasing guard: runs behind the runner, close after a stumble and far otherwise,
// copies its jumps, rolls and dodges with the delay of the distance between them, and
// catches it when a run ends by a crash.
class BossNew : public BossBase {
    ENGINE_COMPONENT(BossNew)

    static BossNew* Instance();
    static void ResetInstance();

    void Initialize();
    void Restart(bool closeToCharacter);
    void ShowEnemies(bool vis);
    void PlayIntro();
    void Run();
    void CatchUp() { CatchUp(catchUpDuration); }
    void CatchUp(float duration);
    void ResetCatchUp() { ResetCatchUp(resetCatchUpDuration); }
    void ResetCatchUp(float duration);
    void CatchPlayer(engine::Animation& characterAnimation);
    void FallIntoWater();
    void HitByTrainSequence();
    void MuteProximityLoop();
    void ResetModelRootPosition();

    void OnJump();
    void OnRollNoAnimation();
    void OnRoll();
    void OnChangeTrack(CharacterBase::OnChangeTrackDirection direction);
    void HandleOnPauseChange(bool pause);
    void Jump(float delay);
    void JumpAnimation();
    static std::string ReturnRandomAnimations(const std::vector<std::string>* clips);

    // Seconds the runner needs to cover the distance to the guard.
    float CopyDelay() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    engine::Routine CatchUpRoutine(float duration);
    engine::Routine FallBack(float duration);
    engine::Routine DelayedJump(float delay);
    engine::Routine DelayedRoll(float delay);
    engine::Routine MoveFigures(glm::vec3 target, float duration);
    engine::Routine FallIntoWaterRoutine();
    engine::Routine HitByTrainRoutine();
    void PlayThenRun(const std::vector<std::string>& clips, float fade, float runFade);
    void Follow();
    engine::Transform* CharacterTransform() const;

    void UnsubscribeRunner();

    engine::Ref<CharacterNew> subscribedRunner_;
    std::array<engine::EventHandle, 4> runnerHandles_{};
    std::function<void()> leavePause_;
    bool initialized_ = false;
};
