/*
 * Keeps a coin's resting look and books its collection into the run's statistics. The rest
 * positions of pivot and glow are remembered on awake and restored at each activation, so a coin
 * reused from the pool starts clean of earlier movement. NotifyPickup counts, plays the effect and
 * hides the coin, with canPickup as the guard against counting it twice.
 */
#include "game/track/CoinNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/GlowNew.h"
#include "game/fx/InitAssetsNew.h"
#include "game/fx/PickupParticlesNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/HelmetNew.h"

ENGINE_REGISTER_COMPONENT(CoinNew);

void CoinNew::awake() {
    pivot = gameObject().child(0);
    if (auto* p = pivot.get()) {
        initialPivotPosition = p->transform().localPosition();
    }
    IPickupNew::awake();
    if (auto* g = glow.get()) {
        initialGlowPosition = g->gameObject().transform().localPosition();
    }
}

// Only renderers that exist are handed over; without a theme the coin keeps the materials it has.
void CoinNew::start() {
    std::vector<engine::Renderer*> renderers;
    if (auto* look = dynamic_cast<engine::Renderer*>(meshRenderer.get())) {
        renderers.push_back(look);
    }
    if (auto* g = glow.get(); g && g->meshRenderer) {
        renderers.push_back(g->meshRenderer.get());
    }
    if (auto* theme = InitAssetsNew::Instance()) {
        theme->NotifyInitMaterials(renderers);
    }
}

void CoinNew::OnActivate() {
    IPickupNew::OnActivate();
    if (auto* p = pivot.get()) {
        p->transform().setLocalPosition(initialPivotPosition);
    }
    if (auto* g = glow.get()) {
        g->gameObject().transform().setLocalPosition(initialGlowPosition);
    }
}

// The counters overlap, and doubling touches the coin total alone: with double coins, one coin
// taken in the air on track 0 adds 2 to coins, 1 to coinsInAir and 1 to coinsCollectedOnLeftTrack.
// The particles argument is unused; the shared effects instance is asked instead.
void CoinNew::NotifyPickup(PickupParticlesNew*) {
    if (!canPickup) {
        return;
    }
    using Stats = GameStatsNewBase;
    AddToRun(&Stats::coins, &Stats::coins, PlayerInfoNew::Instance().hasDoubleCoins() ? 2 : 1);
    GameNew* game = GameNew::Instance();
    if (HelmetNew::Instance().IsActive) {
        AddToRun(&Stats::coinsWithHelmet, &Stats::coinsWithHelmet, 1);
    }
    const CharacterNew* runner = CharacterNew::Instance();
    if (runner && runner->IsAboveGround()) {
        AddToRun(&Stats::coinsInAir, &Stats::coinsInAir, 1);
    }
    if (game && game->IsInFlypackMode()) {
        AddToRun(&Stats::coinsWithFlypack, &Stats::coinsWithFlypack, 1);
    }
    if (game && game->IsInSpringJumpMode()) {
        AddToRun(&Stats::coinsWithSpringJump, &Stats::coinsWithSpringJump, 1);
    }
    // Without a runner the coin counts for the centre track; an index outside 0 to 2 counts for no
    // track.
    switch (runner ? runner->trackIndex : 1) {
    case 0:
        AddToRun(&Stats::coinsCollectedOnLeftTrack, &Stats::coinsCollectedOnLeftTrack, 1);
        break;
    case 1:
        AddToRun(&Stats::coinsCollectedOnCenterTrack, &Stats::coinsCollectedOnCenterTrack, 1);
        break;
    case 2:
        AddToRun(&Stats::coinsCollectedOnRightTrack, &Stats::coinsCollectedOnRightTrack, 1);
        break;
    default:
        break;
    }
    if (auto* effects = PickupParticlesNew::Instance()) {
        effects->PickedupCoin(*this);
    }
    SetVisible(false);
    canPickup = false;
}
