#include "game/progression/AchievementsNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

bool AchievementsNew::LoadFile() {
    auto doc = engine::Resources::loadJson("Json/Task/Achievements");
    if (!doc || !doc->is_array()) {
        engine::Log::error("Json/Task/Achievements cannot be read; no achievements");
        NUMBER_OF_ACHIEVEMENTS = 0;
        return false;
    }
    NUMBER_OF_ACHIEVEMENTS = static_cast<int>(doc->size());
    return true;
}
