#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/track/TrackCheckPoint.h"
#include "game/track/TrackPieceDifficulty.h"
#include "game/track/TrackPieceTypeNew.h"

#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

class TrackObjectNew;

// One piece of track: a scene object of fixed length that belongs to one sub-scene of
// its city and is laid, recycled and laid again for as long as the game runs.
class TrackPieceNew : public engine::Component {
    ENGINE_COMPONENT(TrackPieceNew)

    // Objects lifted by DeactivateObstacles, with their local positions from before.
    std::vector<std::pair<engine::Ref<engine::GameObject>, glm::vec3>> hiddenObstacles;
    int nextCityOrder = -1;
    int subscene = 0;
    bool hasSorted = false;
    TrackPieceTypeNew trackPieceType = TrackPieceTypeNew::Normal;
    std::vector<engine::Ref<TrackObjectNew>> objects;
    float zSize = 40;
    std::vector<TrackCheckPoint> CheckPoints;
    int probability = 1;
    float zMaximum = 0;
    bool zMaximumActive = false;
    float zMinimum = 0;
    TrackPieceDifficulty Difficulty = TrackPieceDifficulty::Medium;

    // Objects on this layer are switched on last and never lifted out of the way.
    static constexpr int kLateLayer = 16;
    static constexpr float kHiddenY = -888.0f;

    void fields(engine::FieldVisitor& v) override;
    void start() override;

    float Z() const;
    float EndZ() const { return Z() + zSize; }
    bool registered() const { return registered_; }

    // Activates the track objects that are active in the hierarchy, one per frame.
    engine::Routine Activate();
    // Activates the next active track object from `index` on; false when none is left.
    bool ActivateNext(std::size_t& index);
    void Deactivate();
    void DeactivateObstacles(float maxZ);
    void RestoreHiddenObstacles();
    std::optional<TrackCheckPoint> GetNextCheckPoint(float characterZ) const;
    float GetLastCheckPoint(float characterZ) const;
    void SortObjects();

private:
    void collectObjects();
    void hideObstacles(engine::GameObject& node, float maxZ);
    bool registered_ = false;
};
