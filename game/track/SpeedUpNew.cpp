/*
 * Runs the boost as a coroutine that moves the character forward frame by frame. Begin first holds
 * the full extra speed, then fades it along the curve; both loops go through Move, which advances
 * the position and the shared timer. Events and camera transitions mark the phases, and the end
 * hands control back to running.
 */
#include "game/track/SpeedUpNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/run/CameraFollowModeNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/PowerupTallyNew.h"

ENGINE_REGISTER_COMPONENT(SpeedUpNew);

void SpeedUpNew::fields(engine::FieldVisitor& v) {
    v("characterChangeTrackLength", characterChangeTrackLength);
    v("speedCurve", speedCurve);
    v("maxSpeed", maxSpeed);
    v("speedupAheadDuration", speedupAheadDuration);
    v("totalDuration", totalDuration);
}

SpeedUpNew* SpeedUpNew::Instance() {
    return CharacterNeighboursNew::FindInScene<SpeedUpNew>();
}

void SpeedUpNew::awake() {
    characterChangeTrackLength = 30;
    if (speedCurve.empty()) {
        // The default fade falls from the full boost at progress 0 to none at 1.
        speedCurve = engine::AnimationCurve::easeInOut(0, 1, 1, 0);
    }
}

void SpeedUpNew::Register(GameNew& game) {
    game.speedup = this;
    menuHandle_ = game.OnStageMenuSequence.subscribe([this] { OnStop.raise(); });
}

void SpeedUpNew::onDestroy() {
    if (GameNew* g = GameNew::Instance()) {
        g->OnStageMenuSequence.unsubscribe(menuHandle_);
    }
}

void SpeedUpNew::HandleSwipe(SwipeDirNew swipeDir) {
    CharacterNew* c = character();
    if (!c || c->forceToOneway) {
        return;
    }
    SteerSideways(swipeDir);
}

// Needs a character, which both loops in Begin test for at the top of each pass. The timer is
// passed by reference so that it carries on from one phase into the next.
void SpeedUpNew::Move(float speed, float& t) {
    CharacterNew& c = *character();
    const float z = c.z + speed * engine::Time::deltaTime();
    PlaceCharacter(z, 0);
    FollowAndLay();
    t += engine::Time::deltaTime();
}

engine::Routine SpeedUpNew::Begin() {
    if (!game() || !character()) {
        co_return;
    }
    isActive = true;
    PowerupTallyNew::Count("speedUp");
    LeaveGround();
    OnStart.raise();
    // The run's speed is sampled once for this phase; the fade below samples it each frame.
    float speed = maxSpeed + game()->currentSpeed;
    CameraTransition(CameraFollowModeNew::SpeedUpNew, speedupAheadDuration);
    float t = 0;
    // With the default durations, a stay of 2 seconds or more in the zone uses up totalDuration,
    // so the fade loop is skipped.
    while (character() && (character()->IsInspeedup() || t < speedupAheadDuration)) {
        game()->HandleControls();
        Move(speed, t);
        co_await engine::nextFrame();
    }
    CameraTransition(CameraFollowModeNew::SpeedDown, totalDuration - speedupAheadDuration);
    while (character() && t < totalDuration) {
        // Progress counts from the start of the boost, not of the fade: entering at t = 1 of 2
        // reads the curve from 0.5 on.
        const float progress = totalDuration > 0 ? t / totalDuration : 1.0f;
        speed = speedCurve.evaluate(progress) * maxSpeed + game()->currentSpeed;
        game()->HandleControls();
        Move(speed, t);
        co_await engine::nextFrame();
    }
    // Cleared before the event, so listeners already see the boost as over.
    isActive = false;
    OnStop.raise();
    ReturnToRunning();
}
