/*
 * Carries the answer to the revive offer into the game. The static entry points look up the
 * scene's component and start a routine on it, so the work can span several frames. A revive shows
 * its effect, waits, clears the track, and then raises OnRevive before the game's own revive and
 * OnSwitchToRunning after it. The jump and the count-down follow one frame later.
 */
#include "game/run/ReviveNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/DieNew.h"
#include "game/run/GameNew.h"
#include "game/screens/IngameScreenNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(ReviveNew);

void ReviveBase::fields(engine::FieldVisitor& v) {
    v("WaitForParticlesDelay", WaitForParticlesDelay);
    v("RemoveObstaclesDistance", RemoveObstaclesDistance);
    v("reviveParticle", reviveParticle);
}

ReviveNew* ReviveNew::Instance() {
    return engine::Engine::hasCurrent() ? engine::Engine::current().findObjectOfType<ReviveNew>(true)
                                        : nullptr;
}

void ReviveNew::SendRevive() {
    if (ReviveNew* revive = Instance()) {
        revive->startRoutine(revive->ReviveNow());
    }
}

void ReviveNew::SendSkipRevive() {
    GameNew* game = GameNew::Instance();
    ReviveNew* revive = Instance();
    if (game && revive) {
        // The skip routine belongs to the game but runs on this component, so both must exist;
        // otherwise the death state is told directly.
        revive->startRoutine(game->SkipRevive());
    } else if (DieNew* die = DieNew::Instance()) {
        die->SkipRevive(true);
    }
}

engine::Routine ReviveNew::ReviveNow() {
    if (reviveParticle) {
        reviveParticle->gameObject().setActive(true);
        reviveParticle->play();
    }
    AudioPlayerNew::instance().PlaySound("mirva_deat combo", 0.5f, 0.5f, 1.5f);
    float t = WaitForParticlesDelay;
    // Counts down by frame time: at 60 frames a second the default 0.144 s takes 9 frames. A delay
    // of zero or less skips the wait.
    while (t > 0) {
        t -= engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    // Looked up only after the wait, since the game may have gone in the meantime.
    GameNew* game = GameNew::Instance();
    if (!game) {
        co_return;
    }
    if (TrackControllerNew* track = GameNew::Track()) {
        // The cleared stretch grows with speed: at a normalized speed of 1.5 the default 250
        // becomes 375.
        track->LayEmptyPieces(game->RunnerPosition().z,
                              RemoveObstaclesDistance * game->NormalizedGameSpeed());
    }
    OnRevive.raise();
    game->ReviveNew();
    OnSwitchToRunning.raise();
    co_await engine::nextFrame();
    // A frame has passed, so the game is looked up again instead of reusing the old pointer.
    if ((game = GameNew::Instance()) && game->Character()) {
        const bool water = game->HitType() == GameNew::kFallIntoWater;
        game->Character()->JumpFromRevive(water ? 0.0f : kReviveJumpHeight);
    }
    StartCountDown();
    if (reviveParticle) {
        reviveParticle->gameObject().setActive(false);
    }
}

void ReviveNew::StartCountDown() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    // Another screen may be on top by now, and then no count-down starts.
    if (!controller || controller->GetTopScreenName() != IngameScreenNew::kName) {
        return;
    }
    if (auto* ingame =
            dynamic_cast<IngameScreenNew*>(controller->GetScreenFromCache(IngameScreenNew::kName))) {
        ingame->CountDown();
    }
}
