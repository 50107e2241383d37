/*
 * Looks up the spawn figures of a power-up kind and puts track hooks back to their stand-alone
 * defaults. A lookup tries the table in memory first, then the JSON resource, and gives a row of
 * zeros when neither can answer.
 */
#include "game/track/TrackSeams.h"

#include "engine/io/Resources.h"
#include "game/core/PropTypeNew.h"
#include "game/progression/UpgradesNew.h"

namespace {
// Keys of the JSON table; the table in memory is searched by number instead.
const char* propName(int propType) {
    switch (propType) {
    case 6:
        return "flypack";
    case 7:
        return "supershoes";
    case 8:
        return "coinmagnet";
    case 10:
        return "doubleMultiplier";
    case 17:
        return "gem";
    default:
        return "";
    }
}
} // namespace

TrackSeams::UpgradeRow TrackSeams::upgradeRow(int propType) {
    UpgradeRow row;
    // The table the start-up loaded; before it (tools, tests) the resource itself.
    auto loaded = UpgradesNew::upgrades.find(static_cast<PropTypeNew>(propType));
    // A hit here returns without reading the resource.
    if (loaded != UpgradesNew::upgrades.end()) {
        row.spawnProbability = loaded->second.spawnProbability;
        row.minimumMeters = loaded->second.minimumMeters;
        return row;
    }
    auto table = engine::Resources::loadJson("Json/Upgrades");
    if (!table || !table->is_object()) {
        return row;
    }
    auto it = table->find(propName(propType));
    if (it == table->end() || !it->is_object()) {
        return row;
    }
    // A key absent from the entry leaves its figure at 0.
    row.spawnProbability = it->value("spawnProbability", 0);
    row.minimumMeters = it->value("minimumMeters", 0);
    return row;
}

void TrackSeams::reset() {
    characterZ = [] { return 0.0f; };
    characterY = [] { return 0.0f; };
    setCharacterPosition = [](const glm::vec3&) {};
    characterLane = [] { return 1; };
    characterAboveGround = [] { return false; };
    characterGrounded = [] { return true; };
    // A new name starts from 0, so adding 3 and then 4 leaves 7.
    addStat = [](const char* name, int amount) { stats[name] += amount; };
    addScoreForPickup = [](int) {};
    stats.clear();
    pickedUpCoin = [](const IPickupNew&) {};
    pickedUpPowerUp = [] {};
    onMapChange = [](MapType) {};
}
