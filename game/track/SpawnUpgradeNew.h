#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/track/RandomizerNew.h"

// A power-up spawn point: one pickup object per kind below it, of which the spawn
// chooser shows at most one.
class SpawnUpgradeNew : public RandomizerNew {
    ENGINE_COMPONENT(SpawnUpgradeNew)
    engine::Ref<engine::GameObject> doubleScoreMultiplier;
    engine::Ref<engine::GameObject> gem;
    engine::Ref<engine::GameObject> flypackPickup;
    engine::Ref<engine::GameObject> magnetBooster;
    engine::Ref<engine::GameObject> superShoes;

    void fields(engine::FieldVisitor& v) override {
        v("doubleScoreMultiplier", doubleScoreMultiplier);
        v("gem", gem);
        v("flypackPickup", flypackPickup);
        v("magnetBooster", magnetBooster);
        v("superShoes", superShoes);
    }
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
};
