/*
 * Installs callbacks on the shared CharacterNeighboursNew and on CharacterRenderingNew::powerups,
 * so that runner code can ask about the run without knowing who answers. Bind is the only public
 * entry; it sets the run, surface and mission links itself and leaves the rest to bindMenuStage
 * and bindRendering. Lambdas that need the game capture a Ref and test it on each call, falling
 * back to a default when it is empty. The others look up their singleton at the moment of the
 * call.
 */
#include "game/run/RunnerNeighbourLinksNew.h"

#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "game/screens/TopMenuAnimationsNew.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/RaftNew.h"

#include <memory>

void RunnerNeighbourLinksNew::Bind(GameNew& game) {
    auto& w = CharacterNeighboursNew::Current();
    engine::Ref<GameNew> g(game);
    w.isInGame = [g] { return g && g->IsInGame.Value(); };
    bindMenuStage(w);
    // These two links are addresses into the game passed in, not guarded lambdas, so they must not
    // be used once that game is destroyed.
    w.isInGameChanged = &game.IsInGame.OnChange;
    w.pauseChanged = &game.OnPauseChange;
    w.currentSpeed = [g] { return g ? g->currentSpeed : 0.0f; };
    // Without a game the speed is 0 but the normalized speed is 1, which leaves a value multiplied
    // by it unchanged.
    w.normalizedGameSpeed = [g] { return g ? g->NormalizedGameSpeed() : 1.0f; };
    w.isInFlypackMode = [g] { return g && g->IsInFlypackMode(); };
    w.isInSpringJumpMode = [g] { return g && g->IsInSpringJumpMode(); };
    w.isInBoundJumpMode = [g] { return g && g->IsInBoundJumpMode(); };
    w.isDead = [g] { return g && g->isDead; };
    w.startSpeedUp = [g] {
        if (g) {
            g->StartSpeedUp();
        }
    };
    // Reads the running state through the game on each call, so a state set after Bind is still
    // found.
    auto running = [g]() -> RunningNew* { return g ? g->running.get() : nullptr; };
    w.isRunPositionGround = [running] {
        RunningNew* r = running();
        // A missing running state counts as ground here and as not air below. On a train both
        // answers are false.
        return !r || r->currentRunPosition == RunningBase::RunPositions::ground;
    };
    w.isRunPositionAir = [running] {
        RunningNew* r = running();
        return r && r->currentRunPosition == RunningBase::RunPositions::air;
    };
    w.transitionFromHeight = [running] { return running() && running()->transitionFromHeight; };
    w.isStairing = [running] { return running() && running()->inStair; };
    w.getStairYAtZ = [running](float z) { return running() ? running()->GetStairYAtZ(z) : 0.0f; };
    w.isRunningOnTutorialTrack = [] { return GameNew::IsRunningOnTutorialTrack(); };
    w.playerDidThis = [](TaskTargetNew t, int magnitude, int ignore) {
        TasksManagerNew::Instance().PlayerDidThis(t, magnitude, ignore);
    };
    w.removeProgressForThis = [](TaskTargetNew t) { TasksManagerNew::Instance().RemoveProgressForThis(t); };
    w.onChangeIsCharacterOnGround = [](engine::Transform& t) {
        TasksManagerNew::Instance().OnChangeIsCharacterOnGround(t);
    };
    w.initializeRendering = [] {
        if (CharacterRenderingNew* rendering = CharacterRenderingNew::Instance()) {
            rendering->Initialize();
        }
    };
    w.countGuardFallWater = [] { ++GameStatsNew::Instance().guardFallWater; };
    w.countGuardHitScreen = [] { ++GameStatsNew::Instance().guardHitScreen; };
    bindRendering(game);
}

void RunnerNeighbourLinksNew::bindRendering(GameNew& game) {
    // The attachments answer for the hoverboard and the super shoes; the raft, the
    // spring jump and the coin magnet answer once their power-ups are in (subsystem 3).
    engine::Ref<GameNew> g(game);
    auto& queries = CharacterRenderingNew::powerups;
    queries.hoverboardActive = [g] {
        return g && g->attachment && g->attachment->IsActive(g->attachment->helmetAttachment);
    };
    queries.superShoesActive = [g] {
        return g && g->attachment && g->attachment->IsActive(g->attachment->superShoesAttachment);
    };
    queries.springJumpActive = [g] { return g && g->IsInSpringJumpMode(); };
    queries.raftActive = [] { return RaftNew::Instance().IsActive; };
    queries.coinMagnetActive = [] { return CoinMagnetNew::Instance().IsActive; };
    // Must follow the assignment to queries.superShoesActive, or the model would receive whatever
    // was there before.
    CharacterModelNew::superShoesActive = queries.superShoesActive;
}

void RunnerNeighbourLinksNew::bindMenuStage(CharacterNeighboursNew& w) {
    // One guard registers at a time: its chase starts when the stage's guard arrives, or at
    // once in a scene without a stage.
    auto handle = std::make_shared<engine::EventHandle>(0);
    // Both lambdas share one handle, which outlives this function through the shared_ptr. A handle
    // of 0 covers no stage as well as a stage that registered nothing; the action then runs inside
    // this call.
    w.addEnemyOnStopEvent = [handle](std::function<void()> action) {
        TopMenuAnimationsNew* stage = TopMenuAnimationsNew::Instance();
        *handle = stage ? stage->AddEnemyOnStopEvent(action) : 0;
        if (*handle == 0) {
            action();
        }
    };
    // The handle is zeroed even when the stage is gone, so a second removal does nothing.
    w.removeEnemyOnStopEvent = [handle] {
        if (TopMenuAnimationsNew* stage = TopMenuAnimationsNew::Instance(); stage && *handle != 0) {
            stage->RemoveEnemyOnStopEvent(*handle);
        }
        *handle = 0;
    };
}
