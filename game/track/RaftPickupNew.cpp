/*
 * Adds the shared raft to the run's attachments and then makes the pickup untouchable itself,
 * without calling the base handling.
 */
#include "game/track/RaftPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/run/GameNew.h"
#include "game/track/RaftNew.h"

ENGINE_REGISTER_COMPONENT(RaftPickupNew);

void RaftPickupNew::NotifyPickup(PickupParticlesNew*) {
    if (!canPickup) {
        return;
    }
    if (GameNew* game = GameNew::Instance()) {
        game->Attachment().Add(RaftNew::Instance());
    }
    SetColliderEnabled(false);
    // Cleared even when there was no run to join, so the raft is spent either way.
    canPickup = false;
}
