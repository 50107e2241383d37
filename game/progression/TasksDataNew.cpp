#include "game/progression/TasksDataNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <exception>

namespace {
constexpr const char* kTemplatesPath = "Json/Task/taskTemplates";
} // namespace

void TasksDataNew::LoadFiles() {
    LoadRepeatableTasks();
    LoadStorylineTasks();
    LoadTaskTemplates();
}

void TasksDataNew::LoadTaskTemplates() {
    auto text = engine::Resources::loadText(kTemplatesPath);
    if (!text) {
        engine::Log::error(std::string(kTemplatesPath) + " is not exist.");
        return;
    }
    DicTaskTemplates.clear();
    try {
        auto doc = nlohmann::ordered_json::parse(*text);
        for (const auto& [name, value] : doc.items()) {
            auto type = EnumText::parse<TaskTypeNew>(name);
            if (!type) {
                throw std::runtime_error("unknown mission type " + name);
            }
            if (FindTemplate(*type)) {
                throw std::runtime_error("mission type " + name + " is named twice");
            }
            DicTaskTemplates.emplace_back(*type, TaskTemplateNew::Parse(value));
        }
    } catch (const std::exception& e) {
        // The templates read before the fault stay; the rest of the file is not read.
        engine::Log::error(std::string(kTemplatesPath) + ": " + e.what());
    }
}

void TasksDataNew::LoadStorylineTasks() {
    LoadDyadicArrayFile(LstSingleuseTask, "storylineTasks");
}

void TasksDataNew::LoadRepeatableTasks() {
    LoadDyadicArrayFile(LstRepeatableTask, "repeatableTasks");
}

void TasksDataNew::LoadDyadicArrayFile(TaskSets& target, const std::string& name) {
    target.clear();
    auto text = engine::Resources::loadText("Json/Task/" + name);
    if (!text) {
        engine::Log::error("The file Json/Task/" + name + " is not exist.");
        return;
    }
    try {
        auto doc = nlohmann::ordered_json::parse(*text);
        if (!doc.is_array()) {
            throw std::runtime_error("not a list of mission sets");
        }
        for (const auto& set : doc) {
            if (!set.is_array()) {
                throw std::runtime_error("a mission set is not a list");
            }
            std::vector<TaskNew> tasks;
            for (const auto& task : set) {
                tasks.push_back(TaskNew::Parse(task));
            }
            target.push_back(std::move(tasks));
        }
    } catch (const std::exception& e) {
        engine::Log::error("Json/Task/" + name + ": " + e.what());
    }
}

const TaskTemplateNew* TasksDataNew::FindTemplate(TaskTypeNew type) {
    for (const auto& [t, tmpl] : DicTaskTemplates) {
        if (t == type) {
            return &tmpl;
        }
    }
    return nullptr;
}

void TasksDataNew::Reset() {
    DicTaskTemplates.clear();
    LstRepeatableTask.clear();
    LstSingleuseTask.clear();
}
