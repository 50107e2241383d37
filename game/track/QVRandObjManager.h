#pragma once

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"
#include "game/track/MapType.h"
#include "game/track/QVRandObjPool.h"
#include "game/track/QVRandObjType.h"

#include <array>
#include <map>
#include <vector>

class TrackPieceNew;

// Places pooled roadside decorations beside a piece, never over water. Nothing in the
// game starts a placement yet; the operation is complete for whoever does.
class QVRandObjManager : public engine::Component {
    ENGINE_COMPONENT(QVRandObjManager)
    std::vector<engine::TemplateRef> mapPrefabs;
    float MapRoadHalfSpace = 37;
    float MapObjectHeight = 4;
    float MApObjectAngle = 10;
    std::array<float, 6> MapZList = {30, 150, 270, 390, 510, 630};
    std::map<const TrackPieceNew*, std::vector<engine::Ref<QVRandObj>>> dicAcitiveObj;
    std::map<QVRandObjType, QVRandObjPool> dicObjPool;
    std::map<MapType, std::vector<QVRandObjType>> dicMapRandList;

    inline static engine::Ref<QVRandObjManager> Instance;

    void fields(engine::FieldVisitor& v) override {
        v("MapRoadHalfSpace", MapRoadHalfSpace);
        v("MapObjectHeight", MapObjectHeight);
        v("MApObjectAngle", MApObjectAngle);
    }
    void awake() override;
    // Places decoration `index` of a piece; false when nothing was placed.
    bool PutQVObjSingle(TrackPieceNew& piece, int index);
    void PutQVObj(TrackPieceNew&, int) {}
    void ReturnObj(TrackPieceNew&) {}
    engine::Routine Init();
};
