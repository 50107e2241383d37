#pragma once

#include "engine/core/Random.h"
#include "game/core/PropTypeNew.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
class SpawnUpgradeNew;

// Decides whether a power-up spawn point shows a pickup and which: a first pickup no
// earlier than 250 metres, then at most one per 300 metres, a minimum distance per
// kind, weights from the upgrade table. It draws from its own generator so that
// nothing else in the game disturbs its sequence.
class SpawnUpgradeManagerNew {
public:
    struct PickupType {
        std::function<engine::GameObject*(SpawnUpgradeNew&)> ExtractObject;
        int spawnProbability = 0;
        float spawnDistanceMin = 0;
        float spawnZ = 0;
        int propType = 0;
    };

    struct UpgradeRow {
        int spawnProbability = 0;
        int minimumMeters = 0;
    };
    // The upgrade table's row of a power-up kind, by its PropTypeNew number: the table
    // the start-up loaded, else (tools, tests) the resource itself.
    static UpgradeRow UpgradeRowOf(int propType);

    // The upgrade-table kinds of the five pickups.
    static constexpr int kDoubleMultiplier = static_cast<int>(PropTypeNew::doubleMultiplier);
    static constexpr int kFlypack = static_cast<int>(PropTypeNew::flypack);
    static constexpr int kSupershoes = static_cast<int>(PropTypeNew::supershoes);
    static constexpr int kCoinmagnet = static_cast<int>(PropTypeNew::coinmagnet);
    static constexpr int kGem = static_cast<int>(PropTypeNew::gem);

    static SpawnUpgradeManagerNew& Instance();
    static void ResetInstance();

    SpawnUpgradeManagerNew();
    explicit SpawnUpgradeManagerNew(int seed);

    void Restart();
    void PerformSelection(SpawnUpgradeNew& spawn, std::vector<engine::GameObject*>& objectsToVisit);
    // As PerformSelection, for a spawn point at z; returns the chosen kind's index or -1.
    int Choose(float z);
    void CheckFlypackSpawnRate();
    bool CanSpawnPickup(float z) const { return spawnZ < z; }
    void SetNextSpawnPositionZ(float z) { spawnZ = z + spawnSpacing; }
    void Reseed(int seed) { randomGen = engine::SeededRandom(seed); }

    PickupType doubleScoreMultiplier;
    PickupType flypackPickup;
    PickupType superShoes;
    PickupType magnetBooster;
    PickupType gem;
    std::vector<PickupType*> pickups;
    engine::SeededRandom randomGen;
    float spawnSpacing = 0;
    float spawnZ = 0;
    int flypackSpawnProbability = 0;

private:
    void setUp();
    std::vector<int> candidates_;
    std::vector<int> sums_;
};
