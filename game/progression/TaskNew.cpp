/*
 * Converts missions between JSON and TaskNew. Parse reads an entry of a mission set that is
 * already decoded, while ParseText decodes an achievement's own text first and accepts looser
 * goals. Both get the type through typeOf, and ToJson writes the form Parse reads.
 */
#include "game/progression/TaskNew.h"

#include "game/progression/TableJsonNew.h"

#include <stdexcept>
#include <string>

namespace {

// Only an absent key means none. A key that is present but null, a number or an unknown name
// throws, so a typing slip in a table is reported instead of yielding a mission without a type.
TaskTypeNew typeOf(const nlohmann::ordered_json& object) {
    auto it = object.find("type");
    if (it == object.end()) {
        return TaskTypeNew::none;
    }
    if (!it->is_string()) {
        throw std::runtime_error("mission \"type\" is not a text");
    }
    auto type = EnumText::parse<TaskTypeNew>(it->get<std::string>());
    if (!type) {
        throw std::runtime_error("unknown mission type " + it->get<std::string>());
    }
    return *type;
}

} // namespace

TaskNew TaskNew::Parse(const nlohmann::ordered_json& object) {
    if (!object.is_object()) {
        throw std::runtime_error("a mission is not an object");
    }
    TaskNew task(typeOf(object), 0);
    auto goal = object.find("goal");
    if (goal != object.end()) {
        // A JSON number written as 5.0 counts as a float here and is refused; only 5 passes.
        if (!goal->is_number_integer()) {
            throw std::runtime_error("mission \"goal\" is not an integer");
        }
        // A goal beyond the int range is pinned to it rather than wrapped.
        task.aim = *TableJsonNew::toInt(*goal);
    }
    return task;
}

// Malformed text throws the JSON library's own parse error, which is a std::exception but not a
// std::runtime_error, so callers should catch the wider type.
TaskNew TaskNew::ParseText(std::string_view json) {
    auto object = nlohmann::ordered_json::parse(json);
    if (!object.is_object()) {
        throw std::runtime_error("an achievement's mission is not an object");
    }
    TaskNew task(typeOf(object), 0);
    auto goal = object.find("goal");
    if (goal != object.end()) {
        if (!goal->is_number()) {
            throw std::runtime_error("achievement \"goal\" is not a number");
        }
        // The number check above must come first, since the result of toInt is dereferenced
        // untested. A goal of 2.5 becomes 2 and 3.5 becomes 4.
        task.aim = *TableJsonNew::toInt(*goal);
    }
    return task;
}

nlohmann::ordered_json TaskNew::ToJson(const TaskNew& task) {
    nlohmann::ordered_json j;
    j["type"] = std::string(EnumText::name(task.type));
    j["goal"] = task.aim;
    return j;
}
