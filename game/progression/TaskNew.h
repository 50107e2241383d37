#pragma once

#include "game/progression/TaskTypeNew.h"

#include <nlohmann/json.hpp>
#include <string_view>

// One mission or achievement goal: what kind of mission and how much it asks for.
struct TaskNew {
    TaskTypeNew type = TaskTypeNew::none;
    int aim = 0;

    TaskNew() = default;
    TaskNew(TaskTypeNew t, int a) : type(t), aim(a) {}

    // A mission set entry: "type" by name, "goal" a JSON integer; absent keys give none
    // and 0. Throws std::runtime_error on an unknown name or a goal that is no integer.
    static TaskNew Parse(const nlohmann::ordered_json& object);
    // An achievement's mission text: "goal" may be any number, rounded half to even.
    static TaskNew ParseText(std::string_view json);
    static nlohmann::ordered_json ToJson(const TaskNew& task);
};
