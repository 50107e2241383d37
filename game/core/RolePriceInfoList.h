#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Remote {

// One character's remote price; the names are checked by the character table.
struct RolePriceInfo {
    std::string name;
    int price = 0;
    std::string unlockType;
};

// The "rolePrice" section. A section without "LstPrice" has no list at all.
struct RolePriceInfoList {
    std::optional<std::vector<RolePriceInfo>> LstPrice;
};

} // namespace Remote
