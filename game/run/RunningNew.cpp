/*
 * Runs the running state frame by frame. Begin is a coroutine that calls enter once and then, on
 * each unpaused frame, ends the intro if it is due, moves the runner, picks a camera height,
 * passes it to cameraStep and books the distance. Handlers subscribed in start, and calls from
 * other code, change fields such as intro, inStair, tunnelStartPos and currentRunPosition, which
 * the loop reads on its next pass. The Transition record lives inside the coroutine, so each entry
 * starts with a new one.
 */
#include "game/run/RunningNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/RemoteManager.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CameraShakeControllerNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/TopMenuAnimationsNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(RunningNew);

void RunningBase::fields(engine::FieldVisitor& v) {
    v("characterChangeTrackLength", characterChangeTrackLength);
    v("tunnelTotalDistance", tunnelTotalDistance);
    v("transitionTimeFlypack", transitionTimeFlypack);
    v("transitionTimeMax", transitionTimeMax);
    v("speedupTransitionTime", speedupTransitionTime);
    v("speedupTransitionTimeLow", speedupTransitionTimeLow);
    v("GrindedTrainsBufferSize", GrindedTrainsBufferSize);
}

// Gives null without a current engine, and otherwise searches on each call instead of caching the
// result.
RunningNew* RunningNew::Instance() {
    return engine::Engine::hasCurrent() ? engine::Engine::current().findObjectOfType<RunningNew>(true)
                                        : nullptr;
}

// Prefers the game remembered in start and falls back to the global one, so a call made before
// start can still find a game.
GameNew* RunningNew::game() const {
    return game_ ? game_.get() : GameNew::Instance();
}

CharacterNew* RunningNew::character() const {
    GameNew* g = game();
    return g ? g->Character() : nullptr;
}

void RunningNew::start() {
    game_ = GameNew::Instance();
    if (GameNew* g = game()) {
        introHandle_ = g->OnIntroRun.subscribe([this] { OnIntroRun(); });
        // Every stumble shakes the camera.
        stumbleHandle_ = g->OnCharacterStumble.subscribe([](const std::string&) { shakeCamera(); });
        // UpdateInAirRunPosition sets the air position but does not clear it; this landing event
        // puts a surface back.
        landingHandle_ = g->OnCharacterLanding.subscribe([this] {
            if (GameNew* game = this->game()) {
                UpdateGroundTag(game->RunnerPosition());
            }
        });
    }
    remoteHandle_ =
        Remote::RemoteManager::Instance().OnRemoteDataRefresh.subscribe([this] { ApplyRemoteConfig(); });
    // A refresh that happened before the subscription raises no event here, so the current data is
    // applied once by hand.
    ApplyRemoteConfig();
}

void RunningNew::onDestroy() {
    // The remote, intro and landing callbacks capture a plain this, so they have to be dropped
    // before the object goes away.
    Remote::RemoteManager::Instance().OnRemoteDataRefresh.unsubscribe(remoteHandle_);
    forgetStageStop();
    // Uses game_ and not game(), because the handles belong to the game subscribed to in start and
    // mean nothing to another instance.
    if (GameNew* g = game_.get()) {
        g->OnIntroRun.unsubscribe(introHandle_);
        g->OnCharacterLanding.unsubscribe(landingHandle_);
        g->OnCharacterStumble.unsubscribe(stumbleHandle_);
    }
}

void RunningNew::ApplyRemoteConfig() {
    const int factor = Remote::RemoteManager::Instance().GetRemoteData().TrackChangeFactor;
    // A lane change needs a positive length; zero or less would make it instant or backwards.
    if (factor > 0) {
        characterChangeTrackLength = static_cast<float>(factor);
    }
}

void RunningNew::OnIntroRun() {
    intro = true;
    // Drops a registration left by an earlier intro, so that two arrivals are not pending at once.
    forgetStageStop();
    TopMenuAnimationsNew* stage = TopMenuAnimationsNew::Instance();
    // A scene without a menu stage, or a stage whose runner already arrived, leaves no
    // arrival to wait for; the intro then ends as the run begins.
    if (!stage || !stage->IsPlayerWalking()) {
        return;
    }
    engine::Ref<RunningNew> self(this);
    // The intro may already have ended in Begin when the runner arrives, so the callback checks
    // the flag as well as the Ref.
    stageStopHandle_ = stage->AddPlayerOnStopEvent([self] {
        if (self && self->intro) {
            self->IntroEnd();
        }
    });
}

// The handle is cleared even when the stage no longer exists. Begin reads 0 as "no arrival to wait
// for", so a stale value would hold the intro until the runner passes z 0.
void RunningNew::forgetStageStop() {
    if (stageStopHandle_ == 0) {
        return;
    }
    if (TopMenuAnimationsNew* stage = TopMenuAnimationsNew::Instance()) {
        stage->RemovePlayerOnStopEvent(stageStopHandle_);
    }
    stageStopHandle_ = 0;
}

// Pausing stores the clips by name and stops the animation; resuming rebuilds them from that list.
// pause_ is set before the animation is looked up, so Begin halts even when there is nothing to
// freeze.
void RunningNew::OnPause(bool pause) {
    pause_ = pause;
    CharacterRenderingNew* rendering = CharacterRenderingNew::Instance();
    engine::Animation* animation = rendering ? rendering->characterAnimation.get() : nullptr;
    if (!animation) {
        return;
    }
    if (pause) {
        for (const auto& s : animation->states()) {
            if (s->enabled()) {
                animatinData.push_back({s->sourceName(), s->time(), s->isQueuedClone()});
            } else if (s->isQueuedClone()) {
                // A queued copy that is not enabled yet is stored with time 0; the resume uses
                // only its name and the queued flag.
                animatinData.push_back({s->sourceName(), 0, true});
            }
        }
        // Stopping also forgets the queue, which the resume builds again.
        animation->stop();
        animation->sample();
        return;
    }
    for (const auto& data : animatinData) {
        if (data.isQueued) {
            // Queued clips are queued afresh with a fade of 0.2 and their stored time is ignored;
            // the others continue at the time they had.
            animation->crossFadeQueued(data.state, 0.2f);
        } else if (engine::AnimationState* s = animation->state(data.state)) {
            s->setTime(data.time);
            s->setEnabled(true);
        }
    }
    // Emptied so that the next pause does not bring these clips back a second time.
    animatinData.clear();
}

// Reached from the stage's arrival callback and from the loop in Begin. Both test intro first, so
// clearing it before GameStart keeps the game from being started twice.
void RunningNew::IntroEnd() {
    intro = false;
    GameNew* g = game();
    if (!g) {
        return;
    }
    if (CharacterNew* c = g->Character(); c && c->IsStumbling()) {
        c->StopStumble();
    }
    g->GameStart();
    forgetStageStop();
}

// Resets what the last entry left behind and chooses the camera blend from the way the runner
// comes in. Without a runner the transition stays at its defaults.
void RunningNew::enter(Transition& tr) {
    inStair = false;
    transitionFromHeight = false;
    tr = {};
    CharacterNew* runner = character();
    if (!runner) {
        return;
    }
    CharacterNew& c = *runner;
    const glm::vec3 p = c.Position();
    // Both bounds are exclusive: an entry at y 100 blends over transitionTimeFlypack (1 by
    // default), one at y 70 does not.
    if (p.y > 70 && p.y < 125) {
        tr.length = transitionTimeFlypack;
        transitionFromHeight = true;
    }
    // Tested second, so it overrides the length chosen above. From y 150 the blend takes 1.2 by
    // default with the roll; from y 200 it takes the same time without it.
    if (transitionFromPogostick) {
        tr.length = transitionTimeMax;
        transitionFromHeight = true;
        tr.withRoll = p.y < 160;
    }
    c.EnableCollider();
    if (CharacterCameraNew* camera = CharacterCameraNew::Instance()) {
        camera->setEnabled(true);
    }
    // cameraHeight measures against this value, so it has to start at the entry height and not at
    // one from before this state.
    c.lastGroundedY = p.y;
    // Read before the small downward move, so if that move makes contact, the first cameraHeight
    // call treats it as a touchdown.
    lastOnGrounded = c.ControllerGrounded();
    c.ControllerMove({0, -2, 0});
    tunnelStartPos = {0, 0, 0};
}

// Picks the height the camera follows; the first matching case wins, and both a game and a runner
// must exist. With a last grounded height of 10, a plain jump to 14 gives 10, so the camera does
// not bob, while a fall to 6 gives 6. A super shoes jump to 30 gives 20, halfway. Touching down at
// 14 gives 14 on that frame.
float RunningNew::cameraHeight(const glm::vec3& p) const {
    const CharacterNew& c = *character();
    const float last = c.lastGroundedY;
    const bool grounded = c.ControllerGrounded();
    if (game()->GoingBackToCheckpoint()) {
        return last;
    }
    if (inStair && !grounded) {
        return p.y;
    }
    if (c.InSuperShoesJump() && !transitionFromHeight) {
        return (p.y + last) / 2;
    }
    if (!lastOnGrounded && grounded) {
        return p.y;
    }
    if (grounded) {
        return last;
    }
    return p.y < last ? p.y : last;
}

// Works in one of three modes: coming down from a height, finishing that blend quickly after
// landing, or plain following. Only plain following asks the camera for height blending.
void RunningNew::cameraStep(Transition& tr, glm::vec3 p, float h, float dt) {
    CharacterCameraNew* camera = CharacterCameraNew::Instance();
    CharacterNew& c = *character();
    // A length of zero or less counts as finished, which avoids the division. Time 0.3 of length
    // 1.2 gives 0.25.
    auto progress = [&tr] { return tr.length > 0 ? std::clamp(tr.time / tr.length, 0.0f, 1.0f) : 1.0f; };
    auto spring = [&] {
        if (camera) {
            camera->SetCurrentSpringProgress(progress());
        }
    };
    auto follow = [&](const glm::vec3& target, bool heightBlending) {
        if (camera) {
            camera->UpdatePosition(target, glm::quat(1, 0, 0, 0), dt, heightBlending);
        }
    };
    if (transitionFromHeight) {
        tr.time += dt;
        spring();
        // The roll is used up on the first step, so SpringDown is requested once. The pogostick
        // flag outlives that step unless the runner also lands in it, and is cleared on the next.
        if (tr.withRoll) {
            tr.withRoll = false;
            if (camera) {
                camera->SetCameraTransition(CameraFollowModeNew::SpringDown, 1);
            }
        } else {
            transitionFromPogostick = false;
        }
        // Landing switches to the fast mode and takes the runner's own height for this step. The
        // other two flags are cleared with it, so the next step cannot fall back into the descent.
        if (c.IsGrounded.Value() || (c.inAirJump && c.ControllerGrounded())) {
            transitionFromHeight = transitionFromPogostick = tr.withRoll = false;
            tr.fast = true;
            h = p.y;
            c.ForceLeaveUndertrack();
        }
        spring();
        follow({p.x, h, p.z}, false);
    } else if (tr.fast) {
        // Time counts double here: with 0.4 of the blend left, it is over after 0.2.
        tr.time += 2 * dt;
        spring();
        follow({p.x, h, p.z}, false);
        if (tr.length <= tr.time) {
            tr.fast = false;
        }
    } else {
        follow({p.x, h, p.z}, true);
    }
}

engine::Routine RunningNew::Begin() {
    Transition tr;
    enter(tr);
    for (;;) {
        // Each skip waits for a frame before it continues; without that the loop would spin
        // forever inside one frame.
        if (pause_) {
            co_await engine::nextFrame();
            continue;
        }
        GameNew& g = *game();
        CharacterNew* runner = g.Character();
        if (!runner) {
            co_await engine::nextFrame();
            continue;
        }
        CharacterNew& c = *runner;
        const float dt = engine::Time::deltaTime();
        // Normally the stage's callback ends the intro. This covers a runner who is already past z
        // 0 and an intro with no arrival registered.
        if (intro && (c.Position().z > 0 || stageStopHandle_ == 0)) {
            IntroEnd();
        }
        if (!intro) {
            // Rewritten on each running frame, so a speed set elsewhere does not outlast the next
            // pass.
            g.currentSpeed = g.currentLevelSpeed;
            // On the way back to a checkpoint no track is laid, and input and gravity are off, but
            // MoveForward below still runs.
            if (!g.GoingBackToCheckpoint()) {
                g.LayTrackChunks();
                g.HandleControls();
                c.ApplyGravity();
            }
            c.MoveForward();
        }
        if (c.IsGrounded.Value() && transitionFromHeight) {
            // cameraStep clears transitionFromHeight later in this same frame, so the cut applies
            // once per landing. With the default 6 and a frame of 0.02, a length of 1 becomes
            // 0.88.
            tr.length -= dt * (tr.withRoll ? speedupTransitionTimeLow : speedupTransitionTime);
        }
        const glm::vec3 p = c.Position();
        const float h = cameraHeight(p);
        // Must come after cameraHeight, which compares the previous frame's contact with the
        // current one to spot a touchdown.
        lastOnGrounded = c.ControllerGrounded();
        // Tunnels and stairs share this progress. From a start at z 100 with length 300, z 250
        // gives 0.5 and z 460 gives 1.2, as nothing clamps it here.
        if (CharacterCameraNew* camera = CharacterCameraNew::Instance()) {
            // A zero tunnel length (from a track object) would make the progress infinite.
            const float tunnel =
                tunnelTotalDistance != 0 ? (p.z - tunnelStartPos.z) / tunnelTotalDistance : 1.0f;
            camera->SetCurrentTunnelProgress(tunnel);
            camera->SetUndertrackExitCameraProgress(tunnel);
            camera->SetUndertrackEnterCameraProgress(tunnel);
            if (c.IsInsideUndertrack()) {
                camera->SetMaxCameraHeight(c.undertrackMaxY);
            }
        }
        cameraStep(tr, p, h, dt);
        if (!intro) {
            c.CheckInAirJump();
            g.UpdateMeters();
            // Has to run before the meters are counted, so that a frame off the ground is booked
            // as flying and not to the last surface.
            UpdateInAirRunPosition();
            UpdateRunStateMeters();
        }
        co_await engine::nextFrame();
    }
}

// Swipes are dropped during the intro. On stairs an upward swipe does nothing, and forceToOneway
// blocks both sideways directions, the wall run included.
void RunningNew::HandleSwipe(SwipeDirNew swipeDir) {
    GameNew* g = game();
    if (intro || !g) {
        return;
    }
    CharacterNew* runner = g->Character();
    if (!runner) {
        return;
    }
    CharacterNew& c = *runner;
    switch (swipeDir) {
    case SwipeDirNew::Up:
        if (!inStair) {
            c.Jump();
        }
        break;
    case SwipeDirNew::Down:
        c.Roll();
        break;
    case SwipeDirNew::Left:
    case SwipeDirNew::Right: {
        if (c.forceToOneway) {
            break;
        }
        // Next to a wall the swipe starts the wall run, when that state is in the scene.
        if (c.CanWallWithSwipeDir(static_cast<int>(swipeDir)) != nullptr && g->OnStartWall(swipeDir)) {
            break;
        }
        // The lane change lasts length divided by speed: 18 at speed 36 gives 0.5. At a standstill
        // the minimum speed, but at least 1, stands in, so the division stays valid.
        const float speed = g->currentSpeed > 0 ? g->currentSpeed : std::max(g->speed.min, 1.0f);
        c.ChangeTrack(swipeDir == SwipeDirNew::Left ? -1 : 1, characterChangeTrackLength / speed);
        break;
    }
    case SwipeDirNew::None:
        break;
    }
}

void RunningNew::HandleDoubleTap() {
    GameNew* g = game();
    const PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // The helmet amount is only checked here, not reduced.
    if (intro || !g || profile.tutorialStep() < 1 || profile.GetUpgradeAmount(PropTypeNew::helmet) < 1) {
        return;
    }
    ICharacterAttachmentNew* helmet = g->Attachment().helmetAttachment;
    // A helmet that is already active is not added again, so a repeated double tap has no effect.
    if (helmet && !g->Attachment().IsActive(helmet)) {
        g->Attachment().Add(*helmet);
    }
}

void RunningNew::shakeCamera() {
    CharacterCameraNew* camera = CharacterCameraNew::Instance();
    if (CameraShakeControllerNew* shake = camera ? camera->ShakeController() : nullptr) {
        shake->Shake();
    }
}

void RunningNew::HandleCriticalHit(bool isShake) {
    GameNew* g = game();
    if (!g) {
        return;
    }
    if (isShake) {
        shakeCamera();
    }
    g->WillDie();
}

// When the ray hits nothing, the last known surface stays in place.
void RunningNew::UpdateGroundTag(const glm::vec3& from) {
    auto hit = engine::Physics::raycast(from, {0, -1, 0});
    if (hit && hit->collider) {
        ApplyGroundTag(hit->collider->gameObject().tag(), hit->collider.get());
    }
}

// Translates a collider's tag into a run position. A tag outside the table changes neither the
// position nor any mission.
void RunningNew::ApplyGroundTag(const std::string& groundTag, engine::Collider* collider) {
    static const std::pair<const char*, RunPositions> kSurfaces[] = {
        {"Ground", RunPositions::ground},
        {"Station", RunPositions::station},
        {"HitTrain", RunPositions::train},
        {"HitMovingTrain", RunPositions::movingTrain},
        {"HitBus", RunPositions::bus},
        {"HitMovingBus", RunPositions::movingBus},
        {"HitCar", RunPositions::car},
        {"HitMovingCar", RunPositions::movingCar},
        {"HitFlowerBed", RunPositions::flowerBed}};
    for (const auto& [tag, position] : kSurfaces) {
        if (groundTag != tag) {
            continue;
        }
        currentRunPosition = position;
        // Ground breaks the row of train landings, while station and flower bed neither break nor
        // extend it. The other six surfaces, buses and cars among them, go through LandedOnTrain.
        if (position == RunPositions::ground) {
            TasksManagerNew::Instance().RemoveProgressForThis(TaskTargetNew::LandOnTrainInRow);
        } else if (position != RunPositions::station && position != RunPositions::flowerBed) {
            LandedOnTrain(collider);
        }
        return;
    }
}

// The mission counts each call, even for a vehicle landed on before. The grindedTrains statistic
// rises only with an active helmet and a collider that is not in the recent list.
void RunningNew::LandedOnTrain(engine::Collider* collider) {
    GameNew* g = game();
    ICharacterAttachmentNew* helmet = g ? g->Attachment().helmetAttachment : nullptr;
    const bool riding = helmet && g->Attachment().IsActive(helmet);
    const bool known =
        std::any_of(GrindedTrains.begin(), GrindedTrains.end(),
                    [collider](const engine::Ref<engine::Collider>& c) { return c.get() == collider; });
    if (riding && collider && !known) {
        // The oldest entry goes before the new one is added; a vehicle dropped from the list can
        // be counted again.
        if (static_cast<int>(GrindedTrains.size()) > GrindedTrainsBufferSize) {
            GrindedTrains.pop_front();
        }
        GrindedTrains.emplace_back(collider);
        GameStatsNew::Instance().grindedTrains += 1;
    }
    TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::LandOnTrainInRow, 1, -1);
}

void RunningNew::UpdateInAirRunPosition() {
    CharacterNew* c = character();
    if (c && !c->ControllerGrounded()) {
        currentRunPosition = RunPositions::air;
    }
}

// Air distance goes to metersFly alone. Otherwise the same distance is added to a lane total and
// to a surface total, so those two groups overlap and must not be summed.
void RunningNew::UpdateRunStateMeters() {
    GameNew* g = game();
    if (!g) {
        return;
    }
    GameStatsNew& stats = GameStatsNew::Instance();
    // At speed 30 a frame of 0.02 adds 0.6.
    const float d = g->currentSpeed * engine::Time::deltaTime();
    if (currentRunPosition == RunPositions::air) {
        stats.metersFly += d;
        return;
    }
    switch (g->RunnerLane()) {
    case 0:
        stats.metersRunLeftTrack += d;
        break;
    case 1:
        stats.metersRunCenterTrack += d;
        break;
    case 2:
        stats.metersRunRightTrack += d;
        break;
    default:
        break;
    }
    // Buses, cars and flower beds have no total of their own; their distance shows only in the
    // lane totals.
    if (currentRunPosition == RunPositions::ground) {
        stats.metersRunGround += d;
    } else if (currentRunPosition == RunPositions::station) {
        stats.metersRunStation += d;
    } else if (currentRunPosition == RunPositions::train || currentRunPosition == RunPositions::movingTrain) {
        stats.metersRunTrain += d;
    }
}

// Uses the same start and length fields as the stairs, so whichever starts later replaces the
// progress of the other.
void RunningNew::StartTunnel(float tunnelLength) {
    tunnelStartPos = game() ? game()->RunnerPosition() : glm::vec3(0);
    tunnelTotalDistance = tunnelLength;
    if (CharacterCameraNew* camera = CharacterCameraNew::Instance()) {
        camera->SetCameraToTunnleTransition();
    }
}

// Stores the line that GetStairYAtZ evaluates: from y 10 at z 100 with slope 0.5, z 120 gives 20.
// down picks only the camera mode; whether the height rises or falls follows the sign of slope.
void RunningNew::startStair(float stairLength, float slope, bool down) {
    inStair = true;
    slopeOfTunnel = slope;
    tunnelStartPos = game() ? game()->RunnerPosition() : glm::vec3(0);
    tunnelTotalDistance = stairLength;
    if (CharacterCameraNew* camera = CharacterCameraNew::Instance()) {
        camera->SetCameraTransition(down ? CameraFollowModeNew::StairDown : CameraFollowModeNew::StairUp, 1);
    }
}

void RunningNew::StartDownstair(float stairLength, float slope) {
    startStair(stairLength, slope, true);
}

void RunningNew::StartUpstair(float stairLength, float slope) {
    startStair(stairLength, slope, false);
}

void RunningNew::EndDownstair() {
    inStair = false;
    if (CharacterNew* c = character()) {
        // A grounded runner's camera follows lastGroundedY, so without this it would return to a
        // height from before the descent.
        c->lastGroundedY = c->Position().y;
    }
}

void RunningNew::EndUpstair() {
    inStair = false;
}
