#include "game/progression/UpgradeNew.h"

#include "game/core/PlayerInfoNew.h"
#include "game/progression/TasksManagerNew.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int UpgradeNew::getPrice(int tier) const {
    if (tier < 0 || static_cast<std::size_t>(tier) >= pricesRaw.size()) {
        return -1;
    }
    int taskSet = 0;
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        taskSet = profile->currentTaskSet();
    }
    int stories = std::max(0, TasksManagerNew::Instance().TaskSetStoryCount());
    std::int64_t price = pricesRaw[static_cast<std::size_t>(tier)] +
                         static_cast<std::int64_t>(std::clamp(taskSet, 0, stories)) * levelPriceMultiplyer;
    return static_cast<int>(
        std::clamp<std::int64_t>(price, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
