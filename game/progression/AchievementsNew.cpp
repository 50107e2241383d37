#include "game/progression/AchievementsNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/TextParse.h"

#include <exception>

std::optional<std::vector<TaskNew>> AchievementsNew::LoadFile() {
    auto text = engine::Resources::loadText("Json/Task/Achievements");
    if (!text) {
        engine::Log::info("Json/Task/Achievements is not exist.");
        return std::nullopt;
    }
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(*text);
    } catch (const std::exception&) {
        doc = nullptr;
    }
    if (!doc.is_array() || doc.empty()) {
        engine::Log::info("Error, Json/Task/Achievements is empty.");
        return std::nullopt;
    }
    NUMBER_OF_ACHIEVEMENTS = static_cast<int>(doc.size());
    _achievementArray.assign(doc.size(), TaskNew{});
    _achievementInfos.assign(doc.size(), AchievementInfoNew{});
    std::size_t i = 0;
    try {
        for (; i < doc.size(); ++i) {
            // Mission and reward are joined by '-', so neither may hold one.
            auto parts = TextParse::split(doc[i].get<std::string>(), '-');
            if (parts.size() < 2) {
                throw std::runtime_error("an achievement has no reward part");
            }
            _achievementArray[i] = TaskNew::ParseText(parts[0]);
            _achievementInfos[i].Parse(parts[1]);
        }
    } catch (const std::exception& e) {
        // Only whole entries count: a half-read achievement would ask for nothing.
        engine::Log::error(std::string("Json/Task/Achievements: ") + e.what());
        NUMBER_OF_ACHIEVEMENTS = static_cast<int>(i);
        _achievementArray.resize(i);
        _achievementInfos.resize(i);
    }
    return _achievementArray;
}

int AchievementsNew::getAchievementIndexInArray(TaskTypeNew type) {
    for (std::size_t i = 0; i < _achievementArray.size(); ++i) {
        if (_achievementArray[i].type == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AchievementsNew::Reset() {
    NUMBER_OF_ACHIEVEMENTS = kDefaultCount;
    _achievementArray.clear();
    _achievementInfos.clear();
}
