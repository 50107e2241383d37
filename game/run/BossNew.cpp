/*
 * Drives a guard that trails the runner. Initialize gathers figures, clips and sound, and onEnable
 * subscribes to the runner's events. On each lateUpdate, Follow places the root from x, y and
 * distanceToCharacter. The catch-up and fall-back routines change that distance, and the copied
 * jumps and rolls set verticalSpeed, so both reach the screen through Follow. CatchPlayer,
 * FallIntoWater and HitByTrainSequence instead move the single figures in enemies, which
 * ResetModelRootPosition puts back.
 */
#include "game/run/BossNew.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/myTweenNew.h"
#include "game/run/CharacterNeighboursNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(BossNew);

namespace {

engine::Ref<BossNew>& instanceSlot() {
    static engine::Ref<BossNew> instance;
    return instance;
}

CharacterNeighboursNew& world() {
    return CharacterNeighboursNew::Current();
}

// Eases in and out with no slope at either end: 0 gives 0, 0.25 gives 0.15625, 0.5 gives 0.5 and 1
// gives 1.
float smoothstep(float t) {
    return 3 * t * t - 2 * t * t * t;
}

// The name a clip resource plays under: the clip's own name, else the path's last part.
std::string clipName(const std::string& path) {
    if (auto clip = engine::AnimationClip::load(path); clip && !clip->name().empty()) {
        return clip->name();
    }
    // "a/b/Run" gives "Run"; a path without a slash is returned whole.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The same path may stand in several lists, so the name is looked up before the clip is added.
void addClipOnce(engine::Animation& animation, const std::string& path) {
    const std::string name = clipName(path);
    if (!animation.getClip(name)) {
        animation.addClip(path, name);
    }
}

} // namespace

BossNew* BossNew::Instance() {
    auto& slot = instanceSlot();
    // An empty slot starts a new search on every call, so a lookup that found nothing is tried
    // again next time.
    if (!slot) {
        slot = CharacterNeighboursNew::FindInScene<BossNew>();
    }
    return slot.get();
}

void BossNew::ResetInstance() {
    instanceSlot().reset();
}

engine::Transform* BossNew::CharacterTransform() const {
    return character ? &character->transform() : nullptr;
}

void BossNew::Initialize() {
    // A second pass would listen to pauseChanged again and overwrite leavePause_, losing the way
    // to end the first subscription.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    if (!character) {
        character = CharacterNew::Instance();
    }
    // Figures set through the fields win; otherwise each direct child counts as one.
    if (enemies.empty()) {
        for (const auto& child : gameObject().children()) {
            enemies.emplace_back(child.get());
        }
    }
    enemyRenderers = enemies;
    enemiesStartPos.clear();
    for (auto& enemy : enemies) {
        // A missing figure still gets an entry, so that index i means the same figure in enemies
        // and enemiesStartPos.
        enemiesStartPos.push_back(enemy ? enemy->transform().localPosition() : glm::vec3(0));
    }
    if (!audioSource) {
        audioSource = getComponentInChildren<engine::AudioSource>(true);
    }
    x = SmoothDampFloatNew(0, xSmoothTime);
    if (audioSource) {
        audioSource->volume = guardProximityLoopVolume;
    }
    // The lambda holds a bare this, so onDestroy has to call the returned function to end the
    // subscription.
    leavePause_ = world().pauseChanged.listen([this](bool p) { HandleOnPauseChange(p); });
    if (!guardAnimation) {
        guardAnimation = getComponentInChildren<engine::Animation>(true);
    }
    engine::Animation* runnerAnimation =
        character && character->characterModel
            ? character->characterModel->getComponentInChildren<engine::Animation>(true)
            : nullptr;
    for (const auto& set : caughtSets) {
        if (runnerAnimation && !set.avatar.empty()) {
            // CatchPlayer sends this same name through OnCatchPlayer, so the clip must be on the
            // runner's animation under it.
            const std::string name = clipName(set.avatar);
            if (!runnerAnimation->getClip(name)) {
                if (auto* state = runnerAnimation->addClip(set.avatar, name)) {
                    state->setEnabled(false);
                    state->layer = 4;
                }
            }
        }
        if (guardAnimation && !set.guard.empty()) {
            addClipOnce(*guardAnimation, set.guard);
        }
    }
    if (guardAnimation) {
        const auto& d = defaultAnimations;
        for (const auto* list : {&d.jumpGuard, &d.runGuard, &d.introGuard, &d.dodgeRigthGuard,
                                 &d.dodgeLeftGuard, &d.rollGuard, &d.catchupGuard}) {
            for (const auto& path : *list) {
                addClipOnce(*guardAnimation, path);
            }
        }
    }
}

void BossNew::onEnable() {
    if (!character) {
        character = CharacterNew::Instance();
    }
    lastGroundedVelocity = 0;
    if (character) {
        // y starts level with the smoothed ground and verticalSpeed at 0, so the guard begins
        // standing; Follow applies gravity only while y is above that ground.
        lastGroundedSmooth = y = character->lastGroundedY;
        x.value = character->transform().position().x;
    }
    verticalSpeed = 0;
    closeToCharacter = true;
    distanceToCharacter = distanceToCharacterMin;
    // Dropping the earlier subscriptions first keeps a repeated enable from delivering each event
    // twice.
    UnsubscribeRunner();
    if (!character) {
        return;
    }
    auto& c = *character;
    subscribedRunner_ = character;
    // UnsubscribeRunner uses these handles by index, so the order here and there must match. The
    // two roll events do different work: OnRollGuard plays the clip, OnRoll sets the downward
    // speed.
    runnerHandles_ = {
        c.OnJump.subscribe([this] { OnJump(); }),
        c.OnRollGuard.subscribe([this] { OnRoll(); }),
        c.OnRoll.subscribe([this] { OnRollNoAnimation(); }),
        c.OnChangeTrack.subscribe([this](CharacterBase::OnChangeTrackDirection d) { OnChangeTrack(d); }),
    };
}

void BossNew::onDisable() {
    UnsubscribeRunner();
}

void BossNew::onDestroy() {
    if (leavePause_) {
        leavePause_();
        leavePause_ = nullptr;
    }
}

// The runner may already be gone when the scene is torn down; then there is nothing to leave.
void BossNew::UnsubscribeRunner() {
    if (CharacterNew* c = subscribedRunner_.get()) {
        c->OnJump.unsubscribe(runnerHandles_[0]);
        c->OnRollGuard.unsubscribe(runnerHandles_[1]);
        c->OnRoll.unsubscribe(runnerHandles_[2]);
        c->OnChangeTrack.unsubscribe(runnerHandles_[3]);
    }
    // With the reference cleared, onDisable followed by onEnable does not unsubscribe the same
    // handles twice.
    subscribedRunner_.reset();
}

void BossNew::lateUpdate() {
    Follow();
}

void BossNew::Follow() {
    engine::Transform* runner = CharacterTransform();
    if (!runner) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const glm::vec3 runnerPos = runner->position();
    x.target = runnerPos.x;
    x.Update(dt);
    auto& w = world();
    // On stairs the ground height is taken unsmoothed at the guard's own z, which lies
    // distanceToCharacter behind the runner, and y restarts from the height the guard really has.
    if (w.isStairing()) {
        y = transform().position().y;
        lastGroundedSmooth = w.getStairYAtZ(character->z - distanceToCharacter);
    } else {
        lastGroundedSmooth = SmoothDampFloatNew::Smooth(lastGroundedSmooth, character->lastGroundedY,
                                                        lastGroundedVelocity, lastGroundedSmoothTime, dt);
        // Each smoothing step starts from the last result, so a NaN would stay for good if it were
        // not replaced.
        if (std::isnan(lastGroundedSmooth)) {
            lastGroundedSmooth = 0;
        }
    }
    if (y > lastGroundedSmooth) {
        verticalSpeed -= gravity * dt;
    }
    // The maximum holds the guard on the ground; verticalSpeed itself is not reset on landing but
    // replaced by the next copied jump or roll. With gravity 200 and a 0.02 s frame, an airborne
    // speed of 40 drops to 36 and y rises by 0.72.
    y = std::max(y + verticalSpeed * dt, lastGroundedSmooth);
    transform().setPosition(glm::vec3(x.value, y, runnerPos.z - distanceToCharacter));
}

void BossNew::Restart(bool close) {
    // An unfinished tween would overwrite the distance set below, so the routines are stopped
    // first.
    stopAllRoutines();
    closeToCharacter = close;
    distanceToCharacter = close ? distanceToCharacterMin : distanceToCharacterMax;
}

void BossNew::ShowEnemies(bool vis) {
    isShowing = vis;
    // Cleared for showing and hiding alike, which lets OnChangeTrack react again.
    caught = false;
    for (auto& r : enemyRenderers) {
        if (r) {
            r->setActive(vis);
        }
    }
}

void BossNew::PlayIntro() {
    // The event may fire after the guard is gone, so the callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<BossNew> self(this);
    world().addEnemyOnStopEvent([self] {
        if (self) {
            self->Run();
        }
    });
}

void BossNew::Run() {
    // CatchUp returns at once while this flag is set, and onEnable sets it, so it has to be
    // cleared first.
    closeToCharacter = false;
    CatchUp(catchUpDuration);
    world().removeEnemyOnStopEvent();
}

// A null or empty list gives an empty name. Otherwise the picked path goes through clipName, so
// the result matches the name under which Initialize added the clip.
std::string BossNew::ReturnRandomAnimations(const std::vector<std::string>* clips) {
    if (!clips || clips->empty()) {
        return {};
    }
    const int i = engine::Random::range(0, static_cast<int>(clips->size()));
    return clipName((*clips)[static_cast<std::size_t>(i)]);
}

void BossNew::CatchUp(float duration) {
    if (closeToCharacter) {
        return;
    }
    ShowEnemies(true);
    // Ends a FallBack still under way, which would go on pulling the distance out and hide the
    // figures at its end. Copied jumps and rolls that are still waiting are dropped too.
    stopAllRoutines();
    if (guardAnimation) {
        guardAnimation->play(ReturnRandomAnimations(&defaultAnimations.catchupGuard));
        guardAnimation->playQueued(ReturnRandomAnimations(&defaultAnimations.runGuard));
    }
    if (audioSource) {
        audioSource->setTimeSamples(engine::Random::range(0, std::max(1, audioSource->timeSamples())));
        audioSource->play();
        audioSource->pitch = engine::Random::range(0.9f, 1.05f);
    }
    startRoutine(CatchUpRoutine(duration));
    // Set at the start of the approach rather than its end, so that a further CatchUp during the
    // tween is ignored.
    closeToCharacter = true;
}

engine::Routine BossNew::CatchUpRoutine(float duration) {
    const float from = distanceToCharacter;
    // The volume tween is started without waiting and runs beside the awaited distance tween.
    // Going from 50 to 10, the distance is 43.75 at t = 0.25 and 30 at t = 0.5.
    startRoutine(myTweenNew::To(duration, [this](float t) {
        if (audioSource) {
            audioSource->volume = smoothstep(t) * guardProximityLoopVolume;
        }
    }));
    co_await myTweenNew::To(duration, [this, from](float t) {
        distanceToCharacter = from + (distanceToCharacterMin - from) * smoothstep(t);
    });
}

void BossNew::ResetCatchUp(float duration) {
    startRoutine(FallBack(duration));
}

engine::Routine BossNew::FallBack(float duration) {
    // Only a close guard can fall back, so a repeated call while it is already dropping away ends
    // here.
    if (!closeToCharacter) {
        co_return;
    }
    const float from = distanceToCharacter;
    closeToCharacter = false;
    startRoutine(myTweenNew::To(duration, [this, from](float t) {
        distanceToCharacter = from + (distanceToCharacterMax - from) * smoothstep(t);
    }));
    // The sound fades for twice as long as the guard takes to drop back. With a duration of 1.5 s
    // the distance is reached after 1.5 s, and the sound stops after 3 s.
    co_await myTweenNew::To(2 * duration, [this](float t) {
        if (audioSource) {
            audioSource->volume = guardProximityLoopVolume * (1 - smoothstep(t));
        }
    });
    if (audioSource) {
        audioSource->stop();
    }
    // If the runner has died by now, the figures are left as they are; ShowEnemies would also
    // clear caught.
    if (!world().isDead()) {
        ShowEnemies(false);
    }
}

// At distance 10 and speed 20 the guard copies a move 0.5 s later, about when it reaches the spot
// where the runner made it. The delay is fixed at the event and does not follow later speed
// changes.
float BossNew::CopyDelay() const {
    const float speed = world().currentSpeed();
    // Standing still, the runner never covers the gap: copy at once rather than divide by 0.
    return speed > 0 ? distanceToCharacter / speed : 0.0f;
}

void BossNew::OnJump() {
    Jump(CopyDelay());
}

void BossNew::Jump(float delay) {
    // The jump counts for the task only at the closest distance, so one made halfway through a
    // catch-up does not.
    if (distanceToCharacter <= distanceToCharacterMin) {
        world().playerDidThis(TaskTargetNew::GuardJump, 1, -1);
    }
    startRoutine(DelayedJump(delay));
}

engine::Routine BossNew::DelayedJump(float delay) {
    co_await engine::seconds(delay);
    JumpAnimation();
    // Tested after the wait, as the runner may be gone by then. Height grows with the square of
    // the launch speed, so 0.7 of the speed gives 0.49 of the height under the same gravity.
    if (character) {
        verticalSpeed = 0.7f * character->CalculateJumpVerticalSpeed();
    }
}

void BossNew::JumpAnimation() {
    if (!guardAnimation) {
        return;
    }
    guardAnimation->play(ReturnRandomAnimations(&defaultAnimations.jumpGuard));
    guardAnimation->crossFadeQueued(ReturnRandomAnimations(&defaultAnimations.runGuard), 0.2f);
}

void BossNew::OnRollNoAnimation() {
    startRoutine(DelayedRoll(CopyDelay()));
}

engine::Routine BossNew::DelayedRoll(float delay) {
    co_await engine::seconds(delay);
    if (character) {
        // Pulls a guard in the air down fast; one on the ground stays there through the maximum in
        // Follow.
        verticalSpeed = -character->CalculateJumpVerticalSpeed();
    }
}

void BossNew::PlayThenRun(const std::vector<std::string>& clips, float fade, float runFade) {
    if (!guardAnimation) {
        return;
    }
    const std::string name = ReturnRandomAnimations(&clips);
    if (auto* state = guardAnimation->state(name)) {
        // Rewinding makes a clip that is picked again while still playing start from its
        // beginning.
        state->setTime(0);
        state->speed = 1;
    }
    guardAnimation->crossFade(name, fade);
    guardAnimation->crossFadeQueued(ReturnRandomAnimations(&defaultAnimations.runGuard), runFade);
}

// Plays the clip at once, without the copy delay; the movement comes separately from
// OnRollNoAnimation.
void BossNew::OnRoll() {
    PlayThenRun(defaultAnimations.rollGuard, 0.1f, 0.2f);
}

void BossNew::OnChangeTrack(CharacterBase::OnChangeTrackDirection direction) {
    // Once caught is set, a track change must not replace the catch clip.
    if (caught || !character || !guardAnimation) {
        return;
    }
    if (character->characterController && character->characterController->isGrounded()) {
        const auto& clips = direction == CharacterBase::OnChangeTrackDirection::Right
                                ? defaultAnimations.dodgeRigthGuard
                                : defaultAnimations.dodgeLeftGuard;
        const std::string name = ReturnRandomAnimations(&clips);
        if (auto* state = guardAnimation->state(name)) {
            state->speed = world().normalizedGameSpeed();
        }
        guardAnimation->crossFade(name, 0.1f);
    }
    // Tested apart from the ground check: a runner who is off the ground but not jumping gets no
    // dodge, yet the run clip is still queued.
    if (!character->isJumping) {
        guardAnimation->crossFadeQueued(ReturnRandomAnimations(&defaultAnimations.runGuard), 0.1f);
    }
}

void BossNew::CatchPlayer(engine::Animation& characterAnimation) {
    auto& w = world();
    // In these modes the call changes nothing: the loop plays on and running routines continue.
    if (w.isInFlypackMode() || w.isInSpringJumpMode() || w.isInBoundJumpMode()) {
        return;
    }
    MuteProximityLoop();
    // Keeps an unfinished distance tween or a waiting jump from acting during the catch.
    stopAllRoutines();
    caught = true;
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < caughtSets.size(); ++i) {
        auto* state = characterAnimation.state(caughtSets[i].death);
        // A set matches while its death clip is enabled on the runner. Several sets may name the
        // same clip, and one of the matches is then picked at random.
        if (state && state->enabled()) {
            matches.push_back(i);
        }
    }
    if (matches.empty()) {
        // Without a match this also takes back caught, and OnCatchPlayer is not raised.
        ShowEnemies(false);
        return;
    }
    const auto& set = caughtSets[matches[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(matches.size())))]];
    if (guardAnimation) {
        guardAnimation->crossFade(clipName(set.guard), 0.2f);
    }
    // An offset of 10 frames gives 0.4 s, used both as the event's catch time and as the length of
    // the figures' move.
    const float catchTime = set.catchAvatarAnimationPlayOffset / 25.0f;
    OnCatchPlayer.raise(clipName(set.avatar), catchTime, set.waitTimeBeforeScreen);
    if (character) {
        startRoutine(MoveFigures(character->transform().position(), catchTime));
    }
}

engine::Routine BossNew::MoveFigures(glm::vec3 target, float duration) {
    std::vector<glm::vec3> from;
    for (auto& e : enemies) {
        // The placeholder for a missing figure keeps from in step with enemies.
        from.push_back(e ? e->transform().position() : glm::vec3(0));
    }
    // Named, not a temporary in the awaited call: the compiler frees a temporary's
    // captured list twice when the routine is torn down mid-tween.
    myTweenNew::Callback move = [this, from, target](float t) {
        // Without the clamp, a t of 1.1 would carry the figures a tenth of the way past the
        // target.
        const float a = std::clamp(t, 0.0f, 1.0f);
        for (std::size_t i = 0; i < enemies.size() && i < from.size(); ++i) {
            if (enemies[i]) {
                enemies[i]->transform().setPosition(from[i] + (target - from[i]) * a);
            }
        }
    };
    co_await myTweenNew::To(duration, std::move(move));
}

void BossNew::FallIntoWater() {
    MuteProximityLoop();
    world().countGuardFallWater();
    startRoutine(FallIntoWaterRoutine());
}

engine::Routine BossNew::FallIntoWaterRoutine() {
    // The target is read once, 5 units behind the runner on z, and does not follow the runner
    // during the move.
    const glm::vec3 end = character ? character->transform().position() - glm::vec3(0, 0, 5) : glm::vec3(0);
    co_await MoveFigures(end, 0.5f);
    if (guardAnimation) {
        guardAnimation->play("FallIntoWater");
    }
}

void BossNew::HitByTrainSequence() {
    MuteProximityLoop();
    world().countGuardHitScreen();
    startRoutine(HitByTrainRoutine());
}

engine::Routine BossNew::HitByTrainRoutine() {
    const glm::vec3 end = character ? character->transform().position() : glm::vec3(0);
    co_await MoveFigures(end, 0.2f);
    // With the 0.2 s move before it, this pause puts the clip about 0.6 s after the start.
    co_await engine::seconds(0.4);
    if (guardAnimation) {
        guardAnimation->play("Guard_death_moving");
    }
}

void BossNew::HandleOnPauseChange(bool pause) {
    if (pause) {
        if (audioSource && audioSource->isPlaying()) {
            audioSource->pause();
        }
        isPaused = true;
        return;
    }
    // isPaused starts out true, so a false that arrives before any pause also starts the loop; a
    // repeated false does not.
    if (isPaused && audioSource) {
        audioSource->play();
    }
    isPaused = false;
}

void BossNew::MuteProximityLoop() {
    if (audioSource) {
        audioSource->stop();
    }
}

void BossNew::ResetModelRootPosition() {
    for (std::size_t i = 0; i < enemies.size() && i < enemiesStartPos.size(); ++i) {
        if (enemies[i]) {
            enemies[i]->transform().setLocalPosition(enemiesStartPos[i]);
            // The rotation is set to identity, w first, and not to a saved one; only the positions
            // were recorded by Initialize.
            enemies[i]->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        }
    }
}
