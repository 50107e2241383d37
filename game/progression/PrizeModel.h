#pragma once

#include <nlohmann/json.hpp>

// The chest and prize tables as loaded at start-up; chest opening reads them from here.
class PrizeModel {
public:
    static void LoadFile();
    inline static nlohmann::ordered_json chests;
    inline static nlohmann::ordered_json chestTemplates;
    inline static nlohmann::ordered_json prizeEntryTemplates;
};
