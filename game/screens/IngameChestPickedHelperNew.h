#pragma once

#include "engine/core/Event.h"

// The in-run chest notice (the in-run screen, subsystem 5): raised when the runner picks
// up a chest during a run. Only the event is in the game until that screen is.
class IngameChestPickedHelperNew {
public:
    inline static engine::Event<> OnPickedChest;
};
