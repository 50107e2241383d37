/*
 * Reads an achievement's reward from JSON text and writes it back. Parse checks the kind of each
 * known key it finds before storing it, and ToJson writes the same three keys.
 */
#include "game/progression/AchievementInfoNew.h"

#include "game/progression/TableJsonNew.h"

#include <stdexcept>

namespace {

// Rejects anything but a number, naming the key in the message, so toInt is handed numbers only.
int wholeNumber(const nlohmann::ordered_json& v, const char* name) {
    if (!v.is_number()) {
        throw std::runtime_error(std::string("achievement reward \"") + name + "\" is not a number");
    }
    return *TableJsonNew::toInt(v);
}

} // namespace

void AchievementInfoNew::Parse(std::string_view json) {
    auto o = nlohmann::ordered_json::parse(json);
    if (!o.is_object()) {
        throw std::runtime_error("an achievement reward is not an object");
    }
    if (auto it = o.find("icon"); it != o.end()) {
        if (!it->is_string()) {
            throw std::runtime_error("achievement reward \"icon\" is not a text");
        }
        icon = it->get<std::string>();
    }
    // Fields are stored one at a time, so a throw from here on leaves an icon already read in
    // place.
    if (auto it = o.find("rewardType"); it != o.end()) {
        rewardType = static_cast<RewardTypeNew>(wholeNumber(*it, "rewardType"));
    }
    if (auto it = o.find("rewardAmount"); it != o.end()) {
        rewardAmount = wholeNumber(*it, "rewardAmount");
    }
}

nlohmann::ordered_json AchievementInfoNew::ToJson() const {
    nlohmann::ordered_json j;
    j["icon"] = icon;
    j["rewardType"] = static_cast<int>(rewardType);
    j["rewardAmount"] = rewardAmount;
    return j;
}
