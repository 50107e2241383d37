#include "game/progression/LevelExpManagerNew.h"

#include "engine/io/Resources.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
constexpr int kFallbackCoefficient = 29;

int jsonInt(const nlohmann::ordered_json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_number_integer()) {
        return 0;
    }
    auto v = it->get<std::int64_t>();
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

std::unique_ptr<LevelExpManagerNew>& LevelExpManagerNew::slot() {
    static std::unique_ptr<LevelExpManagerNew> instance;
    return instance;
}

LevelExpManagerNew& LevelExpManagerNew::Instance() {
    auto& instance = slot();
    if (!instance) {
        instance = std::make_unique<LevelExpManagerNew>();
    }
    return *instance;
}

void LevelExpManagerNew::ResetInstance() {
    slot().reset();
}

bool LevelExpManagerNew::LoadFile() {
    auto& self = Instance();
    self.levels.clear();
    auto json = engine::Resources::loadJson("Json/Characters/levelExp");
    if (json && (json->is_object() || json->is_array())) {
        for (const auto& row : *json) {
            if (row.is_object()) {
                self.levels.push_back(
                    {jsonInt(row, "minLevel"), jsonInt(row, "maxLevel"), jsonInt(row, "expCoefficient")});
            }
        }
    }
    if (!self.levels.empty()) {
        return true;
    }
    self.levels.push_back({1, 1000, kFallbackCoefficient});
    return false;
}

int LevelExpManagerNew::GetExpCoefficient(int level) const {
    for (const auto& row : levels) {
        if (level >= row.minLevel && level < row.maxLevel) {
            return row.expCoefficient;
        }
    }
    return kFallbackCoefficient;
}

int LevelExpManagerNew::GetToNextLevelExp(int curLevel) const {
    // A table can hold any coefficient; keep the product inside int.
    std::int64_t need =
        static_cast<std::int64_t>(GetExpCoefficient(curLevel)) * (static_cast<std::int64_t>(curLevel) - 1) +
        8;
    return static_cast<int>(
        std::clamp<std::int64_t>(need, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
