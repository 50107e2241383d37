#include "game/progression/TasksDataNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace {
nlohmann::ordered_json load(const char* name) {
    auto doc = engine::Resources::loadJson(name);
    if (!doc) {
        engine::Log::error(std::string(name) + " cannot be read");
        return nlohmann::ordered_json::array();
    }
    return std::move(*doc);
}
} // namespace

void TasksDataNew::LoadFiles() {
    repeatableTasks = load("Json/Task/repeatableTasks");
    storylineTasks = load("Json/Task/storylineTasks");
    taskTemplates = load("Json/Task/taskTemplates");
}
