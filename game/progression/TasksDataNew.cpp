/*
 * Fills the static mission tables from text resources and can write them back as indented JSON.
 * Loading problems are logged, not thrown, so a table may end up empty or cut short and its users
 * must cope with that. TasksManagerNew copies the set lists on first use, so loading has to come
 * before it.
 */
#include "game/progression/TasksDataNew.h"

#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <exception>

namespace {
constexpr const char* kTemplatesPath = "Json/Task/taskTemplates";
} // namespace

void TasksDataNew::LoadFiles() {
    LoadRepeatableTasks();
    LoadStorylineTasks();
    LoadTaskTemplates();
}

// A missing resource returns before the clear, so templates loaded earlier survive it. Once the
// text is found the old table is dropped, even if parsing then fails.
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
            // Keeps one entry per kind, because FindTemplate returns the first match and a second
            // entry would never be found.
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

// Unlike the template loader, this clears the target first, so a missing file leaves it empty.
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
            // The set is collected apart and appended once all its missions have parsed. If the
            // second mission of the third set is faulty, the first two sets stay, the third is
            // dropped whole and later ones are not read.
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

// The target lies in the persistent data folder, while the loaders read through Resources under
// Json/Task/.
bool TasksDataNew::WriteTaskFile(const std::string& name, const std::string& text) {
    const std::string relative = "/Resources/Text/Task/" + name + ".txt";
    std::string error;
    if (!engine::PersistentData::writeAllTextAtomic(engine::PersistentData::file(relative), text, &error)) {
        engine::Log::error(relative + " could not be written: " + error);
        return false;
    }
    return true;
}

bool TasksDataNew::SaveTaskTemplates() {
    // Starting from an explicit object makes an empty table come out as {} and not as null.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [type, tmpl] : DicTaskTemplates) {
        doc[std::string(EnumText::name(type))] = TaskTemplateNew::ToJson(tmpl);
    }
    return WriteTaskFile("taskTemplates", doc.dump(4));
}

bool TasksDataNew::SaveStorylineTasks() {
    return SaveDyadicArrayFile(LstSingleuseTask, "storylineTasks");
}

bool TasksDataNew::SaveRepeatableTasks() {
    return SaveDyadicArrayFile(LstRepeatableTask, "repeatableTasks");
}

bool TasksDataNew::SaveDyadicArrayFile(const TaskSets& source, const std::string& name) {
    // The game plays three missions of a set; a shorter set is written as it stands
    // rather than padded with missions nobody authored.
    constexpr std::size_t kMissionsPerSet = 3;
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const auto& set : source) {
        nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
        // Missions past the third are left out, so loading and saving a set of five keeps its
        // first three.
        for (std::size_t i = 0; i < std::min(kMissionsPerSet, set.size()); ++i) {
            tasks.push_back(TaskNew::ToJson(set[i]));
        }
        doc.push_back(std::move(tasks));
    }
    return WriteTaskFile(name, doc.dump(4));
}

// The pointer leads into the table's own storage; loading the templates again or calling Reset
// invalidates it, so use it at once or copy the template.
const TaskTemplateNew* TasksDataNew::FindTemplate(TaskTypeNew type) {
    for (const auto& [t, tmpl] : DicTaskTemplates) {
        if (t == type) {
            return &tmpl;
        }
    }
    return nullptr;
}

// Clears these tables only. The copy of the sets held by a living TasksManagerNew stays until its
// ResetInstance is called.
void TasksDataNew::Reset() {
    DicTaskTemplates.clear();
    LstRepeatableTask.clear();
    LstSingleuseTask.clear();
}
