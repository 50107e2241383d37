#pragma once

#include "game/core/IConditionNew.h"

// The run-length condition: a run reaching `target`. It never counts as met.
class RunLengthNew : public IConditionNew {
public:
    int target = 0;
    bool IfMeet() override { return false; }
};
