#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/VariableNew.h"
#include "game/run/CharacterAttachmentCollectionNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterStateNew.h"
#include "game/run/SwipeNew.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BossNew;
class CharacterModelNew;
class FollowZNew;
class GameStatsNew;
class RunningNew;
class TrackControllerNew;

// The run controller's fields and their defaults.
class GameBase : public engine::Component {
public:
    struct SpeedInfo {
        float min = 180;
        float max = 220;
        float rampUpDuration = 400;
    };
    struct SwipeInfo {
        float distanceMin = 0.05f;
        float doubleTapDuration = 0.3f;
    };

    SpeedInfo speed;
    float currentLevelSpeed = 30;
    float currentSpeed = 0;
    float t = 0;
    float startTime = 0;
    float internalStartTime = 0;
    float startGameTime = 0;
    int mRunSecond = 0;
    int mLastRunSecond = 0;
    float distancePerMeter = 8;
    SwipeInfo swipe;
    float doubleTapDelay = 0.5f;
    int touchCount = 0;
    glm::vec2 delta{0};
    std::optional<SwipeNew> currentSwipe;
    engine::Ref<CharacterStateNew> characterState;
    engine::Routine currentThread;
    engine::Ref<RunningNew> running;
    engine::Ref<CharacterStateNew> die, flypack, springJump, boundJump, speedup, wallWalking, traversingCity;
    engine::Ref<FollowZNew> followZ;
    std::unique_ptr<CharacterAttachmentCollectionNew> attachment;
    GameStatsNew* stats = nullptr;
    bool isDead = false;
    int type = 0;
    bool firstStart = false;
    bool goingBackToCheckpoint = false;
    bool _game_paused = false;
    // Returns to a tutorial check point during this process.
    inline static int checkpointReturns = 0;
    bool Paused = false;
    bool IsIntroEnd = false;
    bool awakeDone = false;
    VariableNew<bool> IsInGame{false};
    VariableNew<bool> IsInTopMenu{false};
    float backToCheckpointDelayTime = 0.7f;
    float backToCheckpointZoomTime = 1;

    void fields(engine::FieldVisitor& v) override;
};

// The run controller: the character-state machine, the menu, intro and start
// sequences, the run clocks and speed curve, input dispatch and the death decision.
class GameNew : public GameBase {
    ENGINE_COMPONENT(GameNew)

    GameNew();

    // Found in the loaded scenes on first use; null when there is none.
    static GameNew* Instance();
    static void ResetInstance();
    // Forgets the run's process-wide state (remote configuration, missions, the profile
    // link, the statistics, the run controller and the runner), so that the next run
    // scene starts as in a fresh process.
    static void ResetRunState();

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // Links to parts built elsewhere; the defaults play headless.
    // The runner of the scene; scenes without one (screen tests) answer null.
    void SetCharacter(CharacterNew* character);
    CharacterNew* Character() const { return character_.get(); }
    // Where the runner stands; the origin without one.
    glm::vec3 RunnerPosition() const;
    // The runner's lane; the middle one without a runner.
    int RunnerLane() const { return character_ ? character_->TrackIndex() : 1; }
    // The track controller once the loaded cities registered a track to lay; test scenes
    // without cities run on their own fixed ground and answer null.
    static TrackControllerNew* Track();
    static bool IsRunningOnTutorialTrack();
    // Loading is over once the start-up says so; runs without a loading scene never wait.
    static bool IsLoadingFinished();

    // Queries.
    bool IsInRunningMode() const;
    bool IsInFlypackMode() const { return isCurrent(flypack); }
    bool IsInSpringJumpMode() const { return isCurrent(springJump); }
    bool IsInBoundJumpMode() const { return isCurrent(boundJump); }
    // Whether the super-shoe attachment runs (the jump sounds ask).
    bool HasSuperShoes() const {
        return attachment && attachment->IsActive(attachment->superShoesAttachment);
    }
    float NormalizedGameSpeed() const;
    static float DefaultSpeedForAnimation() { return 1; }
    bool isPaused() const { return _game_paused; }
    static constexpr int kFallIntoWater = static_cast<int>(CharacterBase::CriticalHitType::FallIntoWater);
    int HitType() const { return type; }
    bool GoingBackToCheckpoint() const { return goingBackToCheckpoint; }
    float GetMinAnalyzeDistance() const { return swipe.distanceMin; }
    void SetMinAnalyzeDistance(float distance) { swipe.distanceMin = distance; }
    float GetDuration() const;
    static float Speed(float t, const SpeedInfo& info);
    CharacterAttachmentCollectionNew& Attachment() { return *attachment; }
    CharacterStateNew* CurrentState() const { return characterState.get(); }

    // Commands.
    void ChangeState(CharacterStateNew* state);
    void StartGame();
    void StartNewRun();
    void StartTopMenu();
    void TriggerPause(bool pauseGame);
    void Pause(bool active);
    void HandleControls();
    void HandleTouchInput();
    SwipeDirNew AnalyzeSwipe(const SwipeNew& swipe) const;
    // The same recognition from the primary mouse button (tools; the run reads touches).
    void HandleMouseInput();
    void UpdateMeters();
    void LayTrackChunks();
    void ResetEnemy();
    float GetExpCoefficient() const;
    void ChangeCurrentSpeed(float timeOffset) { internalStartTime -= timeOffset; }
    void GameStart();
    void WillDie();
    void ReviveNew();
    // Started on the revive component when the offer is declined.
    engine::Routine SkipRevive();
    void ApplyRemoteConfig();
    void CountScoreForDisplay();
    static void InstallNeighbourLinks();
    // The runner's model, once the animation driver has built it.
    static CharacterModelNew* RunnerModel();

    // Power-up entry points; states that are not in the scene are logged and skipped.
    void PickupFlypack();
    void StartFlypack();
    void PickupPogostick(bool willShowPickup);
    void StartSpringJump(bool willShowPickup);
    void Megaheadstart();
    void PickupBound(float jumpHeight, float jumpDistance, float totalDistance, float startY);
    void StartBoundJump(float jumpHeight, float jumpDistance, float totalDistance, float x, float y, float z);
    void StartSpeedUp();
    void PickupTransition();
    // Starts the wall run toward `dir`; false when no wall-walking state is in the scene.
    bool OnStartWall(SwipeDirNew dir);
    SwipeDirNew wallDirection = SwipeDirNew::None;

    // What the bound-jump state takes over when it begins.
    struct BoundJumpRequest {
        float jumpHeight = 0, jumpDistance = 0, totalDistance = 0;
        glm::vec3 start{0};
    };
    BoundJumpRequest boundJumpRequest;

    engine::Event<bool> OnPauseChange;
    engine::Event<> OnIntroRun;
    engine::Event<> OnStageMenuSequence;
    engine::Event<> OnGameStarted;
    engine::Event<> OnGameEnded;
    engine::Event<> OnMenuScreenShown;
    engine::Event<> OnTurboHeadstartInput;
    engine::Event<float> OnSpeedChanged;
    // The character's landings and stumbles, from whichever character is bound.
    engine::Event<> OnCharacterLanding;
    engine::Event<const std::string&> OnCharacterStumble;
    std::string lastShowAd;

private:
    // The scenes have an interface whose in-run display counts the score.
    bool runHasDisplay_ = false;
    bool isCurrent(const engine::Ref<CharacterStateNew>& state) const;
    void updateClocks(float now, float dt);
    void stepCurrentState();
    void touchBegan(const glm::vec2& position, float now);
    void touchTracked(const glm::vec2& position, bool ended, float now);
    void changeStateTo(CharacterStateNew* state, const char* what);
    void OnStumble(const std::string& colliderName);
    void OnCriticalHit(int hitType);
    void StageMenuSequenceNew();
    // A showing guard at a death: gone for a death on the move, into the water after a
    // runner who fell in, else it catches the runner.
    void catchOrLose(BossNew& boss);
    engine::Routine GameIntro();
    engine::Routine TopMenu();
    engine::Routine Intro();
    engine::Routine StumbleDeathSequence();
    engine::Routine BackToCheckPointSequence();

    void leaveCharacter();

    engine::Ref<CharacterNew> character_;
    bool characterBound_ = false;
    engine::EventHandle stumbleHandle_ = 0;
    engine::EventHandle hitHandle_ = 0;
    engine::EventHandle landingHandle_ = 0;
    engine::EventHandle remoteHandle_ = 0;
};
