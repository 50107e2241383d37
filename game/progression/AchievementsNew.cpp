/*
 * Loads the achievement table from a JSON resource and can write it back. The document is an array
 * of strings, each a mission and its reward joined by '-'. LoadFile splits them into two parallel
 * arrays, where entry i of one belongs to entry i of the other, and sets NUMBER_OF_ACHIEVEMENTS to
 * match. SaveFile joins them again, and Reset empties both arrays and restores the default count.
 */
#include "game/progression/AchievementsNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/TextParse.h"
#include "game/progression/TasksDataNew.h"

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
        // Text that does not parse becomes null and leaves by the same exit as an empty array,
        // before the entries loaded earlier are touched.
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
        // i is the entry that failed, so a fault in entry 5 keeps entries 0 to 4 and drops all
        // later ones, even well-formed ones.
        NUMBER_OF_ACHIEVEMENTS = static_cast<int>(i);
        _achievementArray.resize(i);
        _achievementInfos.resize(i);
    }
    return _achievementArray;
}

bool AchievementsNew::SaveFile() {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < _achievementArray.size(); ++i) {
        const std::string mission = TaskNew::ToJson(_achievementArray[i]).dump();
        const std::string reward =
            (i < _achievementInfos.size() ? _achievementInfos[i] : AchievementInfoNew{}).ToJson().dump();
        // A negative number counts too: a rewardAmount of -5 stops the save. The file is written
        // after the loop, so a refused entry leaves it untouched.
        if (mission.find('-') != std::string::npos || reward.find('-') != std::string::npos) {
            engine::Log::error("Json/Task/Achievements: entry " + std::to_string(i) +
                               " holds a '-' and would not read back; nothing written.");
            return false;
        }
        doc.push_back(mission + "-" + reward);
    }
    return TasksDataNew::WriteTaskFile("Achievements", doc.dump(4));
}

// The lowest index wins when several achievements share a type.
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
