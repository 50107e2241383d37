/*
 * Ties a coin holder to the activation events of the TrackObjectNew on the same object, adding one
 * if needed. During a run it starts disabled and each activation enables it and resets its place;
 * outside a run nothing is hooked up.
 */
#include "game/track/MovingCoinNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/run/GameNew.h"
#include "game/track/TrackObjectNew.h"

ENGINE_REGISTER_COMPONENT(MovingCoinNew);

void MovingCoinNew::awake() {
    if (GameNew::Instance()) {
        if (gameObject().childCount() == 0) {
            engine::Log::warning("No coin child");
        }
        coin = gameObject().child(0);
        auto* hook = getComponent<TrackObjectNew>();
        if (!hook) {
            hook = &gameObject().addComponent<TrackObjectNew>();
        }
        hook->OnActivate.subscribe([this] { OnActivate(); });
        hook->OnDeactivate.subscribe([this] { OnDeactivate(); });
        setEnabled(false);
    }
    originePos = transform().localPosition();
}

void MovingCoinNew::OnActivate() {
    setEnabled(true);
    transform().setLocalPosition(originePos);
    if (auto* c = coin.get()) {
        // The coin goes back to the holder's own origin.
        c->transform().setLocalPosition({0, 0, 0});
    }
}
