#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Tells listeners when its object becomes visible to a camera or invisible to all.
class VisibleObjectNew : public engine::Component {
    ENGINE_COMPONENT(VisibleObjectNew)
    engine::Event<bool> OnVisibleChange;
    void onBecameVisible() override { OnVisibleChange.raise(true); }
    void onBecameInvisible() override { OnVisibleChange.raise(false); }
};
