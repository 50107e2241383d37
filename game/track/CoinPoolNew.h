#pragma once

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"

#include <glm/glm.hpp>
#include <vector>

class TrackObjectNew;
class PickupRotateNew;

// The one pool every coin layout and trail takes its coins from. It grows by one coin
// per request only when empty and trims its free coins every few seconds.
class CoinPoolNew : public engine::Component {
    ENGINE_COMPONENT(CoinPoolNew)

    glm::vec3 spawnSpacing{-20, 0, 0};
    engine::TemplateRef coinPrefab{"prefabs/gamingObj/mirva_coin"};
    glm::vec3 spawnPoint{0, -1000, 0};
    int numDeletedPerCleanup = 4;
    int numberOfActiveCoins_high = 0;
    float cleanupIntervalInSeconds = 5;
    int numberOfActiveCoins = 0;
    std::vector<engine::Ref<TrackObjectNew>> coins;
    std::vector<engine::Ref<PickupRotateNew>> activeRotatePickups;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    static CoinPoolNew& Instance();
    static bool HasInstance();

    TrackObjectNew* GetCoin();
    void Put(TrackObjectNew& coin);
    void Put(std::vector<engine::Ref<TrackObjectNew>>& list);
    void AddActiveRotatePickups(PickupRotateNew& pickup);
    void RemoveActiveRotatePickups(PickupRotateNew& pickup);
    // One trim of the free coins, as the clean-up routine does it.
    void Trim();
    int FreeCoins() const { return static_cast<int>(coins.size()); }

private:
    engine::Routine cleanup();
    TrackObjectNew* makeCoin();
    bool collected_ = false;
};
