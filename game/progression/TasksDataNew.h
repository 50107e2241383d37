#pragma once

#include <nlohmann/json.hpp>

// The mission tables as loaded at start-up; the mission manager reads its sets from here.
class TasksDataNew {
public:
    static void LoadFiles();
    inline static nlohmann::ordered_json repeatableTasks = nlohmann::ordered_json::array();
    inline static nlohmann::ordered_json storylineTasks = nlohmann::ordered_json::array();
    inline static nlohmann::ordered_json taskTemplates = nlohmann::ordered_json::array();
};
