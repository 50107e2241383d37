/*
 * Runs one hoverboard ride as a coroutine, from spending a board to its expiry or crash. Begain
 * calls Prepare, waits frame by frame while StillRunning holds, then calls End and picks the
 * ending by stop_. DONT_STOP means the time ran out, STOP means a hit, which leads into Crash.
 * Sounds, tasks and events go out along the way for listeners such as the in-run button. The coin
 * zone is shared with CoinMagnetNew, so abilities are taken and given back with regard to whether
 * that power-up is active.
 */
#include "game/track/HelmetNew.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/HelmetsNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/PowerupPickupNew.h"
#include "game/track/PowerupTallyNew.h"
#include "game/track/TrackControllerNew.h"

#include <memory>

namespace {
std::unique_ptr<HelmetNew>& slot() {
    static std::unique_ptr<HelmetNew> instance;
    return instance;
}

// The object the board hangs from: the model's helmet bone, else the model itself.
engine::GameObject* helmetRoot() {
    CharacterNew* c = CharacterNew::Instance();
    if (!c || !c->characterModel) {
        return nullptr;
    }
    engine::GameObject* bone = c->characterModel->findChild("BoneHelmet");
    return bone ? bone : c->characterModel.get();
}

bool lastHitWasWater() {
    GameNew* game = GameNew::Instance();
    return game && game->HitType() == GameNew::kFallIntoWater;
}
} // namespace

HelmetNew& HelmetNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<HelmetNew>();
    }
    return *slot();
}

void HelmetNew::ResetInstance() {
    slot().reset();
}

void HelmetNew::ShowRoot(bool shown) {
    engine::GameObject* root = helmetRoot();
    CharacterNew* c = CharacterNew::Instance();
    // The model itself stands in for a missing bone and is never hidden with the board.
    if (root && c && root != c->characterModel.get()) {
        root->setActive(shown);
    }
    if (auto* board = helm.get()) {
        board->setActive(shown);
    }
}

// Just hides the board: IsActive, the abilities and the timer are not touched here.
void HelmetNew::Pause() {
    paused_ = true;
    ShowRoot(false);
}

void HelmetNew::Resume() {
    paused_ = false;
    ShowRoot(true);
}

void HelmetNew::Reset() {
    EnableCharacterColliders();
    ShowRoot(true);
    engine::Time::setTimeScale(1);
}

// Looks at the run and the stock only; isAllowed and isInCooldown are left to Begain.
bool HelmetNew::CanStartRide() const {
    GameNew* game = GameNew::Instance();
    return game && !game->Attachment().IsActive(this) &&
           PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::helmet) > 0;
}

void HelmetNew::Prepare() {
    PlayerInfoNew::Instance().UseUpgrade(PropTypeNew::helmet);
    TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::HelmetNew, 1, -1);
    RegisterTimer(PropTypeNew::helmet);
    PowerupTallyNew::Count("hoverboard");
    useMutiplier = false;
    useMagnet = false;
    paused_ = false;
    StopStumble();
    IsActive = true;
    ShowRoot(true);
    // HardReset leaves the board in place, and helm holds one reference, so an old board must go
    // before the new one overwrites it.
    DestroyBoard();
    if (engine::GameObject* root = helmetRoot(); root && engine::Engine::hasCurrent()) {
        helm = engine::Engine::current().instantiate(boardTemplate, root);
        if (auto* board = helm.get()) {
            board->transform().setLocalPosition({0, 0, 0});
        }
    }
    // The argument is null when there was no character model or no engine to make a board with.
    OnSwitchToHelmet.raise(helm.get());
    OnStartHelmet.raise();
    PowerupPickupNew::PickedupPowerUp();
    SetupAbility();
    // Set last, so a STOP left from the previous ride, or set by a listener above, does not carry
    // over into this one.
    stop_ = StopFlagNew::DONT_STOP;
}

void HelmetNew::SetupAbility() {
    auto row = HelmetsBase::helmData.find(PlayerInfoNew::Instance().currentHelmet());
    // A board missing from the table rides without abilities rather than reading a row
    // that is not there.
    if (row == HelmetsBase::helmData.end()) {
        return;
    }
    if (row->second.useMagent) {
        useMagnet = true;
        // The zone has one handler at a time. If the magnet power-up already owns it, that handler
        // stays, and useMagnet still records that this ride has the ability for DropAbilities.
        if (!CoinMagnetNew::Instance().IsActive) {
            AudioPlayerNew::instance().PlaySound("bmx_magnet_on", true);
            CoinMagnetNew::OwnZone([this](engine::Collider& other) { CoinTriggerHit(other); });
        }
    }
    if (row->second.useMutiplier) {
        useMutiplier = true;
        GameStatsNew::Instance().scoreBooster10Activated(true);
    }
}

void HelmetNew::CoinTriggerHit(engine::Collider& other) {
    CoinMagnetNew::PullIfInBand(other, pullSpeed, true);
}

// Each flag is cleared as its ability is dropped, so a second call does nothing.
void HelmetNew::DropAbilities() {
    if (useMagnet) {
        useMagnet = false;
        if (!CoinMagnetNew::Instance().IsActive) {
            CoinMagnetNew::ReleaseZone();
        } else {
            // The magnet power-up keeps the zone, with its own handler.
            CoinMagnetNew::OwnZone(
                [](engine::Collider& other) { CoinMagnetNew::Instance().CoinTriggerHit(other); });
        }
    }
    if (useMutiplier) {
        useMutiplier = false;
        GameStatsNew::Instance().scoreBooster10Activated(false);
    }
}

void HelmetNew::End() {
    IsActive = false;
    isInCooldown = true;
    DropAbilities();
    OnEndHelmet.raise();
}

// The reference is cleared even without an engine, so no stale board is left; with no board this
// does nothing.
void HelmetNew::DestroyBoard() {
    if (auto* board = helm.get(); board && engine::Engine::hasCurrent()) {
        engine::Engine::current().destroy(*board);
    }
    helm.reset();
}

// Raises exactly one event. A crash passes onlyJump because Crash throws the runner upwards even
// from the ground; an expired ride lets the runner's state decide.
void HelmetNew::RaiseJumpOrRun(bool onlyJump) {
    CharacterNew* c = CharacterNew::Instance();
    const bool inAir = c && (c->IsFalling() || c->IsJumping());
    if (onlyJump || inAir) {
        if (lastHitWasWater()) {
            OnJumpFromWater.raise();
        } else {
            OnJump.raise();
        }
        return;
    }
    OnRun.raise();
}

void HelmetNew::DontStopUntil() {
    TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::HelmetExpire, 1, -1);
    AudioPlayerNew::instance().PlaySound("mirva_Qx_powerDown", true);
    RaiseJumpOrRun(false);
    DestroyBoard();
}

void HelmetNew::IfExplose() {
    AudioPlayerNew::instance().PlaySound("mirva_Qx_H_crash", true);
    RaiseJumpOrRun(true);
    DestroyBoard();
}

engine::Routine HelmetNew::Begain() {
    if (!isAllowed || isInCooldown) {
        co_return;
    }
    Prepare();
    while (StillRunning()) {
        co_await engine::nextFrame();
    }
    // Comes before the choice of ending, so both endings start with the abilities dropped and the
    // cool-down set.
    End();
    if (stop_ == StopFlagNew::DONT_STOP) {
        DontStopUntil();
    }
    // This path returns without raising OnHardReset, unlike an expired ride.
    if (stop_ == StopFlagNew::STOP) {
        co_await Crash();
        co_return;
    }
    paused_ = false;
    IsActive = false;
    isAllowed = true;
    OnHardReset.raise();
}

engine::Routine HelmetNew::Crash() {
    IfExplose();
    for (float wait = WaitForParticlesDelay; wait > 0; wait -= engine::Time::deltaTime()) {
        co_await engine::nextFrame();
    }
    GameNew* game = GameNew::Instance();
    CharacterNew* c = CharacterNew::Instance();
    const float normalized = game ? game->NormalizedGameSpeed() : 1.0f;
    if (TrackControllerNew* track = TrackControllerNew::Existing(); track && c) {
        // The cleared stretch scales with speed: at a normalized speed of 0.5 it is 125 units
        // instead of 250.
        track->LayEmptyPieces(c->z, RemoveObstaclesDistance * normalized);
    }
    // A runner already jumping keeps the current jump; otherwise the falling state is cleared so
    // that the two states do not overlap.
    if (c && !c->IsJumping()) {
        c->inAirJump = false;
        c->SetIsJumping(true);
        c->SetIsFalling(false);
        c->verticalSpeed = c->CalculateJumpVerticalSpeed(10);
    }
    // Counted in distance, not time. At a normalized speed of 0.5 this is 45 units, which a
    // currentLevelSpeed of 90 covers in half a second.
    float remaining = slowMotionDistance * normalized;
    while (remaining > 0 && game) {
        // A run standing still would never cover the distance; the crash effect then ends.
        if (!(game->currentLevelSpeed > 0)) {
            break;
        }
        remaining -= game->currentLevelSpeed * engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
}

// Unlike End, this clears the cool-down instead of starting it and does not raise OnEndHelmet.
// Listeners of OnHardReset run before the flags below it change, so they must not rely on IsActive
// or isInCooldown.
void HelmetNew::HardReset() {
    if (useMagnet) {
        useMagnet = false;
        CoinMagnetNew::ReleaseZone();
    }
    if (useMutiplier) {
        useMutiplier = false;
        GameStatsNew::Instance().scoreBooster10Activated(false);
    }
    OnHardReset.raise();
    paused_ = false;
    IsActive = false;
    isInCooldown = false;
    isAllowed = true;
}
