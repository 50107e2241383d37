/*
 * Chooses which pickup kind, if any, a spawn point shows as the track advances along z.
 * Construction fills the kind records from their upgrade rows, then Restart sets the distance
 * gates. PerformSelection asks Choose for an index, queues that kind's object and hides the
 * others. Two gates work together: the manager's spawnZ spaces the choices out, and each kind's
 * own spawnZ keeps its repeats apart.
 */
#include "game/track/SpawnUpgradeManagerNew.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "game/progression/UpgradesNew.h"
#include "game/run/GameNew.h"
#include "game/track/SpawnUpgradeNew.h"
#include "game/track/TrackControllerNew.h"

#include <limits>

namespace {
std::unique_ptr<SpawnUpgradeManagerNew>& instanceSlot() {
    static std::unique_ptr<SpawnUpgradeManagerNew> instance;
    return instance;
}

// The run controller's meter length; 8 units before a run controller exists.
float DistancePerMeter() {
    GameNew* game = GameNew::Instance();
    return game && game->distancePerMeter > 0 ? game->distancePerMeter : 8.0f;
}

// The mask keeps the low 31 bits, so the seed is non-negative and fits an int.
int clockSeed() {
    return static_cast<int>((engine::Clock::utcNowMicros() / 1000) & 0x7fffffff);
}
} // namespace

SpawnUpgradeManagerNew& SpawnUpgradeManagerNew::Instance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<SpawnUpgradeManagerNew>();
    }
    return *slot;
}

// Ends the life of references handed out by Instance; the next call there builds a new manager
// with a new seed and freshly read rows.
void SpawnUpgradeManagerNew::ResetInstance() {
    instanceSlot().reset();
}

SpawnUpgradeManagerNew::SpawnUpgradeManagerNew() : SpawnUpgradeManagerNew(clockSeed()) {}

SpawnUpgradeManagerNew::SpawnUpgradeManagerNew(int seed) : randomGen(seed) {
    // Must come before Restart, which walks the pickups list filled here.
    setUp();
    Restart();
}

void SpawnUpgradeManagerNew::setUp() {
    float perMeter = DistancePerMeter();
    struct Kind {
        PickupType* type;
        int prop;
        engine::Ref<engine::GameObject> SpawnUpgradeNew::*field;
    };
    // The order of this table fixes the index that Choose returns and PerformSelection compares
    // against.
    const Kind kinds[] = {
        {&doubleScoreMultiplier, kDoubleMultiplier, &SpawnUpgradeNew::doubleScoreMultiplier},
        {&flypackPickup, kFlypack, &SpawnUpgradeNew::flypackPickup},
        {&superShoes, kSupershoes, &SpawnUpgradeNew::superShoes},
        {&magnetBooster, kCoinmagnet, &SpawnUpgradeNew::magnetBooster},
        {&gem, kGem, &SpawnUpgradeNew::gem},
    };
    for (const auto& k : kinds) {
        auto row = UpgradeRowOf(k.prop);
        k.type->propType = k.prop;
        // At 8 units per metre, a minimum of 100 metres becomes 800 units. Restart does not
        // recompute this.
        k.type->spawnDistanceMin = perMeter * static_cast<float>(row.minimumMeters);
        k.type->spawnProbability = row.spawnProbability;
        auto field = k.field;
        k.type->ExtractObject = [field](SpawnUpgradeNew& spawn) { return (spawn.*field).get(); };
        // Points at a member of this same object, so a copied manager's list would still aim at
        // the old one's records.
        pickups.push_back(k.type);
    }
    // Kept apart because CheckFlypackSpawnRate overwrites the live weight with 0 while flypacks
    // are not allowed.
    flypackSpawnProbability = flypackPickup.spawnProbability;
    candidates_.reserve(pickups.size());
    sums_.reserve(pickups.size());
}

void SpawnUpgradeManagerNew::Restart() {
    float perMeter = DistancePerMeter();
    // At 8 units per metre the spacing is 2400 and the first gate lies at 2000.
    spawnSpacing = 300 * perMeter;
    spawnZ = 250 * perMeter;
    for (auto* p : pickups) {
        // The lowest float leaves each kind's own gate open for the first choice.
        p->spawnZ = std::numeric_limits<float>::lowest();
    }
}

void SpawnUpgradeManagerNew::CheckFlypackSpawnRate() {
    flypackPickup.spawnProbability =
        TrackControllerNew::Instance().AllowFlypack() ? flypackSpawnProbability : 0;
}

int SpawnUpgradeManagerNew::Choose(float z) {
    CheckFlypackSpawnRate();
    candidates_.clear();
    sums_.clear();
    // The negated test also refuses a NaN z, as well as a z equal to the gate.
    if (!(z > spawnZ)) {
        return -1;
    }
    long long total = 0;
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        if (pickups[i]->spawnZ < z) {
            candidates_.push_back(static_cast<int>(i));
            // A negative weight counts as 0. Such a kind stays a candidate but adds nothing to the
            // running total.
            total += std::max(0, pickups[i]->spawnProbability);
            sums_.push_back(static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
        }
    }
    if (candidates_.empty()) {
        return -1;
    }
    int chosen = -1;
    if (total > 0) {
        // The cap leaves room for the + 1 below without overflowing int.
        int capped = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max() - 1));
        int r = randomGen.next(1, capped + 1);
        for (std::size_t k = 0; k < candidates_.size(); ++k) {
            // The first running sum that reaches r wins. Weights 10, 0 and 30 give sums 10, 10 and
            // 40, so r = 10 takes the first kind and r = 11 the third. A zero weight cannot win,
            // since its sum equals the one before it, or is 0 while r starts at 1.
            if (sums_[k] >= r) {
                chosen = candidates_[k];
                break;
            }
        }
    }
    if (chosen >= 0) {
        auto* kind = pickups[static_cast<std::size_t>(chosen)];
        kind->spawnZ = z + kind->spawnDistanceMin;
        if (kind == &flypackPickup) {
            TrackControllerNew::Instance().LastFlypackSpawnZ(z);
        }
    }
    // Moves on even if the weights added up to 0 and nothing was chosen, so a blank result uses up
    // the interval too. The early returns above leave the gate where it was.
    spawnZ = z + spawnSpacing;
    return chosen;
}

void SpawnUpgradeManagerNew::PerformSelection(SpawnUpgradeNew& spawn,
                                              std::vector<engine::GameObject*>& objectsToVisit) {
    int chosen = Choose(spawn.transform().position().z);
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        auto* object = pickups[i]->ExtractObject(spawn);
        if (!object) {
            continue;
        }
        if (static_cast<int>(i) == chosen) {
            objectsToVisit.push_back(object);
        } else {
            object->setActive(false);
        }
    }
}

namespace {
// The upgrade table names the five spawnable kinds.
const char* propName(int propType) {
    // These numbers have to stay in step with PropTypeNew, whose values arrive here as ints.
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

// A kind without a usable row comes back with weight 0 and distance 0, so the weighted draw cannot
// land on it.
SpawnUpgradeManagerNew::UpgradeRow SpawnUpgradeManagerNew::UpgradeRowOf(int propType) {
    UpgradeRow row;
    auto loaded = UpgradesNew::upgrades.find(static_cast<PropTypeNew>(propType));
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
    row.spawnProbability = it->value("spawnProbability", 0);
    row.minimumMeters = it->value("minimumMeters", 0);
    return row;
}
