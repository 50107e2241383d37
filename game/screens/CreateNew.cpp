/*
 * Draws a random wait in OnStart, counts it down by frame time in OnUpdate, then makes the model
 * and moves the walker on. OnImility makes the model without waiting.
 */
#include "game/screens/CreateNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/screens/PointsManagerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CreateNew);

namespace {
void createModel(PointsManagerNew& walker) {
    walker.InitializedModel(glm::vec3(0), glm::vec3(0, 180, 0));
}
} // namespace

void CreateNew::fields(engine::FieldVisitor& v) {
    PointNew::fields(v);
    v("minInterval", minInterval);
    v("maxInterval", maxInterval);
}

void CreateNew::OnStart(PointsManagerNew& /*walker*/) {
    // The bounds are sorted first, so 5 and 2 draw from the same range as 2 and 5.
    time = engine::Random::range(std::min(minInterval, maxInterval), std::max(minInterval, maxInterval));
}

bool CreateNew::OnUpdate(PointsManagerNew& walker) {
    time -= engine::Time::deltaTime();
    if (time <= 0) {
        createModel(walker);
        walker.GoToNextPoint();
    }
    return false;
}

void CreateNew::OnImility(PointsManagerNew& walker) {
    createModel(walker);
}
