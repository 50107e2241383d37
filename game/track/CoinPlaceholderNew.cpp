/*
 * Borrows one pooled coin while active, placed at its own position, and gives it back on
 * deactivation.
 */
#include "game/track/CoinPlaceholderNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/TrackObjectNew.h"

ENGINE_REGISTER_COMPONENT(CoinPlaceholderNew);

void CoinPlaceholderNew::OnActivate() {
    if (coin) {
        return; // laid twice without a recycling: keep the coin it holds
    }
    auto* c = CoinPoolNew::Instance().GetCoin();
    if (!c) {
        return;
    }
    coin = c;
    auto& object = c->gameObject();
    object.setParent(&gameObject());
    object.transform().setPosition(transform().position());
    object.transform().setLocalScale({1, 1, 1});
    c->Activate();
}

void CoinPlaceholderNew::OnDeactivate() {
    if (auto* c = coin.get()) {
        c->Deactivate();
        CoinPoolNew::Instance().Put(*c);
    }
    // Must be emptied even if the coin was destroyed meanwhile; a held coin makes the next
    // OnActivate return early.
    coin.reset();
}
