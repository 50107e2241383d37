#include "game/core/TopRunDataNew.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {

// "Player" with a number of 1000..9998 and one of 10..98. Drawn from a generator of its
// own, seeded from the clock's milliseconds, so that a seeded run repeats whether or not
// the profile was new.
std::string freshPlayerName() {
    const auto millis = static_cast<int>((engine::Clock::utcNowMicros() / 1000) % 1000);
    engine::SeededRandom random(millis);
    const int first = random.next(1000, 9999);
    const int second = random.next(10, 99);
    return "Player" + std::to_string(first) + std::to_string(second);
}

// A medal count from the stored text, held to the 32-bit range (a number out of range
// would otherwise be cast without a defined result).
int saturatedInt(const nlohmann::json& value) {
    if (value.is_number_integer() && value.is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), INT32_MAX));
    }
    if (value.is_number_integer()) {
        return static_cast<int>(std::clamp<std::int64_t>(value.get<std::int64_t>(), INT32_MIN, INT32_MAX));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        return std::isnan(d) ? 0 : static_cast<int>(std::clamp<double>(d, INT32_MIN, INT32_MAX));
    }
    throw nlohmann::json::type_error::create(302, "a medal count must be a number", &value);
}

} // namespace

TopRunDataNew::TopRunDataNew() : playerName(freshPlayerName()) {}

std::string TopRunDataNew::ToJson() const {
    nlohmann::ordered_json j;
    j["hasBronzeMedal"] = hasBronzeMedal;
    j["playerName"] = playerName;
    j["hasSliverMedal"] = hasSliverMedal;
    j["country"] = country;
    j["hasGoldMedal"] = hasGoldMedal;
    j["weekstring"] = weekstring;
    return j.dump();
}

bool TopRunDataNew::Parse(std::string_view json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        return false;
    }
    TopRunDataNew copy = *this;
    try {
        auto take = [&doc](const char* key, auto& field) {
            auto it = doc.find(key);
            if (it == doc.end()) {
                return;
            }
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>) {
                field = saturatedInt(*it);
            } else {
                it->get_to(field);
            }
        };
        take("hasBronzeMedal", copy.hasBronzeMedal);
        take("playerName", copy.playerName);
        take("hasSliverMedal", copy.hasSliverMedal);
        take("country", copy.country);
        take("hasGoldMedal", copy.hasGoldMedal);
        take("weekstring", copy.weekstring);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    *this = copy;
    return true;
}
