#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/core/VariableBoolNew.h"
#include "game/core/VariableNew.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>

class BossNew;
class CharacterCameraNew;
class ChestPickupNew;
class IPickupNew;
class PickupParticlesNew;
class TrackControllerNew;
namespace engine {
class Animation;
}

// The runner's fields and their defaults; CharacterNew holds the behaviour.
class CharacterBase : public engine::Component {
public:
    enum class CriticalHitType {
        Train = 0,
        Barrier = 1,
        MovingTrainNew = 2,
        FallIntoWater = 3,
        Bus = 4,
        MovingBus = 5,
        Car = 6,
        MovingCar = 7,
        FlowerBed = 8,
        None = 9
    };
    enum class ImpactX { Left = 0, Middle = 1, Right = 2 };
    enum class ImpactY { Upper = 0, Middle = 1, Lower = 2 };
    enum class ImpactZ { Before = 0, Middle = 1, After = 2 };
    enum class ObstacleType { JumpHighBarrier = 0, RollBarrier = 1, JumpBarrier = 2, None = 3 };
    enum class OnChangeTrackDirection { Left = 0, Right = 1 };
    enum class StumbleType { Normal = 0, Bush = 1, Side = 2 };
    enum class StumbleHorizontalHit { Left = 0, LeftCorner = 1, Center = 2, RightCorner = 3, Right = 4 };
    enum class StumbleVerticalHit { Upper = 0, Middle = 1, Lower = 2 };

    struct JumpCurveData {
        float z_start = 0;
        float z_length = 0;
        float z_end = 0;
        float y_start = 0;
    };

    // Lanes and track position.
    int initialTrackIndex = 1;
    int trackIndex = 0;
    int trackIndexTarget = 0;
    float trackIndexPosition = 0;
    int trackMovement = 0;
    int trackMovementNext = 0;
    float x = 0;
    float z = 0;
    float characterAngle = 45;
    float characterRotation = 0;
    float sameLaneTimeStamp = 0;

    // Vertical movement.
    float gravity = 200;
    float verticalSpeed = 0;
    float jumpHeight = 0;
    float jumpHeightNormal = 20;
    float jumpHeightSuperShoes = 40;
    float superShoesJumpApexRatio = 0.5f;
    engine::AnimationCurve superSneakersJumpCurve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    std::optional<JumpCurveData> superShoesJump;
    float verticalFallSpeedLimit = -1;
    float verticalSpeed_jumpTolerance = -30;
    bool isJumping = false;
    bool isFalling = false;
    bool isRolling = false;
    bool isJumpingHigher = false;
    bool isJumpingWithSuperShoes = false;
    bool inAirJump = false;
    bool startedJumpFromGround = false;
    float lastGroundedY = 0;
    VariableNew<bool> IsGrounded{false};
    float trainJumpSampleZ = 0;
    float busJumpSampleZ = 0;
    float carJumpSampleZ = 0;
    float trainJumpSampleLength = 10;
    float busJumpSampleLength = 10;
    float carJumpSampleLength = 5;
    bool trainJump = false;
    bool busJump = false;
    bool carJump = false;

    // Shapes.
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::CapsuleCollider> characterCollider;
    float characterControllerHeight = 0;
    glm::vec3 characterControllerCenter{0};
    float characterColliderHeight = 0;
    glm::vec3 characterColliderCenter{0};
    VariableBoolNew squeezeCollider;

    // Zones, walls and contact state.
    std::set<const engine::Collider*> underpassColliders;
    bool isInsideUnderpass = false;
    std::set<const engine::Collider*> undertrackColliders;
    bool isInsideUndertrack = false;
    float undertrackMaxY = 0;
    std::set<const engine::Collider*> onewayColliders;
    bool isInOneway = false;
    int onewayId = -1;
    bool forceToOneway = false;
    std::set<const engine::Collider*> speedupColliders;
    bool isInspeedup = false;
    // The objects of the touched wall sections: 0 the left wall, 1 the right wall.
    std::array<engine::Ref<engine::GameObject>, 2> walls;
    bool stopColliding = false;
    // Frames in a row the forward move was held up by a solid obstacle in front.
    int blockedFrames = 0;
    engine::Ref<engine::Collider> blockingCollider;
    static constexpr int kBlockedFramesToHit = 3;
    bool isStumbling = false;
    std::string lastHitTag;
    ObstacleType lastObstacleTriggerType = ObstacleType::JumpHighBarrier;
    int lastObstacleTriggerTrackIndex = 0;
    float ColliderTrackWidth = 17;
    float stumbleCornerTolerance = 15;
    float stumbleDecayTime = 5;

    // References.
    engine::Ref<engine::GameObject> characterModel;
    engine::Ref<BossNew> boss;
    engine::Ref<CharacterCameraNew> characterCamera;
    // The pickup effect player among the runner's children; none until effects are fitted.
    PickupParticlesNew* CharacterPickupParticleSystem = nullptr;

    // Events.
    engine::Event<OnChangeTrackDirection> OnChangeTrack;
    engine::Event<CriticalHitType> OnCriticalHit;
    engine::Event<> OnJumpRoll;
    engine::Event<> OnHangtime;
    engine::Event<> OnHitByTrain;
    engine::Event<> OnFallIntoWater;
    engine::Event<> OnJump;
    engine::Event<> OnJumpIfHitByTrain;
    engine::Event<> OnJumpOverTrain;
    engine::Event<> OnJumpOverBus;
    engine::Event<> OnJumpOverCar;
    engine::Event<engine::Transform&> OnLanding;
    engine::Event<ObstacleType> OnPassedObstacle;
    engine::Event<> OnRoll;
    engine::Event<> OnRollGuard;
    engine::Event<StumbleType, StumbleHorizontalHit, StumbleVerticalHit, std::string> OnStumble;
    engine::Event<float> OnTutorialMoveBackToCheckPoint;
    engine::Event<> OnTutorialStartFromCheckPoint;
    engine::Event<int> OnHandleWaterBoard;

    void fields(engine::FieldVisitor& v) override {
        v("initialTrackIndex", initialTrackIndex);
        v("characterAngle", characterAngle);
        v("gravity", gravity);
        v("jumpHeightNormal", jumpHeightNormal);
        v("jumpHeightSuperShoes", jumpHeightSuperShoes);
        v("superShoesJumpApexRatio", superShoesJumpApexRatio);
        v("superSneakersJumpCurve", superSneakersJumpCurve);
        v("verticalFallSpeedLimit", verticalFallSpeedLimit);
        v("verticalSpeed_jumpTolerance", verticalSpeed_jumpTolerance);
        v("trainJumpSampleLength", trainJumpSampleLength);
        v("busJumpSampleLength", busJumpSampleLength);
        v("carJumpSampleLength", carJumpSampleLength);
        v("ColliderTrackWidth", ColliderTrackWidth);
        v("stumbleCornerTolerance", stumbleCornerTolerance);
        v("stumbleDecayTime", stumbleDecayTime);
        v("characterModel", characterModel);
        v("characterCollider", characterCollider);
    }
};

// The runner's controller: lanes, jumps, rolls, gravity, forward movement, contacts,
// stumbles and the events the rest of the run listens to.
class CharacterNew : public CharacterBase {
    ENGINE_COMPONENT(CharacterNew)

    static CharacterNew* Instance();
    static void ResetInstance();
    // How far the runner is along the track; 0 while there is no runner (track tools).
    static float CurrentZ() {
        const CharacterNew* runner = Instance();
        return runner ? runner->z : 0.0f;
    }

    void Initialize();
    void Restart();

    // Lanes.
    void ChangeTrack(int movement, float duration);
    void ForceChangeTrack(int movement, float duration, bool force);

    // Vertical movement.
    void Jump();
    void Roll();
    void EndRoll();
    void NoteBlockingHit(const engine::ControllerColliderHit& hit);
    void HandleBlockedAhead(float forward);
    void CheckInAirJump();
    void ApplyGravity();
    void MoveForward();
    void MoveWithGravity();
    float CalculateJumpVerticalSpeed(float height) const;
    float CalculateJumpVerticalSpeed() const { return CalculateJumpVerticalSpeed(jumpHeight); }
    float JumpLength(float speed, float height) const;
    void OnJumpFromWater();

    // Check points and walls. Swipe directions are the swipe analyser's values (Left 2).
    void SetFrontToCheckPoint();
    void SetBackToCheckPoint(float zoomTime);
    void MoveCharacterToPos(float newX, float newZ, float time);
    void ResetWalls();
    engine::GameObject* CanWallWithSwipeDir(int dir) const;
    void WallEndWithSwipeDir(int dir);
    void ResetOneway();
    void ForceLeaveUndertrack();

    // Contacts, stumbles and hits.
    void OnCharacterColliderEnter(engine::Collider& collider);
    void OnCharacterColliderExit(engine::Collider& collider);
    void HandleStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                       const std::string& colliderName);
    void StartStumble();
    void StopStumble();
    void FallIntoWater();
    void HitByTrainSequence();
    void NotifyCriticalHit();
    void HandleWaterBoard();
    // A touched pickup hands itself over; the pickup effect player goes with it.
    void NotifyPickup(IPickupNew* pickup);
    void NotifyPickupCheck(ChestPickupNew* pickup);
    static ObstacleType ObstacleTypeByTag(const std::string& tag);
    ImpactX GetImpactX(const engine::Collider& collider) const;
    ImpactY GetImpactY(const engine::Collider& collider) const;
    ImpactZ GetImpactZ(const engine::Collider& collider) const;
    void HandleRevive();
    void HandleInGameChanged(bool inGame);

    float GetTrackX() const;
    bool IsRunningOnGround() const;
    int TrackIndex() const { return trackIndex; }
    int TrackIndexTarget() const { return trackIndexTarget; }
    bool IsJumping() const { return isJumping; }
    void SetIsJumping(bool v) { isJumping = v; }
    bool IsFalling() const { return isFalling; }
    void SetIsFalling(bool v) { isFalling = v; }
    bool IsJumpingHigher() const { return isJumpingHigher; }
    void SetIsJumpingHigher(bool v) { isJumpingHigher = v; }
    bool IsStumbling() const { return isStumbling; }
    void SetIsStumbling(bool v) { isStumbling = v; }
    bool IsRolling() const { return isRolling; }
    bool IsInspeedup() const { return isInspeedup; }
    bool IsInsideUndertrack() const { return isInsideUndertrack; }
    bool isStairing() const;
    bool InSuperShoesJump() const {
        return isJumpingHigher || superShoesJump.has_value() || isJumpingWithSuperShoes;
    }
    bool IsAboveGround() const;

    // What the run controller and the running state ask of the runner beyond its moves.
    glm::vec3 Position() const;
    // The capsule controller's own ground test; the observable flag lags it by a frame.
    bool ControllerGrounded() const;
    // The small jump that puts a revived runner back on the track.
    void JumpFromRevive(float height);
    void EnableCollider();
    void ControllerMove(const glm::vec3& delta);
    // On the runner model's clip animation.
    void CrossFadeModel(const std::string& clip, float fade);
    bool IsModelClipPlaying(const std::string& clip) const;
    // Puts the runner where the track places it on entering a city; answers where it now stands.
    glm::vec3 PlaceOnTrack(TrackControllerNew& track);

    void update() override;
    void onDestroy() override;

private:
    engine::Routine ChangeTrackCoroutine(int move, float duration, bool force);
    engine::Routine MoveCharacterToPosition(float newX, float newZ, float time);
    engine::Routine StumbleDecay();
    void OnSqueezeChanged(bool squeezed);
    void HandleHit(engine::Collider& collider);
    void SideStumble(StumbleHorizontalHit side);
    void SampleJumpOver();
    void LandIfGrounded();
    engine::Component& StumbleHost();
    void RefreshZoneFlags();
    void SetLaneToStart();
    engine::Animation* modelAnimation() const;

    // Subscriptions to the runner's own parts, and how to leave the neighbours' events.
    std::vector<engine::Subscription> subscriptions_;
    std::vector<std::function<void()>> leave_;
    bool initialized_ = false;
};
