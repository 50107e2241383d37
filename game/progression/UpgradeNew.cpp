/*
 * Works out an upgrade row's price and the texts built from it. PriceText goes through getPrice,
 * so the raise by task set and the -1 for a missing tier show up in the text as well.
 */
#include "game/progression/UpgradeNew.h"

#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/TasksManagerNew.h"

#include <algorithm>
#include <cstdint>

int UpgradeNew::getPrice(int tier) const {
    if (tier < 0 || static_cast<std::size_t>(tier) >= pricesRaw.size()) {
        return -1;
    }
    int taskSet = 0;
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        taskSet = profile->currentTaskSet();
    }
    int stories = std::max(0, TasksManagerNew::Instance().TaskSetStoryCount());
    // The task set is held between 0 and the story count, and the sum is made in 64 bits before
    // narrowing. A base of 500, a multiplier of 100, task set 7 and 5 stories give 1000; with no
    // profile the base price stands.
    std::int64_t price = pricesRaw[static_cast<std::size_t>(tier)] +
                         static_cast<std::int64_t>(std::clamp(taskSet, 0, stories)) * levelPriceMultiplyer;
    return SatIntNew::narrow(price);
}

LanguageKey UpgradeNew::GetName() const {
    return Strings::Get(nameTwoLines).empty() ? name : nameTwoLines;
}

std::string UpgradeNew::PriceText(int currentTier) const {
    if (numberOfTiers == 0) {
        return std::to_string(getPrice(0));
    }
    // With 7 tiers, tier 6 prints "Max" and tier 2 prints the price of tier 3.
    if (currentTier >= numberOfTiers - 1) {
        return "Max";
    }
    return std::to_string(getPrice(SatIntNew::add(currentTier, 1)));
}

float UpgradeNew::DurationAt(int tier) const {
    if (!durations || tier < 0 || static_cast<std::size_t>(tier) >= durations->size()) {
        return 0.0f;
    }
    return (*durations)[static_cast<std::size_t>(tier)];
}

std::string UpgradeNew::DurationText(float seconds) {
    return TextFormatNew::Arg0("{0}s", std::to_string(SatIntNew::fromDouble(seconds)));
}
