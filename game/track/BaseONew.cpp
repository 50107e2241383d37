#include "game/track/BaseONew.h"

#include "engine/core/GameObject.h"
#include "game/track/TrackObjectNew.h"

TrackObjectNew& BaseONew::TrackObject() {
    auto* hook = getComponent<TrackObjectNew>();
    // A behaviour without its hook would never hear of its piece; give it one.
    return hook ? *hook : gameObject().addComponent<TrackObjectNew>();
}

void BaseONew::Hook() {
    auto& hook = TrackObject();
    hook.OnActivate.subscribe([this] { OnActivate(); });
    hook.OnDeactivate.subscribe([this] { OnDeactivate(); });
}
