#pragma once

#include "game/core/IConditionNew.h"

// The score-multiplier condition. It never counts as met.
class ScoreMultiplierNew : public IConditionNew {
public:
    bool IfMeet() override { return false; }
};
