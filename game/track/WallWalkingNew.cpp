/*
 * Drives the wall run as a routine: a timed jump from the lane onto the wall, then a steady run
 * along it until endZ or a swipe. SetData must supply direction, height and end before Begin
 * starts. StartWall captures the starting values, JumpOnStep blends from them, and PlaceOnWallLine
 * turns x, z and height into a position. IsActive is the shared switch: EndWallWalking clears it,
 * and Begin checks it after the points where the run may have ended.
 */
#include "game/track/WallWalkingNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/run/CameraFollowModeNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/PowerupTallyNew.h"
#include "game/track/WallNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(WallWalkingNew);

void WallWalkingNew::fields(engine::FieldVisitor& v) {
    v("characterChangeTrackLength", characterChangeTrackLength);
    v("jumpAC", jumpAC);
    v("aheadDuration", aheadDuration);
    v("deltaX", deltaX);
}

WallWalkingNew* WallWalkingNew::Instance() {
    return CharacterNeighboursNew::FindInScene<WallWalkingNew>();
}

void WallWalkingNew::Register(GameNew& game) {
    game.wallWalking = this;
}

void WallWalkingNew::awake() {
    characterChangeTrackLength = 30;
    if (jumpAC.empty()) {
        jumpAC = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    }
}

void WallWalkingNew::SetData(SwipeDirNew dir, float height, float wallEndZ) {
    lastWallDir = dir;
    jumpHeight = height;
    endZ = wallEndZ;
}

// Without a WallNew the height is 0, and without a collider the run ends at the object's own z.
void WallWalkingNew::SetData(SwipeDirNew dir, engine::GameObject& wall) {
    float height = 0;
    float end = wall.transform().position().z;
    if (auto* w = wall.getComponent<WallNew>()) {
        height = w->Height();
    }
    if (auto* c = wall.getComponent<engine::Collider>()) {
        end = c->bounds().max.z;
    }
    SetData(dir, height, end);
}

void WallWalkingNew::StartWall() {
    GameNew& g = *game();
    CharacterNew& c = *character();
    g.ResetEnemy();
    PowerupTallyNew::Count("wallRun");
    LeaveGround();
    SetCollisions(false);
    IsActive = true;
    PauseAttachmentsInFlight();
    OnStartWall.raise(lastWallDir);
    start_ = c.transform().position();
    const CharacterNeighboursNew& lanes = CharacterNeighboursNew::Current();
    // From here on start_.y is the height above the track, not a world height, since
    // PlaceOnWallLine adds the track's height again. A runner at 5.5 over a track at 5 keeps 0.5.
    start_.y -= lanes.getPosition(c.x, c.z).y;
    // Taken once, so a change of level speed during the run does not alter the speed on the wall.
    speed_ = g.currentLevelSpeed;
    startX_ = c.x;
    const float d = lastWallDir == SwipeDirNew::Left ? -deltaX : deltaX;
    // Measured from the lane the runner is heading for, so a swipe made during a lane change still
    // ends at the right wall. For a left wall with the default deltaX and a lane at -20, endX_ is
    // -27.2 and the lane position drops by 0.36.
    endX_ = lanes.getTrackX(c.TrackIndexTarget()) + d;
    startLane_ = c.trackIndexPosition;
    targetLane_ = startLane_ + d / 20.0f;
    CameraTransition(CameraFollowModeNew::WallUp, aheadDuration);
    OnJumpAheadStart.raise(lastWallDir);
}

void WallWalkingNew::JumpOnStep(float time) {
    CharacterNew& c = *character();
    const float p = aheadDuration > 0 ? time / aheadDuration : 1.0f;
    // The sideways blend is clamped, while the curve gets the raw share. With aheadDuration 0.3
    // and time 0.15 both are 0.5, so the runner is halfway across.
    const float b = std::clamp(p, 0.0f, 1.0f);
    c.x = startX_ + b * (endX_ - startX_);
    c.trackIndexPosition = startLane_ + b * (targetLane_ - startLane_);
    const float z = c.z + speed_ * engine::Time::deltaTime();
    PlaceOnWallLine(z, start_.y + jumpAC.evaluate(p) * jumpHeight);
    FollowAndLay(false);
}

void WallWalkingNew::ReturnToLane(float seconds) {
    if (CharacterNew* c = character()) {
        c->ForceChangeTrack(0, seconds, true);
    }
}

// The runner's x is measured the way the runner measures it (its lanes and its track
// positions), since the runner takes over from this x when it leaves the wall.
void WallWalkingNew::PlaceOnWallLine(float z, float height) {
    CharacterNew& c = *character();
    c.transform().setPosition(CharacterNeighboursNew::Current().getPosition(c.x, z) +
                              glm::vec3(0, height, 0));
    c.z = z;
}

engine::Routine WallWalkingNew::Begin() {
    if (!game() || !character()) {
        co_return;
    }
    StartWall();
    for (float time = 0; time < aheadDuration; time += engine::Time::deltaTime()) {
        JumpOnStep(time);
        co_await engine::nextFrame();
        // The run can be ended while the routine is suspended; going on would move a runner who
        // has already left the wall.
        if (!IsActive) {
            co_return;
        }
    }
    OnJumpAheadEnd.raise(lastWallDir);
    CharacterNew* c = character();
    while (c && IsActive) {
        // The end is tested before the controls, so a swipe on the frame that reaches it is not
        // handled here.
        if (c->z >= endZ) {
            EndWallWalking();
            ReturnToLane(2 * aheadDuration);
            co_return;
        }
        game()->HandleControls();
        // Handling the controls may have ended the run, and the lines below would put the runner
        // back on the wall.
        if (!IsActive) {
            co_return;
        }
        // The last jump step falls short of the full duration, so the exact x and full height are
        // set here on each frame.
        c->x = endX_;
        PlaceOnWallLine(c->z + speed_ * engine::Time::deltaTime(), start_.y + jumpHeight);
        FollowAndLay(false);
        co_await engine::nextFrame();
        c = character();
    }
}

// Undoes what StartWall switched: collisions, attachments, camera and the active flag. The flag is
// cleared before OnLeaveWall is raised, so listeners already see the run as over.
void WallWalkingNew::EndWallWalking() {
    SetCollisions(true);
    IsActive = false;
    ResumeAttachments();
    OnLeaveWall.raise(lastWallDir);
    CameraTransition(CameraFollowModeNew::WallDown, aheadDuration);
    CharacterNew* c = character();
    if (c) {
        c->verticalSpeed = 0;
        if (c->characterController) {
            c->characterController->Move({0, 0.1f, 0});
        }
    }
    ReturnToRunning();
    // Clears the old wall's end. A run begun without new data would stop at its first check after
    // the jump for a runner at z -1 or beyond.
    endZ = -1;
    if (c) {
        c->WallEndWithSwipeDir(static_cast<int>(lastWallDir));
    }
}

void WallWalkingNew::LeaveSideways(int movement) {
    EndWallWalking();
    if (CharacterNew* c = character()) {
        c->Jump();
    }
    ChangeLane(movement);
}

// The wall run is ended before the jump, roll or lane change, so that these start from normal
// running. A sideways swipe counts only away from the wall and is ignored in the outermost lane on
// that side, leaving the runner on the wall.
void WallWalkingNew::HandleSwipe(SwipeDirNew swipeDir) {
    CharacterNew* c = character();
    if (!c) {
        return;
    }
    switch (swipeDir) {
    case SwipeDirNew::Up:
        EndWallWalking();
        ReturnToLane(0.5f);
        c->Jump();
        break;
    case SwipeDirNew::Down:
        EndWallWalking();
        ReturnToLane(0.05f);
        c->Roll();
        break;
    case SwipeDirNew::Left:
        if (lastWallDir == SwipeDirNew::Right && c->TrackIndex() != 0) {
            LeaveSideways(-1);
        }
        break;
    case SwipeDirNew::Right:
        if (lastWallDir == SwipeDirNew::Left && c->TrackIndex() != 2) {
            LeaveSideways(1);
        }
        break;
    default:
        break;
    }
}
