#pragma once

#include "engine/core/Component.h"

class PointsManagerNew;

// One waypoint of a menu-stage walk: the action the walker runs while this point is
// current. The walker calls the hooks; a point never drives itself.
class PointNew : public engine::Component {
public:
    // The action moves the actor (set by the moving actions when they are initialised).
    bool move = false;
    // Decides where the walk goes after this point: 0 on in order, odd a one-way chain,
    // even and not 0 a loop; a loop break looks for -1.
    int group = 0;

    void fields(engine::FieldVisitor& v) override;

    // When the walk stops, on every point of the list.
    virtual void OnWholeEnd(PointsManagerNew& /*walker*/) {}
    // When the walk starts with an animated actor and whenever the walker makes a model.
    virtual void OnInit(PointsManagerNew& /*walker*/) {}
    // On a point skipped ahead: its end state at once.
    virtual void OnImility(PointsManagerNew& /*walker*/) {}
    virtual void OnStart(PointsManagerNew& /*walker*/) {}
    // Every frame while current; true asks the walker to apply its velocity.
    virtual bool OnUpdate(PointsManagerNew& /*walker*/) { return false; }
    virtual void OnEnd(PointsManagerNew& /*walker*/) {}
};
