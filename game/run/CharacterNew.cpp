/*
 * Moves the runner along the track and turns its contacts into stumbles, hits, pickups and zone
 * states. Initialize binds the events and stores the collider sizes that the end of a roll
 * restores; Restart puts lane, position and flags back to the start. During a run ApplyGravity
 * changes verticalSpeed and MoveForward spends it, while ChangeTrack starts a routine that slides
 * x between lanes. Contacts arrive in OnCharacterColliderEnter, which passes solid obstacles to
 * HandleHit and from there to HandleStumble or NotifyCriticalHit. Speed, lanes and run state come
 * from the hooks behind world().
 */
#include "game/run/CharacterNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/core/CoroutineCNew.h"
#include "game/core/LayersNew.h"
#include "game/core/OnTriggerObjectNew.h"
#include "game/core/myTweenNew.h"
#include "game/core/pMathNew.h"
#include "game/run/BossNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterTrackLinkNew.h"
#include "game/run/ReviveNew.h"
#include "game/track/ChestPickupNew.h"
#include "game/track/IPickupNew.h"
#include "game/track/TrackControllerNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(CharacterNew);

namespace {

engine::Ref<CharacterNew>& instanceSlot() {
    static engine::Ref<CharacterNew> instance;
    return instance;
}

CharacterNeighboursNew& world() {
    return CharacterNeighboursNew::Current();
}

// Eases from 0 to 1 with no slope at either end: 0.25 gives about 0.156 and 0.5 gives 0.5. The
// caller has to keep t within 0 to 1.
float smoothstep(float t) {
    return 3 * t * t - 2 * t * t * t;
}

// This direction uses slot 0 of walls, and any other value uses slot 1.
constexpr int kSwipeLeft = 2;

} // namespace

CharacterNew* CharacterNew::Instance() {
    auto& slot = instanceSlot();
    // Searches again when the slot is empty or its runner was destroyed; the result may still be
    // null.
    if (!slot) {
        slot = CharacterNeighboursNew::FindInScene<CharacterNew>();
    }
    return slot.get();
}

void CharacterNew::ResetInstance() {
    instanceSlot().reset();
}

void CharacterNew::onDestroy() {
    // Handlers capture this, so they have to be dropped before the runner goes. Each leave
    // function first checks that its event still exists, as a neighbour may have been torn down
    // earlier.
    for (auto& leave : leave_) {
        leave();
    }
    leave_.clear();
    subscriptions_.clear();
}

// ---------------------------------------------------------------------------------------
// Set-up and restart

void CharacterNew::Initialize() {
    // A second pass would subscribe the handlers twice, and one contact would then count as two.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    auto& w = world();
    leave_.push_back(w.isInGameChanged.listen([this](bool v) { HandleInGameChanged(v); }));
    subscriptions_.emplace_back(squeezeCollider.OnChange,
                                squeezeCollider.OnChange.subscribe([this](bool v) { OnSqueezeChanged(v); }));
    CharacterTrackLinkNew::Bind(*this, CharacterNeighboursNew::FindInScene<TrackControllerNew>());
    // A reference that is already set is kept. Only empty ones are searched for, here and for the
    // camera, the guard and the trigger capsule below.
    if (!characterController) {
        characterController = getComponent<engine::CharacterController>();
    }
    if (ReviveNew* revive = ReviveNew::Instance()) {
        subscriptions_.emplace_back(revive->OnRevive, revive->OnRevive.subscribe([this] { HandleRevive(); }));
    }
    w.initializeRendering();
    if (!characterCamera) {
        characterCamera = CharacterCameraNew::Instance();
    }
    if (!boss) {
        boss = BossNew::Instance();
    }
    if (!characterCollider) {
        characterCollider = getComponentInChildren<engine::CapsuleCollider>(true);
    }
    if (characterCollider) {
        // The relay passes the capsule's trigger events on to the runner. One that is already on
        // the object is reused, so a contact isn't reported by two.
        auto* relay = characterCollider->getComponent<OnTriggerObjectNew>();
        if (!relay) {
            relay = &characterCollider->gameObject().addComponent<OnTriggerObjectNew>();
        }
        // The relay sits on a child object, which may be torn down before the runner.
        leave_.push_back(
            NeighbourEvent<engine::Collider&>(relay->OnEnter, relay).listen([this](engine::Collider& c) {
                OnCharacterColliderEnter(c);
            }));
        leave_.push_back(
            NeighbourEvent<engine::Collider&>(relay->OnExit, relay).listen([this](engine::Collider& c) {
                OnCharacterColliderExit(c);
            }));
        // This is the standing size that OnSqueezeChanged restores, so it has to be read while the
        // capsule isn't squeezed.
        characterColliderCenter = characterCollider->center();
        characterColliderHeight = characterCollider->height();
    }
    if (characterController) {
        characterControllerCenter = characterController->center();
        characterControllerHeight = characterController->height();
        leave_.push_back(
            NeighbourEvent<const engine::ControllerColliderHit&>(characterController->onControllerColliderHit,
                                                                 characterController.get())
                .listen([this](const engine::ControllerColliderHit& hit) { NoteBlockingHit(hit); }));
    }
    // The hook is copied at this point, so one that is filled in after Initialize isn't called on
    // landing.
    if (w.onChangeIsCharacterOnGround) {
        auto handler = w.onChangeIsCharacterOnGround;
        subscriptions_.emplace_back(OnLanding,
                                    OnLanding.subscribe([handler](engine::Transform& t) { handler(t); }));
    }
}

// The four lane values have to agree, since a lane change takes its start from trackIndexPosition
// and x and its goal from trackIndexTarget. With the stand-alone hooks, an initial index of 1
// gives x = (1 - 1) * 20 = 0.
void CharacterNew::SetLaneToStart() {
    trackIndex = trackIndexTarget = initialTrackIndex;
    trackIndexPosition = static_cast<float>(initialTrackIndex);
    x = world().getTrackX(initialTrackIndex);
    trackMovementNext = trackMovement = 0;
}

void CharacterNew::Restart() {
    SetLaneToStart();
    z = 0;
    // The runner stands wherever the last run ended. Left there, the first forward move
    // would sweep the capsule back along the whole laid track, into its obstacles and
    // through the seams of its ground; it is put back at the start instead.
    transform().setPosition(world().getPosition(x, z));
    // Drops all holds on the squeeze, including that of a roll cut off by the restart.
    squeezeCollider.Clear();
    if (characterController) {
        // Moves down by up to 5 units, so the controller can come to rest on ground just below the
        // start.
        characterController->Move(glm::vec3(0, -5, 0));
    }
    verticalSpeed = 0;
    superShoesJump.reset();
    inAirJump = isJumping = isJumpingWithSuperShoes = false;
    jumpHeight = jumpHeightNormal;
    isRolling = false;
    IsGrounded = false;
    lastGroundedY = 0;
    if (boss) {
        boss->Restart(true);
    }
    // A run opens in the stumbling state, which also calls the guard's CatchUp outside the
    // tutorial, until StumbleDecay ends it.
    StartStumble();
    startedJumpFromGround = false;
    // ChangeTrack measures the time spent in one lane from this stamp.
    sameLaneTimeStamp = static_cast<float>(engine::Time::time());
    undertrackColliders.clear();
    underpassColliders.clear();
    walls[0].reset();
    walls[1].reset();
    onewayColliders.clear();
    speedupColliders.clear();
    // The sets above were emptied without RefreshZoneFlags, so the flags are cleared by hand to
    // match them.
    isInsideUndertrack = isInsideUnderpass = isInOneway = forceToOneway = isInspeedup = false;
    onewayId = -1;
}

// Leaving the run stops the routines midway. The two things that MoveCharacterToPosition puts
// right at its end, the disabled controller and stopColliding, are therefore put right here.
void CharacterNew::HandleInGameChanged(bool inGame) {
    if (inGame) {
        return;
    }
    stopAllRoutines();
    if (characterController) {
        characterController->setEnabled(true);
    }
    stopColliding = false;
}

void CharacterNew::HandleRevive() {
    stopAllRoutines();
    // Called directly, because the decay routine runs on another component and stopAllRoutines
    // doesn't reach it.
    StopStumble();
}

// ---------------------------------------------------------------------------------------
// Lanes

void CharacterNew::ChangeTrack(int movement, float duration) {
    auto& w = world();
    const float now = static_cast<float>(engine::Time::time());
    // Only whole seconds are reported: a change at 12.7 s after one at 5 s counts 7. The progress
    // is then removed, so the next lane starts from nothing.
    w.playerDidThis(TaskTargetNew::StayInOneLane, static_cast<int>(now - sameLaneTimeStamp), -1);
    w.removeProgressForThis(TaskTargetNew::StayInOneLane);
    sameLaneTimeStamp = now;
    // A move in a new direction cuts the current change off, while one the same way waits in
    // trackMovementNext. On the way from lane 0 to 1, a second move right is queued and goes on to
    // 2 afterwards.
    if (movement != trackMovement) {
        ForceChangeTrack(movement, duration, false);
    } else {
        trackMovementNext = movement;
    }
}

void CharacterNew::ForceChangeTrack(int movement, float duration, bool force) {
    // Stopping the old routine first keeps two changes from writing x at the same time. The
    // runner's other routines stop with it.
    stopAllRoutines();
    startRoutine(ChangeTrackCoroutine(movement, duration, force));
}

void CharacterNew::SideStumble(StumbleHorizontalHit side) {
    HandleStumble(StumbleType::Side, side, StumbleVerticalHit::Middle, "side");
}

engine::Routine CharacterNew::ChangeTrackCoroutine(int move, float duration, bool force) {
    // A one-way zone refuses the lane change. With onewayId 1, a runner whose target is 2 stumbles
    // on the right and one whose target is 0 on the left; with target 1 the routine just ends.
    if (isInOneway) {
        if (trackIndexTarget > onewayId) {
            SideStumble(StumbleHorizontalHit::Right);
        } else if (trackIndexTarget < onewayId) {
            SideStumble(StumbleHorizontalHit::Left);
        }
        co_return;
    }
    // Emptied before the slide, so a move found here at the end was made during it.
    trackMovementNext = 0;
    trackMovement = move;
    const int newIndex = trackIndexTarget + move;
    // Starts from where the runner is now and not from a lane centre, since the change before may
    // have been cut off midway.
    const float begin = trackIndexPosition;
    const float startX = x;
    const float endX = world().getTrackX(newIndex);
    const float dir = newIndex < trackIndexTarget ? -1.0f : 1.0f;
    const float startRotation = characterRotation;
    if (newIndex < 0) {
        SideStumble(StumbleHorizontalHit::Left);
        co_return;
    }
    if (newIndex >= world().numberOfTracks()) {
        SideStumble(StumbleHorizontalHit::Right);
        co_return;
    }
    if (!force) {
        OnChangeTrack.raise(move >= 0 ? OnChangeTrackDirection::Right : OnChangeTrackDirection::Left);
    }
    // The target changes at once but trackIndex only when the slide ends, so trackIndex names the
    // last lane the runner settled in.
    trackIndexTarget = newIndex;
    OnHandleWaterBoard.raise(trackIndexTarget);
    // The time follows the distance left. With a duration of 0.2, going from lane 1 to 2 takes 0.2
    // s; turning back to 1 from position 1.5 takes 0.1 s.
    const float length = std::fabs(static_cast<float>(newIndex) - begin) * duration;
    co_await myTweenNew::To(length, [this, begin, newIndex, startX, endX, dir, startRotation](float t) {
        const float a = std::clamp(t, 0.0f, 1.0f);
        trackIndexPosition = begin + a * (static_cast<float>(newIndex) - begin);
        x = startX + a * (endX - startX);
        // The first term turns the runner toward its new lane. The second fades out the turn left
        // from a change that was cut off, from all of it at t = 0 to none at t = 1, so the model
        // doesn't snap.
        characterRotation = pMathNew::Bell(t) * dir * characterAngle + startRotation * (1 - a);
        if (characterModel) {
            characterModel->transform().setLocalRotation(engine::Transform::euler({0, characterRotation, 0}));
        }
    });
    // HandleHit takes a value other than 0 to mean that the runner is between lanes, so it is
    // cleared once the slide ends.
    trackMovement = 0;
    trackIndex = newIndex;
    if (trackMovementNext != 0) {
        startRoutine(ChangeTrackCoroutine(trackMovementNext, duration, force));
    }
}

float CharacterNew::GetTrackX() const {
    return world().getTrackX(trackIndex);
}

// ---------------------------------------------------------------------------------------
// Jumps, rolls and gravity

float CharacterNew::CalculateJumpVerticalSpeed(float height) const {
    // The launch speed whose arc peaks at the given height, from v * v = 2 * g * h. A height of 20
    // under a gravity of 200 gives sqrt(8000), about 89.4.
    return std::sqrt(2 * height * gravity);
}

float CharacterNew::JumpLength(float speed, float height) const {
    // A world without gravity has no arc to measure.
    if (!(gravity > 0)) {
        return 0;
    }
    // Rise and fall take v / g each, and the runner moves forward through both. Speed 100, height
    // 20 and gravity 200 give 2 * 100 * 89.4 / 200, about 89.4 units.
    return 2 * speed * std::sqrt(2 * height * gravity) / gravity;
}

bool CharacterNew::IsRunningOnGround() const {
    return world().isRunPositionGround();
}

bool CharacterNew::isStairing() const {
    return world().isStairing();
}

bool CharacterNew::IsAboveGround() const {
    return transform().position().y > 20;
}

void CharacterNew::Jump() {
    if (isInsideUnderpass) {
        return;
    }
    auto& w = world();
    const bool grounded = characterController && characterController->isGrounded();
    // A jump is still allowed shortly after running off an edge, while the fall is slower than the
    // tolerance, which has to be negative for this to apply. With a tolerance of -30, a speed of
    // -10 passes and -40 doesn't.
    const bool lateJump = !isJumping && verticalSpeed > verticalSpeed_jumpTolerance && verticalSpeed <= 0 &&
                          !w.transitionFromHeight();
    if (!grounded && !lateJump) {
        // A press while falling is kept for CheckInAirJump to use on landing; one while rising is
        // dropped.
        if (verticalSpeed < 0) {
            inAirJump = true;
        }
        return;
    }
    isJumping = true;
    isFalling = false;
    IsGrounded = false;
    if (isJumpingHigher) {
        isJumpingWithSuperShoes = true;
        // This arc follows a curve over distance and not gravity, so it needs a start, a length
        // and an end in z. From z 500, a plain jump length of 90 and a ratio of 1 end it at 590.
        // verticalSpeed goes to 0 because MoveForward reads the curve instead.
        const float length = superShoesJumpApexRatio * JumpLength(w.currentSpeed(), jumpHeightSuperShoes);
        const glm::vec3 p = transform().position();
        superShoesJump = JumpCurveData{p.z, length, p.z + length, p.y};
        verticalSpeed = 0;
    } else {
        verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
        OnJump.raise();
    }
    // The marks start one sample length ahead. SampleJumpOver looks below the runner only after z
    // has passed the train mark.
    if (w.isRunPositionGround()) {
        trainJump = busJump = carJump = false;
        startedJumpFromGround = true;
        trainJumpSampleZ = z + trainJumpSampleLength;
        busJumpSampleZ = z + busJumpSampleLength;
        carJumpSampleZ = z + carJumpSampleLength;
    }
}

void CharacterNew::CheckInAirJump() {
    if (characterController && characterController->isGrounded() && inAirJump) {
        Jump();
        // The kept press is spent even when Jump refuses it inside an underpass.
        inAirJump = false;
    }
}

void CharacterNew::Roll() {
    if (isRolling) {
        return;
    }
    // Ends a super-shoes arc; otherwise MoveForward would go on following the curve and ignore the
    // downward speed set below.
    superShoesJump.reset();
    // The hold is entered under this, and EndRoll removes it under the same key.
    squeezeCollider.Add(this);
    // Sends the runner down at once, which cuts a jump short. The usual speed is that of a jump to
    // jumpHeight, turned downward.
    verticalSpeed = world().transitionFromHeight() ? -250.0f : -CalculateJumpVerticalSpeed(jumpHeight);
    isRolling = true;
    OnRoll.raise();
}

void CharacterNew::EndRoll() {
    squeezeCollider.Remove(this);
    isRolling = false;
}

void CharacterNew::OnSqueezeChanged(bool squeezed) {
    if (squeezed) {
        if (characterController) {
            // Height 4 around a centre of 2 spans 0 to 4, so the feet stay on the ground and only
            // the head comes down. The order of the two calls is reversed when the size is
            // restored.
            characterController->setHeight(4);
            characterController->setCenter(glm::vec3(0, 2, characterControllerCenter.z));
        }
        if (characterCollider) {
            characterCollider->setHeight(4);
            characterCollider->setCenter(glm::vec3(0, 4, characterColliderCenter.z));
        }
        return;
    }
    if (characterController) {
        characterController->setCenter(characterControllerCenter);
        characterController->setHeight(characterControllerHeight);
    }
    if (characterCollider) {
        characterCollider->setCenter(characterColliderCenter);
        characterCollider->setHeight(characterColliderHeight);
    }
}

// ApplyGravity calls this again and again while the runner is on the ground, so OnLanding sits
// behind isJumping or isFalling and is raised once per landing.
void CharacterNew::LandIfGrounded() {
    auto& w = world();
    // The jump-over events need a jump that began in the ground run position and also comes down
    // in it, with the obstacle seen below on the way.
    if (startedJumpFromGround) {
        if (trainJump && w.isRunPositionGround()) {
            OnJumpOverTrain.raise();
        }
        if (startedJumpFromGround && busJump && w.isRunPositionGround()) {
            OnJumpOverBus.raise();
        }
        if (startedJumpFromGround && carJump && w.isRunPositionGround()) {
            OnJumpOverCar.raise();
        }
    }
    if (!w.isRunPositionAir()) {
        startedJumpFromGround = false;
    }
    // Keeps fall speed from building up on the ground. ApplyGravity then subtracts one frame's
    // share, which leaves the speed below 0 and lets the next ground test pass.
    verticalSpeed = 0;
    IsGrounded = true;
    if (isJumping || isFalling) {
        isJumping = isJumpingWithSuperShoes = isFalling = false;
        IsGrounded = true;
        OnLanding.raise(transform());
        if (!w.hoverboardActive() && isRolling && w.isRunPositionGround()) {
            OnJumpRoll.raise();
        }
    }
}

void CharacterNew::SampleJumpOver() {
    // Only the train sample gates the ray, so it is cast every frame while that lags.
    if (!startedJumpFromGround || !(trainJumpSampleZ < z)) {
        return;
    }
    // Looks straight down from the runner, and the tag of the first thing hit tells what is being
    // jumped.
    auto hit = engine::Physics::raycast(transform().position(), glm::vec3(0, -1, 0));
    if (!hit || !hit->collider) {
        return;
    }
    const std::string& tag = hit->collider->tag();
    if (tag == "HitMovingTrain" || tag == "HitTrain") {
        trainJump = true;
        // Moves the gate on, so the next ray waits until z passes the new mark: with a sample
        // length of 10, a mark of 110 becomes 120.
        trainJumpSampleZ += trainJumpSampleLength;
    } else if (tag == "HitMovingBus" || tag == "HitBus") {
        busJump = true;
        busJumpSampleZ += busJumpSampleLength;
    } else if (tag == "HitMovingCar" || tag == "HitCar") {
        carJump = true;
        carJumpSampleZ += carJumpSampleLength;
    }
}

void CharacterNew::ApplyGravity() {
    auto& w = world();
    const bool grounded = characterController && characterController->isGrounded();
    // The test for downward speed keeps a jump that has just begun from being taken as a landing
    // while the controller still reports the ground from its last move.
    if (verticalSpeed < 0 && grounded) {
        LandIfGrounded();
    } else {
        SampleJumpOver();
    }
    const float dt = engine::Time::deltaTime();
    const bool stair = w.isStairing();
    verticalSpeed -= dt * (stair ? 1.5f * gravity : gravity);
    const bool groundedNow = characterController && characterController->isGrounded();
    // isFalling holds OnHangtime back after the first time, until a landing or a new jump clears
    // it. Rolls and stairs are left out, since they also take the runner down fast.
    if (!groundedNow && !isFalling && verticalSpeed < verticalFallSpeedLimit && !isRolling && !stair) {
        isFalling = true;
        OnHangtime.raise();
        IsGrounded = false;
    }
}

void CharacterNew::MoveWithGravity() {
    if (!characterController || !characterController->enabled()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Capped at 0, so a rise left over from a jump is dropped. With gravity 200 and a frame of
    // 0.02 s, a speed of -10 becomes -14, while 50 becomes 0 and not 46.
    verticalSpeed = std::min(verticalSpeed - gravity * dt, 0.0f);
    characterController->Move(glm::vec3(0, verticalSpeed * dt, 0));
}

void CharacterNew::MoveForward() {
    auto& w = world();
    const float dt = engine::Time::deltaTime();
    const glm::vec3 p = transform().position();
    const float newZ = z + w.currentSpeed() * dt;
    // The place the track gives for lane offset x at the new z. The move below is the difference
    // from the current position, so a sideways error is made good as well.
    const glm::vec3 target = w.getPosition(x, newZ);
    glm::vec3 v(0);
    if (superShoesJump) {
        if (z < superShoesJump->z_end) {
            // A zero-length arc (no forward speed) has nothing to sample along.
            const float f = superShoesJump->z_length != 0
                                ? (newZ - superShoesJump->z_start) / superShoesJump->z_length
                                : 1.0f;
            // The curve scales the jump height over the share of the arc covered. An arc from 500
            // with length 90 has f = 0.5 at z 545; a curve value of 1 there and a height of 40 put
            // the runner 40 above y_start.
            const float height =
                superShoesJump->y_start + superSneakersJumpCurve.evaluate(f) * jumpHeightSuperShoes;
            v = glm::vec3(0, height - p.y, 0);
        } else {
            // ApplyGravity may have gathered fall speed during the arc, which didn't use it. Zero
            // lets the fall start gently.
            superShoesJump.reset();
            verticalSpeed = 0;
        }
    } else {
        v = glm::vec3(0, verticalSpeed * dt, 0);
    }
    // A large downward move presses the runner onto the steps, where the controller stops at the
    // surface. A jump is left out so that it can leave the stairs.
    if (w.isStairing() && !isJumping) {
        v = glm::vec3(0, -100, 0);
    }
    if (characterController && characterController->enabled()) {
        // Cleared before the move, so that a collider noted by NoteBlockingHit comes from this
        // move and not from an earlier one.
        blockingCollider.reset();
        characterController->Move(glm::vec3(target.x - p.x + v.x, target.y + v.y, target.z - p.z + v.z));
        // Has to run before z is updated below, since it compares the new position with the old z.
        HandleBlockedAhead(target.z - p.z);
    } else {
        // Without an enabled controller the runner is placed directly, so obstacles don't stop it
        // and the vertical move v isn't applied.
        transform().setPosition(p + glm::vec3(target.x - p.x, target.y, target.z - p.z));
    }
    // Read back from the object and not set to newZ, so z stays with a runner that was held up.
    z = transform().position().z;
    if (characterController && characterController->isGrounded()) {
        // The height before this move; MoveCharacterToPosition puts the runner back on it.
        lastGroundedY = p.y;
    }
}

// A corner hit during a lane change only stumbles, and the change then runs on until the
// runner stands behind the obstacle. The trigger capsule is inside it already, so no new
// contact comes: pressed against its back, the runner would stand there for good. Being
// held up by a solid obstacle in front counts as running into it head-on.
void CharacterNew::NoteBlockingHit(const engine::ControllerColliderHit& hit) {
    // Only a solid surface facing the oncoming runner counts. A normal with z below -0.7 lies
    // within about 45 degrees of straight back along the track.
    if (hit.collider && !hit.collider->isTrigger && hit.normal.z < -0.7f &&
        hit.collider->layer() != LayersNew::Instance().Default) {
        blockingCollider = hit.collider;
    }
}

void CharacterNew::HandleBlockedAhead(float forward) {
    engine::Collider* blocker = blockingCollider.get();
    // Held means that less than a hundredth of the wanted way was made: under 0.02 when 2 units
    // were asked for.
    const bool held = blocker && forward > 0 && transform().position().z - z < forward * 0.01f;
    blockedFrames = held ? blockedFrames + 1 : 0;
    // Tested for equality, so a runner that stays stuck reports the hit once. The count starts
    // over when it gets moving again.
    if (blockedFrames == kBlockedFramesToHit && !stopColliding) {
        OnCharacterColliderEnter(*blocker);
    }
}

void CharacterNew::update() {
    glm::vec3 p = transform().position();
    // Catches a runner that has dropped out of the world and holds it near this height instead of
    // letting it fall on.
    if (p.y < -200) {
        p.y = -199;
        transform().setPosition(p);
    }
}

void CharacterNew::OnJumpFromWater() {
    isJumping = true;
    isFalling = false;
    // The formula of CalculateJumpVerticalSpeed for a height of 60, as 2 * 60 = 120.
    verticalSpeed = std::sqrt(120 * gravity);
}

// ---------------------------------------------------------------------------------------
// Check points, walls and zones

void CharacterNew::SetFrontToCheckPoint() {
    auto cp = world().getNextCheckPoint(z);
    if (!cp) {
        return;
    }
    // Comes first, because the position below is worked out from the x it sets.
    SetLaneToStart();
    z = cp->Z;
    // Starts 5 above the check point's height, so the runner drops onto the ground and doesn't
    // begin inside it.
    transform().setPosition(world().getPosition(x, z) + glm::vec3(0, cp->y + 5, 0));
    if (characterCamera) {
        characterCamera->Reset(transform().position(), glm::quat(1, 0, 0, 0), true);
    }
}

void CharacterNew::SetBackToCheckPoint(float zoomTime) {
    const float newZ = world().getLastCheckPoint(z);
    SetLaneToStart();
    // x is the start lane's by now, so the routine has only z left to slide.
    startRoutine(MoveCharacterToPosition(x, newZ, zoomTime));
}

void CharacterNew::MoveCharacterToPos(float newX, float newZ, float time) {
    startRoutine(MoveCharacterToPosition(newX, newZ, time));
}

// Slides the runner with the controller off and contacts ignored, so that the way through
// obstacles causes no hits. The tween changes the fields x and z and not the object's transform.
engine::Routine CharacterNew::MoveCharacterToPosition(float newX, float newZ, float time) {
    const float oldX = x;
    const float oldZ = z;
    glm::vec3 p = transform().position();
    // Brought down to the last ground height, so a runner caught in mid-jump doesn't travel in the
    // air.
    p.y = lastGroundedY;
    transform().setPosition(p);
    stopColliding = true;
    if (characterController) {
        characterController->setEnabled(false);
    }
    OnTutorialMoveBackToCheckPoint.raise(time);
    co_await myTweenNew::To(time, [this, oldX, oldZ, newX, newZ](float t) {
        const float s = smoothstep(std::clamp(t, 0.0f, 1.0f));
        x = oldX + s * (newX - oldX);
        z = oldZ + s * (newZ - oldZ);
    });
    if (characterController) {
        characterController->setEnabled(true);
    }
    OnTutorialStartFromCheckPoint.raise();
    stopColliding = false;
    // Walls met before the move get their colliders back, as the runner may come to them a second
    // time.
    ResetWalls();
}

engine::GameObject* CharacterNew::CanWallWithSwipeDir(int dir) const {
    if (!characterController || !characterController->isGrounded()) {
        return nullptr;
    }
    engine::GameObject* wall = walls[dir == kSwipeLeft ? 0 : 1].get();
    // Being in the slot isn't enough: the runner also has to be within the wall's section at this
    // moment.
    if (wall && world().wallContains(*wall, transform().position())) {
        return wall;
    }
    return nullptr;
}

void CharacterNew::WallEndWithSwipeDir(int dir) {
    // Forgets the wall without enabling its collider, which is what ResetWalls does.
    walls[dir == kSwipeLeft ? 0 : 1].reset();
}

void CharacterNew::ResetWalls() {
    for (auto& wall : walls) {
        if (wall) {
            world().wallEnableCollider(*wall);
        }
        wall.reset();
    }
}

void CharacterNew::ResetOneway() {
    onewayColliders.clear();
    isInOneway = forceToOneway = false;
}

void CharacterNew::ForceLeaveUndertrack() {
    // With the set empty, a later exit event finds nothing to erase and the flag stays false.
    undertrackColliders.clear();
    isInsideUndertrack = false;
}

void CharacterNew::RefreshZoneFlags() {
    // Sets are used and not counters: where two zones of a kind overlap, the flag holds until the
    // last is left, and entering one collider twice counts once.
    isInsideUnderpass = !underpassColliders.empty();
    isInsideUndertrack = !undertrackColliders.empty();
    isInOneway = !onewayColliders.empty();
    isInspeedup = !speedupColliders.empty();
}

void CharacterNew::NotifyPickup(IPickupNew* pickup) {
    if (pickup) {
        pickup->NotifyPickup(CharacterPickupParticleSystem);
    }
}

void CharacterNew::NotifyPickupCheck(ChestPickupNew* pickup) {
    if (pickup) {
        pickup->NotifyPickup(CharacterPickupParticleSystem);
    }
}

void CharacterNew::HandleWaterBoard() {
    OnHandleWaterBoard.raise(trackIndexTarget);
}

// ---------------------------------------------------------------------------------------
// Where a hit lands

CharacterNew::ImpactX CharacterNew::GetImpactX(const engine::Collider& collider) const {
    const engine::ColliderBounds runner =
        characterCollider ? characterCollider->bounds() : engine::ColliderBounds{};
    const engine::ColliderBounds obstacle = collider.bounds();
    // The middle of the overlap in x, measured from the obstacle's left edge. An obstacle from 0
    // to 20 and a runner from 16 to 24 overlap on 16 to 20, so o is 18. If ColliderTrackWidth is
    // 20, w is 6.6, and 18 > 13.4 gives Right.
    const double o = (std::max(runner.min.x, obstacle.min.x) + std::min(runner.max.x, obstacle.max.x)) / 2.0 -
                     obstacle.min.x;
    const double w = 0.33 * static_cast<double>(ColliderTrackWidth);
    const double width = static_cast<double>(obstacle.max.x) - obstacle.min.x;
    // Right is tested first, so it wins on an obstacle narrower than twice w, where the two edge
    // bands overlap.
    if (o > width - w) {
        return ImpactX::Right;
    }
    return o >= w ? ImpactX::Middle : ImpactX::Left;
}

CharacterNew::ImpactY CharacterNew::GetImpactY(const engine::Collider& collider) const {
    const engine::ColliderBounds runner =
        characterCollider ? characterCollider->bounds() : engine::ColliderBounds{};
    const engine::ColliderBounds obstacle = collider.bounds();
    const float height = runner.max.y - runner.min.y;
    // A runner box without height has no feet or head to tell apart: count it as a body hit.
    if (!(height > 0)) {
        return ImpactY::Middle;
    }
    const float centre =
        (std::max(runner.min.y, obstacle.min.y) + std::min(runner.max.y, obstacle.max.y)) / 2;
    // Where the middle of the overlap lies on the runner, 0 at the feet and 1 at the head. A
    // runner from 0 to 10 and a barrier from 0 to 2 give a centre of 1 and r = 0.1, so Lower.
    const float r = (centre - runner.min.y) / height;
    if (r < 0.33f) {
        return ImpactY::Lower;
    }
    return r < 0.66f ? ImpactY::Middle : ImpactY::Upper;
}

CharacterNew::ImpactZ CharacterNew::GetImpactZ(const engine::Collider& collider) const {
    const float runnerZ = transform().position().z;
    const engine::ColliderBounds obstacle = collider.bounds();
    const float length = obstacle.max.z - obstacle.min.z;
    // With a corner tolerance of 15, an obstacle from 100 to 160 is Before below 115, Middle up to
    // 145 and After beyond. One from 100 to 120 uses half its length, so After starts past 110 and
    // Middle can't occur.
    const float tolerance = length <= 30 ? length / 2 : stumbleCornerTolerance;
    if (runnerZ > obstacle.max.z - tolerance) {
        return ImpactZ::After;
    }
    return runnerZ >= obstacle.min.z + stumbleCornerTolerance ? ImpactZ::Middle : ImpactZ::Before;
}

CharacterNew::ObstacleType CharacterNew::ObstacleTypeByTag(const std::string& tag) {
    if (tag == "RollBarrier") {
        return ObstacleType::RollBarrier;
    }
    if (tag == "JumpBarrier") {
        return ObstacleType::JumpBarrier;
    }
    if (tag == "JumpHighBarrier") {
        return ObstacleType::JumpHighBarrier;
    }
    return ObstacleType::None;
}

// ---------------------------------------------------------------------------------------
// Contacts

void CharacterNew::OnCharacterColliderEnter(engine::Collider& collider) {
    auto& w = world();
    if (!w.isInGame()) {
        return;
    }
    const std::string& tag = collider.tag();
    // The zone tags are handled ahead of the stopColliding test, so the sets stay right even while
    // the runner is being moved to a check point.
    if (tag == "Underpass") {
        underpassColliders.insert(&collider);
        RefreshZoneFlags();
        return;
    }
    if (tag == "Undertrack") {
        undertrackColliders.insert(&collider);
        RefreshZoneFlags();
        undertrackMaxY = collider.bounds().max.y - 3;
        return;
    }
    if (tag == "OneWay" && !w.isInFlypackMode()) {
        onewayColliders.insert(&collider);
        RefreshZoneFlags();
        // Lanes are 20 wide from the current city's origin; cities stand side by side.
        const float laneX = collider.bounds().center().x - w.trackOriginX();
        // Turns a centre into a lane index: -20 gives 0, 0 gives 1 and 20 gives 2, in line with
        // the stand-alone getTrackX.
        onewayId = static_cast<int>(std::floor(laneX / 20)) + 1;
        return;
    }
    if (tag == "Speedup") {
        speedupColliders.insert(&collider);
        RefreshZoneFlags();
        w.startSpeedUp();
        return;
    }
    if (stopColliding) {
        return;
    }
    const auto& layers = LayersNew::Instance();
    const int layer = collider.layer();
    if (layer == layers.KeepOnHelmet) {
        return;
    }
    engine::GameObject& object = collider.gameObject();
    // An object that is taken here ends the contact, so it can't also count as a wall or an
    // obstacle.
    if (w.touchObject(object)) {
        return;
    }
    // The wall is remembered by side, for CanWallWithSwipeDir to find when a swipe goes that way.
    if (auto dir = w.wallSwipeDir(object)) {
        walls[*dir == kSwipeLeft ? 0 : 1] = engine::Ref<engine::GameObject>(&object);
        w.wallOnTrigger(object);
        return;
    }
    // Nothing on this layer is run into. Its barrier triggers leave their type and lane behind,
    // and OnCharacterColliderExit compares both to tell whether the barrier was passed.
    if (layer == layers.Default) {
        if (collider.isTrigger) {
            if (characterController && characterController->isGrounded()) {
                IsGrounded = true;
            }
            if (ObstacleType t = ObstacleTypeByTag(tag); t != ObstacleType::None) {
                lastObstacleTriggerType = t;
                lastObstacleTriggerTrackIndex = trackIndex;
            }
        }
        return;
    }
    // Triggers on the other layers are told apart by object name, while solid colliders are judged
    // in HandleHit by where they were met.
    if (collider.isTrigger) {
        const std::string& name = object.name();
        if (name == "bush" || name == "powerbox") {
            HandleStumble(StumbleType::Bush, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        } else if (name == "water") {
            // Stored first, because NotifyCriticalHit works out the kind of hit from lastHitTag.
            lastHitTag = tag;
            FallIntoWater();
            NotifyCriticalHit();
        } else {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle,
                          name);
        }
        return;
    }
    HandleHit(collider);
}

// Sorts a solid obstacle by where the runner met it. Its side sends a runner that is changing
// lanes back. A corner met during a lane change stumbles, and is critical as well when running
// into a moving train. A low front edge gives a stumble with a hop, and the rest of the front is a
// critical hit.
void CharacterNew::HandleHit(engine::Collider& collider) {
    auto& w = world();
    const auto& layers = LayersNew::Instance();
    const std::string& tag = collider.tag();
    const std::string& name = collider.gameObject().name();
    const bool bounceOnly = collider.layer() == layers.HitBounceOnly;
    lastHitTag = tag;
    if (!w.isInFlypackMode()) {
        if (tag == "HitLeftBoundSide") {
            ChangeTrack(+1, 0.2f);
            forceToOneway = true;
            return;
        }
        if (tag == "HitRightBoundSide") {
            ChangeTrack(-1, 0.2f);
            forceToOneway = true;
            return;
        }
    }
    const ImpactX ix = GetImpactX(collider);
    const ImpactY iy = GetImpactY(collider);
    const ImpactZ iz = GetImpactZ(collider);
    const engine::ColliderBounds obstacle = collider.bounds();
    const float c = obstacle.center().x;
    const float runnerX = transform().position().x;
    // Whether the lane change leads toward the obstacle's centre: with the centre at 20, a runner
    // at 5 counts when moving right but not when moving left. A runner exactly at the centre
    // counts either way.
    const bool movingInto =
        (runnerX < c && trackMovement == 1) || (runnerX > c && trackMovement == -1) || runnerX == c;
    const float runnerCentreZ =
        characterCollider ? characterCollider->bounds().center().z : transform().position().z;

    // Before is a side hit too when the runner's centre is already past the near face and it moves
    // inward, since it then came in from the side and not from ahead.
    const bool sideHit =
        iz == ImpactZ::Middle || (iz == ImpactZ::Before && runnerCentreZ >= obstacle.min.z && movingInto);
    if (sideHit) {
        if (trackMovement != 0) {
            // The reverse of trackMovement differs from it, so ChangeTrack starts the way back at
            // once and doesn't queue it.
            ChangeTrack(-trackMovement, w.isRunningOnTutorialTrack() ? 0.2f : 0.5f);
        }
        // An ix of Middle raises no stumble.
        if (ix == ImpactX::Right) {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Right, StumbleVerticalHit::Middle, name);
        } else if (ix == ImpactX::Left) {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle, name);
        }
        return;
    }
    if (ix != ImpactX::Middle && trackMovement != 0) {
        const StumbleHorizontalHit corner =
            ix == ImpactX::Right ? StumbleHorizontalHit::RightCorner : StumbleHorizontalHit::LeftCorner;
        if (iz == ImpactZ::Before && movingInto) {
            if (collider.gameObject().tag() == "HitMovingTrain") {
                HitByTrainSequence();
                NotifyCriticalHit();
            } else if (bounceOnly) {
                HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower,
                              name);
            } else {
                ForceChangeTrack(-trackMovement, 0.5f, false);
            }
        } else if (bounceOnly) {
            ForceChangeTrack(-trackMovement, 0.5f, false);
        }
        // Reached by the corner cases above alike, including the one that has already raised a
        // critical hit.
        HandleStumble(StumbleType::Normal, corner, StumbleVerticalHit::Middle, name);
        return;
    }
    // Middle was dealt with as a side hit, so this leaves out After: the runner is already at the
    // far end and has nothing to run into.
    if (iz != ImpactZ::Before) {
        return;
    }
    if (iy == ImpactY::Lower) {
        // A hop over the low edge, with the launch speed for a rise of 8 units, as 2 * 8 = 16.
        verticalSpeed = std::sqrt(16 * gravity);
        HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        return;
    }
    if (collider.gameObject().tag() == "HitMovingTrain") {
        HitByTrainSequence();
    } else {
        HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center,
                      iy == ImpactY::Upper ? StumbleVerticalHit::Upper : StumbleVerticalHit::Middle, name);
    }
    NotifyCriticalHit();
}

// Unlike the enter side this has no isInGame test, so zones are still taken out of their sets
// after the run has ended.
void CharacterNew::OnCharacterColliderExit(engine::Collider& collider) {
    const std::string& tag = collider.tag();
    auto removeFrom = [this, &collider](std::set<const engine::Collider*>& set) {
        set.erase(&collider);
        RefreshZoneFlags();
    };
    if (tag == "Underpass") {
        removeFrom(underpassColliders);
        return;
    }
    if (tag == "Undertrack") {
        removeFrom(undertrackColliders);
        return;
    }
    if (tag == "Speedup") {
        removeFrom(speedupColliders);
        return;
    }
    if (tag == "OneWay") {
        // A one-way zone met in flypack mode was not added, so its exit erases nothing and has to
        // leave both flags alone.
        if (onewayColliders.erase(&collider) > 0) {
            isInOneway = forceToOneway = !onewayColliders.empty();
        }
        return;
    }
    const ObstacleType t = ObstacleTypeByTag(tag);
    // A barrier counts as passed when it is left in the lane where it was met; a finished lane
    // change in between shows in trackIndex and rules it out.
    if (t == lastObstacleTriggerType && lastObstacleTriggerTrackIndex == trackIndex) {
        OnPassedObstacle.raise(t);
    }
    if (t == ObstacleType::RollBarrier) {
        OnRollGuard.raise();
    }
}

// ---------------------------------------------------------------------------------------
// Stumbles and hits

void CharacterNew::HandleStumble(StumbleType type, StumbleHorizontalHit horizontal,
                                 StumbleVerticalHit vertical, const std::string& colliderName) {
    auto& w = world();
    // In these modes a contact raises no stumble event and doesn't bring the guard closer.
    if (w.isInFlypackMode() || w.isInSpringJumpMode() || w.isInBoundJumpMode()) {
        return;
    }
    OnStumble.raise(type, horizontal, vertical, colliderName);
    StartStumble();
}

// Picks a component other than the runner to carry the decay: the guard if there is one, otherwise
// the shared CoroutineCNew.
engine::Component& CharacterNew::StumbleHost() {
    if (boss) {
        return *boss;
    }
    return CoroutineCNew::Instance();
}

void CharacterNew::StartStumble() {
    isStumbling = true;
    if (boss && !world().isRunningOnTutorialTrack()) {
        boss->CatchUp();
    }
    // The decay lives on the guard so that the controller's own routine stops spare it.
    StumbleHost().startRoutine(StumbleDecay());
}

engine::Routine CharacterNew::StumbleDecay() {
    co_await engine::seconds(stumbleDecayTime);
    StopStumble();
}

void CharacterNew::StopStumble() {
    if (boss) {
        boss->ResetCatchUp();
    }
    isStumbling = false;
}

// With the hoverboard active, water raises the same event as a train hit, and OnFallIntoWater
// stays silent.
void CharacterNew::FallIntoWater() {
    if (world().hoverboardActive()) {
        OnJumpIfHitByTrain.raise();
    } else {
        OnFallIntoWater.raise();
    }
}

void CharacterNew::HitByTrainSequence() {
    if (world().hoverboardActive()) {
        OnJumpIfHitByTrain.raise();
    } else {
        OnHitByTrain.raise();
    }
}

void CharacterNew::NotifyCriticalHit() {
    // Without a listener there is no need to work out the type.
    if (OnCriticalHit.empty()) {
        return;
    }
    static const std::pair<const char*, CriticalHitType> kTypes[] = {
        {"HitTrain", CriticalHitType::Train},
        {"HitBarrier", CriticalHitType::Barrier},
        {"HitMovingTrain", CriticalHitType::MovingTrainNew},
        {"FallIntoWater", CriticalHitType::FallIntoWater},
        {"HitBus", CriticalHitType::Bus},
        {"HitMovingBus", CriticalHitType::MovingBus},
        {"HitCar", CriticalHitType::Car},
        {"HitMovingCar", CriticalHitType::MovingCar},
        {"HitFlowerBed", CriticalHitType::FlowerBed},
    };
    // A tag that isn't in the table still raises the event, with None as its type.
    CriticalHitType type = CriticalHitType::None;
    for (const auto& [tag, kind] : kTypes) {
        if (lastHitTag == tag) {
            type = kind;
        }
    }
    OnCriticalHit.raise(type);
}

glm::vec3 CharacterNew::Position() const {
    return transform().position();
}

bool CharacterNew::ControllerGrounded() const {
    // Without a controller the runner's own flag answers.
    return characterController ? characterController->isGrounded() : IsGrounded.Value();
}

// Sets the jump state by hand and doesn't go through Jump, so it needs no ground below and raises
// no OnJump.
void CharacterNew::JumpFromRevive(float height) {
    isJumping = true;
    isFalling = false;
    verticalSpeed = CalculateJumpVerticalSpeed(height);
}

void CharacterNew::EnableCollider() {
    if (characterCollider) {
        characterCollider->setEnabled(true);
    }
}

void CharacterNew::ControllerMove(const glm::vec3& delta) {
    if (characterController) {
        characterController->Move(delta);
    }
}

engine::Animation* CharacterNew::modelAnimation() const {
    // Looked up on each call, so the clip calls follow a change of characterModel.
    engine::GameObject* model = characterModel.get();
    return model ? model->getComponentInChildren<engine::Animation>(true) : nullptr;
}

void CharacterNew::CrossFadeModel(const std::string& clip, float fade) {
    if (engine::Animation* animation = modelAnimation()) {
        animation->crossFade(clip, fade);
    }
}

bool CharacterNew::IsModelClipPlaying(const std::string& clip) const {
    const engine::Animation* animation = modelAnimation();
    return animation && animation->isPlaying(clip);
}

// The track is given the transform to place and hands back a z, which is stored so that the next
// MoveForward goes on from there.
glm::vec3 CharacterNew::PlaceOnTrack(TrackControllerNew& track) {
    // The lane, not the runner's x: that x follows whichever lane positions the runner
    // was bound to, while the track places by its own markers.
    z = track.SetCharacterPosition(transform(), track.GetTrackX(trackIndex));
    return transform().position();
}
