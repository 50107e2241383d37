#include "game/progression/UpgradesNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/EnumNames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

std::vector<std::string> splitDash(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto dash = text.find('-', start);
        parts.push_back(text.substr(start, dash - start));
        if (dash == std::string::npos) {
            return parts;
        }
        start = dash + 1;
    }
}

std::optional<std::vector<float>> readDurations(const nlohmann::ordered_json& v) {
    if (v.is_string()) {
        std::vector<float> out;
        for (const auto& piece : splitDash(v.get<std::string>())) {
            float f = 0;
            try {
                f = piece.empty() ? 0.0f : std::stof(piece);
            } catch (const std::exception&) {
                f = 0;
            }
            out.push_back(std::isfinite(f) ? f : 0.0f);
        }
        return out;
    }
    if (v.is_number_float()) {
        return std::vector<float>{v.get<float>()};
    }
    return std::nullopt;
}

std::vector<int> readPrices(const nlohmann::ordered_json& v) {
    std::vector<int> out;
    if (!v.is_string() || v.get<std::string>().empty()) {
        return out;
    }
    for (const auto& piece : splitDash(v.get<std::string>())) {
        long long n = 0;
        try {
            n = std::stoll(piece);
        } catch (const std::exception&) {
            n = 0;
        }
        out.push_back(static_cast<int>(std::clamp<long long>(n, 0, std::numeric_limits<int>::max())));
    }
    return out;
}

int readInt(const nlohmann::ordered_json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_number_integer()) {
        return 0;
    }
    auto v = it->get<long long>();
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float readFloat(const nlohmann::ordered_json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<float>() : 0.0f;
}

} // namespace

bool UpgradesNew::LoadFile() {
    auto doc = engine::Resources::loadJson("Json/Upgrades");
    upgrades.clear();
    if (!doc || !doc->is_object()) {
        engine::Log::error("Json/Upgrades cannot be read; the upgrade table is empty");
        return false;
    }
    for (auto& [key, row] : doc->items()) {
        auto type = EnumText::parse<PropTypeNew>(key);
        if (!type || !row.is_object()) {
            engine::Log::error("Json/Upgrades: no power-up kind named '" + key + "'");
            continue;
        }
        UpgradeNew u;
        if (row.contains("durations")) {
            u.durations = readDurations(row["durations"]);
        }
        if (row.contains("pricesRaw")) {
            u.pricesRaw = readPrices(row["pricesRaw"]);
        }
        u.speed = readFloat(row, "speed");
        u.landSpeed = readFloat(row, "landSpeed");
        u.minimumMeters = readInt(row, "minimumMeters");
        u.spawnProbability = readInt(row, "spawnProbability");
        u.levelPriceMultiplyer = readInt(row, "levelPriceMultiplyer");
        upgrades[*type] = std::move(u);
    }
    return true;
}
