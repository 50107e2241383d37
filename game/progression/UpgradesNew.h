#pragma once

#include "game/progression/UpgradeNew.h"
#include "game/track/PropTypeNew.h"

#include <map>

// Minimal upgrade table: the rows keyed by power-up kind. The progression subsystem's
// loader fills it from "Json/Upgrades".
class UpgradesNew {
public:
    // Builds the table from "Json/Upgrades"; false (table left empty) when unreadable.
    static bool LoadFile();
    inline static std::map<PropTypeNew, UpgradeNew> upgrades;
};
