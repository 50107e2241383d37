/*
 * Registers the base leaderboard cell, whose own RefreshUI shows nothing.
 */
#include "game/screens/RankCellNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(RankCellNew);
