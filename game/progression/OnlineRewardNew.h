/*
 * Describes what one reward pays and the icon that shows it; the default type pays nothing until
 * fields supplies another.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/progression/OnlineRewardTypeNew.h"

#include <string>

// One reward of an online-time zone.
struct OnlineRewardNew {
    std::string icon;
    int number = 0;
    OnlineRewardTypeNew rewardType = OnlineRewardTypeNew::Notset;

    void fields(engine::FieldVisitor& v) {
        v("icon", icon);
        v("number", number);
        v("rewardType", rewardType);
    }
};
