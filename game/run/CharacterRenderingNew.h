#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingAnimations.h"
#include "game/run/HelmetRenderingNew.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimationState;
class CharacterController;
class GameObject;
} // namespace engine
class BossNew;
class CharacterModelNew;
class CharacterRenderingEffectsNew;
class GameNew;
class RaftRenderingNew;

// The driver's fields: the runner's clip records (clip resource paths set in the scene),
// the current name lists and what is ridden.
class CharacterRenderingBase : public engine::Component {
public:
    using Clips = std::vector<std::string>;
    using Animations = CharacterRenderingAnimations;

    struct AnimationClipLists {
        Clips run, superRun, startWallRunLeft, wallRunLeft, endWallRunLeft, startWallRunRight, wallRunRight,
            endWallRunRight, jump, hangtime, landing, dodgeLeft, dodgeRight, roll, hitMid, hitUpper, hitLower,
            hitMoving, fallWater, pickChest, stumble, stumbleMix, stumbleDeath, stumbleLeftSide,
            stumbleRightSide, stumbleLeftCorner, stumbleRightCorner;
        void fields(engine::FieldVisitor& v);
    };
    struct JetpackClips {
        Clips run, dodgeLeft, dodgeRight;
        void fields(engine::FieldVisitor& v);
    };
    struct PogostickClips {
        Clips run, hangtime, dodgeLeft, dodgeRight;
        void fields(engine::FieldVisitor& v);
    };
    struct SuperSneaksClips {
        Clips run;
        void fields(engine::FieldVisitor& v) { v("run", run); }
    };
    struct WaterBoardClips {
        Clips run;
        void fields(engine::FieldVisitor& v) { v("run", run); }
    };

    bool isOnWaterBoard = false;
    std::array<bool, 3> waterBoards{};
    AnimationClipLists defaultAnimations;
    JetpackClips jetpackAnimations;
    std::string jumpAnimation;
    SuperSneaksClips SuperShoesAnimations;
    PogostickClips pogostickClips;
    WaterBoardClips WaterBoardAnimations;
    bool isRolling = false;
    engine::Ref<engine::Animation> characterAnimation;
    glm::vec3 effectInitScale{1, 1, 1};
    engine::AnimationCurve jetpackParticleOffsetCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
    glm::vec3 effectInitRot{0, 0, 0};
    Animations animations;
    engine::Ref<RaftRenderingNew> raftRendering;
    engine::TemplateRef characterModelPrefab{"prefabs/characterModel/CharModelNew"};
    engine::Ref<engine::Animation> raftAnimation;
    engine::TemplateRef characterRenderingEffectsPrefab;
    engine::Ref<HelmetRenderingNew> helmetRendering;
    std::vector<std::string> addedAnimClipsNames;
    engine::Ref<engine::Animation> helmetAnimation;
    // The caught state is looked up by name: the animation owns its states.
    std::string caught;
    engine::Ref<CharacterNew> character;
    engine::Ref<engine::CharacterController> characterController;
    std::string hangtimeAnimation;
    engine::Ref<CharacterModelNew> characterModel;
    engine::Ref<GameNew> game;
    engine::Ref<engine::GameObject> currentHelmet;
    engine::Ref<BossNew> boss;
    HelmetRenderingBase::AnimationList defaultHelmetAnimationList;
    engine::Ref<HelmetRenderingNew> defaultHelmetRendering;
    engine::Ref<CharacterRenderingEffectsNew> characterRenderingEffects;
    // Raised once at start with the model's board-mount object.
    engine::Event<engine::GameObject*> CharacterModelInitialized;

    void fields(engine::FieldVisitor& v) override;
};

// Chooses the runner's clips during a run: it builds the runner's model and effects and
// answers the character's, the run's, the guard's, the revive's and the power-ups'
// events by cross-fading, playing or queuing clips on the runner and on what it rides.
class CharacterRenderingNew : public CharacterRenderingBase {
    ENGINE_COMPONENT(CharacterRenderingNew)

    using Direction = CharacterBase::OnChangeTrackDirection;

    // What the driver asks of the power-ups, answered by whoever builds them (the
    // track's power-ups); unset, a power-up reads as not active.
    struct PowerupQueries {
        std::function<bool()> hoverboardActive;
        std::function<bool()> superShoesActive;
        std::function<bool()> raftActive;
        std::function<bool()> springJumpActive;
        std::function<bool()> coinMagnetActive;
    };
    inline static PowerupQueries powerups;

    static std::string GetRandomAnimationName(const std::vector<std::string>& list) {
        return Animations::GetRandomAnimationName(list);
    }

    static CharacterRenderingNew* Instance();
    static void ResetInstance();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Initialize();
    bool Initialized() const { return initialized_; }
    void ActivateSnow(bool active);
    std::vector<std::string> InitializeClips(const Clips& clips);
    std::string GetHelmetAnimationName(const std::string& name) const;
    std::string GetRaftAnimationName(const std::string& name) const;
    void ToggleCustomHelmet(engine::GameObject* board);
    void ToggleRaft(engine::GameObject* raft);

    // Movement sets.
    void OnSwitchToRunning();
    void OnSwitchToFlypack(bool isHeadStart);
    void OnSwitchToPogostickJump();
    void OnSwitchToWaterBoard();
    void OnSwitchToSuperShoes();

    // The character's events.
    void OnChangeTrack(Direction direction);
    void OnStumble(CharacterBase::StumbleType type, CharacterBase::StumbleHorizontalHit horizontal,
                   CharacterBase::StumbleVerticalHit vertical, const std::string& colliderName);
    void OnTutorialMoveBackToCheckPoint(float duration);
    void OnTutorialStartFromCheckPoint();
    void OnHitByTrain();
    void OnFallIntoWater();
    void OnJump();
    void OnRoll();
    void EndRollAnim();
    void OnLanding();
    void OnJumpRoll();
    void OnHangtime();
    void OnChangeIsGrounded(bool grounded);
    void OnHandleWaterBoard(int lane);
    void OnGetOnWaterBoard(int lane);
    void OnGetOffWaterBoard(int lane);
    void OnPickedChest();

    // The run controller's events.
    void IsInGame_OnChange(bool inGame);
    void OnStageMenuSequence();
    void OnIntroRun();
    void HandleOnTurboHeadstart();
    void OnGameStart();

    // The power-ups' events (hoverboard, raft, flypack, super shoes, spring jump, bound
    // jump, speed-up and wall run).
    void OnSwitchToHelmet(engine::GameObject* board);
    void OnRun();
    void OnSwitchToRaft(engine::GameObject* raft);
    void OnEndRaft();
    void FlypackOnStop();
    void SpringJumpOnFlyAheadStart();
    void FlypackOnFlyAheadUpdate(float ratio);
    void FlypackOnFlyAheadEnd();
    void OnHidTurboHeadstartButtons();
    void SuperShoesOnStop();
    void SpringJumpOnStart();
    void SpringJumpOnHangtime();
    void SpringJumpOnStop();
    void OnSpeedupStart();
    void OnSpeedupStop();
    void WallWalkingOnJumpAheadStart(Direction dir);
    void WallWalkingOnJumpAheadEnd(Direction dir);
    void OnLeaveWallRun(Direction dir);

    // The guard's and the revive's events.
    void OnCatchPlayer(const std::string& clipName, float catchUpTime, float waitTimeBeforeScreen);
    void OnRevive();

private:
    engine::Routine RollRoutine();
    engine::Routine CaughtRoutine(float delay);
    engine::Routine HitByTrainRoutine();
    void SubscribeHandlers();
    void SubscribePowerups();
    // The board rendering of the first board on sale, or none.
    static engine::Ref<HelmetRenderingNew> FirstBoardRendering();
    void EndOfPowerup(bool thenHangtime);
    bool HoverboardActive() const;
    bool SuperShoesActive() const;
    bool RaftActive() const;
    bool SpringJumpActive() const;
    bool CoinMagnetActive() const;
    bool Jumping() const;
    bool Falling() const;
    bool Grounded();
    engine::GameObject* FlypackParticles() const;
    void SetSpeed(const std::string& name, float speed);
    void CrossFade(const std::string& name, float fade);
    void Play(const std::string& name);
    void CrossFadeQueued(const std::string& name, float fade);
    void PlayQueued(const std::string& name);
    // The ridden object's clip (raft first, then board) for one of the runner's names.
    void RideCrossFade(const std::string& name, float fade, bool raftFirst = true);
    void RideCrossFadeQueued(const std::string& name, float fade, bool raftFirst = true);

    std::vector<std::function<void()>> leave_;
    bool initialized_ = false;
};
