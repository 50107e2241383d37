/*
 * Hands the choice to the shared manager, so that spacing holds from one spawn point to the next.
 */
#include "game/track/SpawnUpgradeNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/track/SpawnUpgradeManagerNew.h"

ENGINE_REGISTER_COMPONENT(SpawnUpgradeNew);

void SpawnUpgradeNew::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
    SpawnUpgradeManagerNew::Instance().PerformSelection(*this, objects);
}
