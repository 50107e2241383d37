/*
 * Sends the run on to another city. The order number is copied from the piece above at start and
 * handed to the track controller on pickup.
 */
#include "game/track/TransltionPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/run/GameNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackPieceNew.h"

ENGINE_REGISTER_COMPONENT(TransltionPickupNew);

void TransltionPickupNew::start() {
    // The piece that carries the portal knows which city comes next.
    for (engine::GameObject* object = &gameObject(); object; object = object->parent()) {
        if (auto* piece = object->getComponent<TrackPieceNew>()) {
            nextTrackOrder = piece->nextCityOrder;
            return;
        }
    }
    engine::Log::error("Transltion is not under TrackPieceNew!");
}

void TransltionPickupNew::NotifyPickup(PickupParticlesNew* particles) {
    if (!canPickup) {
        return;
    }
    // Stored before the game is told, so whatever PickupTransition sets off can already read it.
    TrackControllerNew::Instance().nextTrackOrder = nextTrackOrder;
    if (GameNew* game = GameNew::Instance()) {
        game->PickupTransition();
    }
    IPickupNew::NotifyPickup(particles);
}
