/*
 * Describes one keepsake by its texts and an optional condition; without a condition it is never
 * met.
 */
#pragma once

#include "game/core/IConditionNew.h"

#include <memory>
#include <string>

struct KeepsakeNew {
    std::string sakeName;
    std::string tip;
    std::string iconName;
    std::shared_ptr<IConditionNew> condition;
    std::string city;
    bool IfMeet() const { return condition && condition->IfMeet(); }
};
