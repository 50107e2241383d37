/*
 * Chooses a side, a spot and a kind for one decoration and takes it from that kind's pool. The
 * tests for water and for available kinds come before the pool is touched, so a refusal there
 * leaves the pools unchanged. A placed decoration is recorded under its piece.
 */
#include "game/track/QVRandObjManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/track/QVRandObj.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPieceNew.h"

ENGINE_REGISTER_COMPONENT(QVRandObjManager);

void QVRandObjManager::awake() {
    Instance = this;
    // Keeps the manager across scene loads, so the static reference set above stays usable.
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}

engine::Routine QVRandObjManager::Init() {
    co_await engine::nextFrame();
}

bool QVRandObjManager::PutQVObjSingle(TrackPieceNew& piece, int index) {
    // The upper bound is exclusive, so this gives 0 for the negative x side or 1 for the positive
    // side.
    int side = engine::Random::range(0, 2);
    glm::vec3 base = piece.transform().position();
    // Wraps any index into 0 to 5, negatives included: 7 becomes 1, and -1 becomes 5.
    auto slot = static_cast<std::size_t>(((index % 6) + 6) % 6);
    glm::vec3 at{base.x + (side == 1 ? MapRoadHalfSpace : -MapRoadHalfSpace), base.y + MapObjectHeight,
                 base.z + MapZList[slot]};
    // The ray goes straight down from the intended spot, and one water collider among all the hits
    // is enough to refuse it, even below other ground.
    for (auto& hit : engine::Physics::raycastAll(at, {0, -1, 0})) {
        if (hit.collider && hit.collider->tag() == "FallIntoWater") {
            return false;
        }
    }
    auto* track = TrackControllerNew::Instance().CurrentTrack();
    auto kinds = dicMapRandList.find(track ? track->mapType : MapType::General);
    if (kinds == dicMapRandList.end() || kinds->second.empty()) {
        return false; // no kinds for this city: nothing to draw from
    }
    auto kind = kinds->second[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(kinds->second.size())))];
    auto pool = dicObjPool.find(kind);
    // A kind without a pool and a pool that cannot make an object both end as null.
    auto* obj = pool == dicObjPool.end() ? nullptr : pool->second.GetObj();
    if (!obj) {
        return false;
    }
    // The turn is mirrored between the two sides of the road.
    obj->Active(at, side == 1 ? MApObjectAngle : -MApObjectAngle);
    dicAcitiveObj[&piece].emplace_back(obj);
    return true;
}
