#pragma once

#include "engine/core/Component.h"
#include "game/progression/TopRunner.h"

// A cell of a leaderboard list; the concrete cells say what they show of a runner.
class RankCellNew : public engine::Component {
    ENGINE_COMPONENT(RankCellNew)

    virtual void RefreshUI(const TopRunner& runner) { (void)runner; }
};
