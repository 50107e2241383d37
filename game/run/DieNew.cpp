/*
 * Plays out a death as one routine: a fall or a short wait, a settling pause, an optional wait for
 * the guard's catch, then the revive offer. The run controller steps that routine, and it stays at
 * the offer until skipRevive is set or another state replaces it. A decline starts a second
 * routine on this component, which shows the game over screen and then sends the run controller
 * back to the menu.
 */
#include "game/run/DieNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/GameNew.h"
#include "game/run/ReviveNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(DieNew);

DieNew* DieNew::Instance() {
    return engine::Engine::hasCurrent() ? engine::Engine::current().findObjectOfType<DieNew>(true) : nullptr;
}

void DieNew::fields(engine::FieldVisitor& v) {
    v("waitTimeBeforeScreen", waitTimeBeforeScreen);
}

void DieNew::CameraStep(GameNew& game) {
    if (CharacterCameraNew* camera = CharacterCameraNew::Instance()) {
        camera->UpdatePosition(game.RunnerPosition(), glm::quat(1, 0, 0, 0), engine::Time::deltaTime(), true);
    }
}

bool DieNew::PrimaryReleasedThisFrame() {
    if (engine::Input::getMouseButtonUp(engine::kMouseLeft)) {
        return true;
    }
    if (engine::Input::touchCount() <= 0) {
        return false;
    }
    const engine::TouchPhase phase = engine::Input::getTouch(0).phase;
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

engine::Routine DieNew::Begin() {
    // Cleared as the state is entered, before the routine's first step.
    skipRevive = false;
    offerOpened_ = false;
    // Begin is a plain function that returns the routine, so the two resets above take effect in
    // the call itself and not at the first step.
    return Dying();
}

engine::Routine DieNew::Dying() {
    GameNew* game = GameNew::Instance();
    if (!game) {
        co_return;
    }
    float t = 0;
    if (game->HitType() != GameNew::kFallIntoWater) {
        // The fall of a dead runner: gravity only, no forward move.
        CharacterNew* runner = game->Character();
        // The fall ends on the ground or after one second, so a runner over a gap cannot hold up
        // the offer.
        while (runner && !runner->ControllerGrounded() && t < 1) {
            runner->MoveWithGravity();
            CameraStep(*game);
            co_await engine::nextFrame();
            t += engine::Time::deltaTime();
        }
        // The settle below goes on from this frame: its first wait has already passed.
        t = 0;
    } else {
        // A death in water takes half a second here and half a second in the settle below, one
        // second together, with no gravity applied.
        while (t < 0.5f) {
            CameraStep(*game);
            co_await engine::nextFrame();
            t += engine::Time::deltaTime();
        }
        t = 0;
    }
    while (t < 0.5f) {
        CameraStep(*game);
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    t = 0;
    if (IsCatchByBoss) {
        while (t < 1.8f) {
            co_await engine::nextFrame();
            t += engine::Time::deltaTime();
        }
    }
    // With nothing on screen to answer, the decline is sent here; otherwise the loops below could
    // wait for ever.
    if (!OpenReviveOffer()) {
        ReviveNew::SendSkipRevive();
    }
    offerOpened_ = true;
    t = 0;
    // A timeout or a release ends only this loop. The next one still waits for skipRevive.
    while (t < waitTimeBeforeScreen && !PrimaryReleasedThisFrame() && !skipRevive) {
        co_await engine::nextFrame();
        SaveMeManagerNew::FollowShopTrip();
        t += engine::Time::deltaTime();
    }
    while (!skipRevive) {
        co_await engine::nextFrame();
        // The offer may have been left for the shop: it comes back, or the run ends.
        SaveMeManagerNew::FollowShopTrip();
    }
    // Started as a routine of its own, because StartTopMenu clears the current state and the run
    // controller then stops stepping this one.
    startRoutine(DelayGameOverScreen());
}

bool DieNew::OpenReviveOffer() {
    if (TrackControllerNew* track = GameNew::Track()) {
        track->LayEasyPiece(false);
    }
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        return false;
    }
    controller->PushPopup(kSaveMePopup);
    // A popup that could not be loaded leaves the queue at once: nobody can answer it.
    return controller->GetScreenFromCache(kSaveMePopup) != nullptr;
}

engine::Routine DieNew::DelayGameOverScreen() {
    co_await engine::nextFrame();
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->GameOverTriggered();
    } else {
        // Without a screen controller there is no game over screen, so the run is recorded
        // directly.
        UIScreenControllerNew::RecordRun();
    }
    co_await engine::nextFrame();
    if (GameNew* game = GameNew::Instance()) {
        game->StartTopMenu();
    }
}
