#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/track/RandomizerNew.h"

// Takes one of its targets, uniformly; its own children take no part.
class RandomizerTargetNew : public RandomizerNew {
    ENGINE_COMPONENT(RandomizerTargetNew)
    std::vector<engine::Ref<engine::GameObject>> Targets;
    void fields(engine::FieldVisitor& v) override { v("Targets", Targets); }
    void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
};
