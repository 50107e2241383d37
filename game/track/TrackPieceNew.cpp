/*
 * Prepares a track piece once, then wakes and rests its objects as the piece is laid and recycled.
 * On start it gathers its track objects, files itself with the track above it and puts checkpoints
 * in order. Activation is spread over frames, while deactivation is done in one go. Obstacles can
 * also be moved out of the way for a time, with their places remembered until they are restored.
 */
#include "game/track/TrackPieceNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/FlagObjectNew.h"
#include "game/track/RandomizerNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackObjectNew.h"
#include "game/track/TrackPhysics.h"

#include <algorithm>
#include <limits>

ENGINE_REGISTER_COMPONENT(TrackPieceNew);

void TrackPieceNew::fields(engine::FieldVisitor& v) {
    v("nextCityOrder", nextCityOrder);
    v("subscene", subscene);
    v("hasSorted", hasSorted);
    v("trackPieceType", trackPieceType);
    v("zSize", zSize);
    v("CheckPoints", CheckPoints);
    v("probability", probability);
    v("zMaximum", zMaximum);
    v("zMaximumActive", zMaximumActive);
    v("zMinimum", zMinimum);
    v("Difficulty", Difficulty);
}

float TrackPieceNew::Z() const {
    return transform().position().z;
}

void TrackPieceNew::collectObjects() {
    objects.clear();
    for (auto* o : gameObject().getComponentsInChildren<TrackObjectNew>(true)) {
        objects.emplace_back(o);
    }
}

void TrackPieceNew::start() {
    collectObjects();
    // Without an active upper limit the piece must never expire by distance, whatever zMaximum was
    // stored.
    if (!zMaximumActive) {
        zMaximum = std::numeric_limits<float>::max();
    }
    auto* track = gameObject().root().getComponent<TrackNew>();
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(zSize > 0)) {
        // A piece of no length would never move the laying point on: laying would spin.
        engine::Log::error(engine::Log::format(gameObject().name(), " has no length; it is not laid."));
    } else if (!track) {
        engine::Log::error(engine::Log::format(gameObject().name(), " is not under a track."));
    } else {
        registered_ = track->AddToChunks(*this);
    }
    for (auto* r : gameObject().getComponentsInChildren<RandomizerNew>(true)) {
        r->InitializeRandomizer();
    }
    // GetNextCheckPoint returns the first match it meets, so it depends on this ascending order.
    std::stable_sort(CheckPoints.begin(), CheckPoints.end(),
                     [](const TrackCheckPoint& a, const TrackCheckPoint& b) { return a.Z < b.Z; });
    if (!hasSorted) {
        SortObjects();
    }
}

void TrackPieceNew::SortObjects() {
    // Sorting by z makes activation run from the near end to the far end. A reference whose object
    // is gone counts as z 0.
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        float za = a ? a->transform().position().z : 0.0f;
        float zb = b ? b->transform().position().z : 0.0f;
        return za < zb;
    });
    hasSorted = true;
}

// Wakes at most one object and leaves index just past it, so the caller must pass the same index
// again. Missing or inactive objects are skipped within the call and cost no extra frame.
bool TrackPieceNew::ActivateNext(std::size_t& index) {
    while (index < objects.size()) {
        auto* o = objects[index++].get();
        if (o && o->gameObject().activeInHierarchy()) {
            o->Activate();
            return true;
        }
    }
    return false;
}

engine::Routine TrackPieceNew::Activate() {
    std::size_t index = 0;
    while (ActivateNext(index)) {
        // Waiting after each object spreads the work: three active objects take three frames.
        co_await engine::nextFrame();
    }
}

void TrackPieceNew::Deactivate() {
    for (auto& o : objects) {
        if (auto* t = o.get()) {
            t->Deactivate();
        }
    }
}

void TrackPieceNew::DeactivateObstacles(float maxZ) {
    for (auto& child : gameObject().children()) {
        hideObstacles(*child, maxZ);
    }
}

void TrackPieceNew::hideObstacles(engine::GameObject& node, float maxZ) {
    // Only flagged nodes are moved. An unflagged one is searched deeper, while the children of a
    // flagged one simply move along with it.
    if (!node.getComponent<FlagObjectNew>()) {
        for (auto& child : node.children()) {
            hideObstacles(*child, maxZ);
        }
        return;
    }
    float front = TrackPhysics::FrontZ(node);
    if (!(front < maxZ) || node.layer() == kLateLayer) {
        return;
    }
    auto& t = node.transform();
    bool recorded = std::any_of(hiddenObstacles.begin(), hiddenObstacles.end(),
                                [&](const auto& entry) { return entry.first.get() == &node; });
    // The place is recorded only the first time. Recording again after a second call would save
    // the hidden height, and restoring would then leave the obstacle there.
    if (!recorded) {
        hiddenObstacles.emplace_back(engine::Ref<engine::GameObject>(&node), t.localPosition());
    }
    glm::vec3 p = t.localPosition();
    t.setLocalPosition({p.x, kHiddenY, p.z});
}

void TrackPieceNew::RestoreHiddenObstacles() {
    for (auto& [object, position] : hiddenObstacles) {
        if (auto* o = object.get()) {
            o->transform().setLocalPosition(position);
        }
    }
    // Emptied so that the next hiding records fresh positions.
    hiddenObstacles.clear();
}

std::optional<TrackCheckPoint> TrackPieceNew::GetNextCheckPoint(float characterZ) const {
    float z = Z();
    for (auto& cp : CheckPoints) {
        // Checkpoints are stored relative to the piece but returned in world z. For a piece at
        // 1000 with checkpoints at 100 and 400, a character at 1200 passes over 1100 and gets
        // 1400.
        if (z + cp.Z >= characterZ) {
            return TrackCheckPoint{cp.y, z + cp.Z};
        }
    }
    return std::nullopt;
}

float TrackPieceNew::GetLastCheckPoint(float characterZ) const {
    if (CheckPoints.empty()) {
        return 0;
    }
    // Stops before index 0, since the unsigned counter would wrap below it; the first checkpoint
    // is the answer when no later one matches.
    for (std::size_t i = CheckPoints.size() - 1; i >= 1; --i) {
        if (CheckPoints[i].Z <= characterZ) {
            return CheckPoints[i].Z;
        }
    }
    return CheckPoints.front().Z;
}
