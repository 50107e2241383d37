#pragma once

#include "engine/core/Ref.h"
#include "game/run/CharacterStateNew.h"

#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

class GameNew;
class CharacterNew;
namespace engine {
class Collider;
}

// The running state's fields and their defaults.
class RunningBase : public CharacterStateNew {
public:
    enum class RunPositions {
        ground = 0,
        station,
        train,
        movingTrain,
        bus,
        movingBus,
        car,
        movingCar,
        flowerBed,
        air
    };

    bool intro = false;
    float characterChangeTrackLength = 18;
    glm::vec3 tunnelStartPos{0};
    float tunnelTotalDistance = 300;
    float slopeOfTunnel = 1;
    bool inStair = false;
    bool transitionFromHeight = false;
    bool transitionFromPogostick = false;
    float transitionTimeFlypack = 1;
    float transitionTimeMax = 1.2f;
    float speedupTransitionTime = 6;
    float speedupTransitionTimeLow = 10;
    float ySmoothDuration = 0.1f;
    bool lastOnGrounded = false;
    RunPositions currentRunPosition = RunPositions::ground;
    int GrindedTrainsBufferSize = 5;
    std::deque<engine::Ref<engine::Collider>> GrindedTrains;

    void fields(engine::FieldVisitor& v) override;

    // A clip the pause froze: by name, as the animation may drop a queued copy.
    struct AnimationPlayingData {
        std::string state;
        float time = 0;
        bool isQueued = false;
    };
    std::vector<AnimationPlayingData> animatinData;

protected:
    bool pause_ = false;
};

// The state the runner spends most of a run in: it lays track, reads input, moves the
// character and the camera, and counts the meters.
class RunningNew : public RunningBase {
    ENGINE_COMPONENT(RunningNew)

    static RunningNew* Instance();

    void start() override;
    void onDestroy() override;

    bool Pause() const { return pause_; }
    void Pause(bool pause) { pause_ = pause; }
    // Pauses the state and freezes the runner's clips where they stand, or resumes both.
    void OnPause(bool pause);

    void HandleSwipe(SwipeDirNew swipeDir) override;
    void HandleDoubleTap() override;
    void HandleCriticalHit(bool isShake) override;
    engine::Routine Begin() override;

    void OnIntroRun();
    void IntroEnd();
    void StartTunnel(float tunnelLength);
    void StartDownstair(float stairLength, float slope);
    void StartUpstair(float stairLength, float slope);
    void EndDownstair();
    void EndUpstair();
    float GetStairYAtZ(float z) const { return tunnelStartPos.y + (z - tunnelStartPos.z) * slopeOfTunnel; }
    // Looks straight down from where the runner landed and notes the surface.
    void UpdateGroundTag(const glm::vec3& from);
    void ApplyGroundTag(const std::string& groundTag, engine::Collider* collider);
    void LandedOnTrain(engine::Collider* collider);
    void UpdateInAirRunPosition();
    void UpdateRunStateMeters();
    void ApplyRemoteConfig();

private:
    struct Transition {
        bool withRoll = false;
        bool fast = false;
        float length = 0;
        float time = 0;
    };
    GameNew* game() const;
    CharacterNew* character() const;
    void enter(Transition& tr);
    void startStair(float stairLength, float slope, bool down);
    float cameraHeight(const glm::vec3& p) const;
    void cameraStep(Transition& tr, glm::vec3 p, float h, float dt);
    static void shakeCamera();
    void forgetStageStop();

    engine::Ref<GameNew> game_;
    std::uint64_t remoteHandle_ = 0;
    std::uint64_t introHandle_ = 0;
    // The menu stage's call when its runner arrives; 0 while none is registered.
    std::uint64_t stageStopHandle_ = 0;
    std::uint64_t landingHandle_ = 0;
    std::uint64_t stumbleHandle_ = 0;
};
