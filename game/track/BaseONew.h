#pragma once

#include "engine/core/Component.h"

class TrackObjectNew;

// Base of every behaviour of a track object. It hooks its OnActivate and
// OnDeactivate into the object's TrackObjectNew when it is created.
class BaseONew : public engine::Component {
public:
    virtual void OnDeactivate() {}
    virtual void OnActivate() {}
    void awake() override { Hook(); }

protected:
    // The creation step; kinds that must not hook (a missing pool) override it.
    virtual void Hook();
    TrackObjectNew& TrackObject();
};
