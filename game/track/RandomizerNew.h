#pragma once

#include "engine/core/Component.h"

#include <vector>

// Base of the randomizers: a group of alternatives of which the laying walk takes
// part. The visit list holds objects of the piece being walked within one frame.
class RandomizerNew : public engine::Component {
public:
    // Switches every direct child off, so only what the walk chooses is shown.
    void InitializeRandomizer();
    // Appends the chosen object or objects to the visit list, switches the rest off.
    virtual void PerformRandomizer(std::vector<engine::GameObject*>& objects) = 0;
};
