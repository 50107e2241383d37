#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class PointNew;
class PointsManagerNew;

// The ordered waypoints of one walk and where the walk stands among them.
class PointListNew : public engine::Component {
    ENGINE_COMPONENT(PointListNew)

    static constexpr int kFinished = -1;

    std::vector<engine::Ref<PointNew>> wayPoints;
    int currentPointId = kFinished;
    // The group the authoring aid draws.
    int showgroup = 0;

    void fields(engine::FieldVisitor& v) override;

    int Count() const { return static_cast<int>(wayPoints.size()); }
    int CurrentId() const { return currentPointId; }
    PointNew* CurrentPoint() const { return Item(currentPointId); }
    // None outside the list.
    PointNew* Item(int index) const;

    void Play() { currentPointId = 0; }
    int Next();
    int CalcNext() const;
    // Applies the end state of every point up to the next wait and moves past it.
    int WaitNext(PointsManagerNew& walker);
    void OnBreak();
    // Rebuilds the list from the children in order and names them by their index.
    void Reset();
};
