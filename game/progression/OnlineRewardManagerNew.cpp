/*
 * Gives access to one scene manager and counts reached zones. The slot is filled by the first
 * awake or by a scene search on demand, and emptied only by the manager that holds it, so
 * destroying a duplicate changes nothing.
 */
#include "game/progression/OnlineRewardManagerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

ENGINE_REGISTER_COMPONENT(OnlineRewardManagerNew);

namespace {
engine::Ref<OnlineRewardManagerNew>& slot() {
    static engine::Ref<OnlineRewardManagerNew> instance;
    return instance;
}
} // namespace

void OnlineRewardManagerNew::awake() {
    if (!slot()) {
        slot() = engine::Ref<OnlineRewardManagerNew>(this);
    }
}

void OnlineRewardManagerNew::onDestroy() {
    if (slot().get() == this) {
        slot() = nullptr;
    }
}

OnlineRewardManagerNew* OnlineRewardManagerNew::Instance() {
    if (!slot() && engine::Engine::hasCurrent()) {
        slot() = engine::Ref<OnlineRewardManagerNew>(
            engine::Engine::current().findObjectOfType<OnlineRewardManagerNew>(true));
    }
    return slot().get();
}

int OnlineRewardManagerNew::ReachedZones(int onlineSeconds) const {
    int reached = 0;
    for (const auto& zone : zones) {
        // Deadlines 300, 600 and 900 at 700 seconds give 2.
        reached += onlineSeconds >= zone.deadline ? 1 : 0;
    }
    return reached;
}
