#include "game/track/CoinNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/fx/GlowNew.h"
#include "game/fx/InitAssetsNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunProfileSeam.h"
#include "game/track/HelmetNew.h"
#include "game/track/TrackSeams.h"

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

void CoinNew::NotifyPickup(PickupParticlesNew*) {
    if (!canPickup) {
        return;
    }
    TrackSeams::addStat("coins", RunProfileSeam::Instance().HasDoubleCoins() ? 2 : 1);
    GameNew* game = GameNew::Instance();
    if (HelmetNew::Instance().IsActive) {
        TrackSeams::addStat("coinsWithHelmet", 1);
    }
    if (TrackSeams::characterAboveGround()) {
        TrackSeams::addStat("coinsInAir", 1);
    }
    if (game && game->IsInFlypackMode()) {
        TrackSeams::addStat("coinsWithFlypack", 1);
    }
    if (game && game->IsInSpringJumpMode()) {
        TrackSeams::addStat("coinsWithSpringJump", 1);
    }
    switch (TrackSeams::characterLane()) {
    case 0:
        TrackSeams::addStat("coinsCollectedOnLeftTrack", 1);
        break;
    case 1:
        TrackSeams::addStat("coinsCollectedOnCenterTrack", 1);
        break;
    case 2:
        TrackSeams::addStat("coinsCollectedOnRightTrack", 1);
        break;
    default:
        break;
    }
    TrackSeams::pickedUpCoin(*this);
    SetVisible(false);
    canPickup = false;
}
