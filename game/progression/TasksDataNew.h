#pragma once

#include "game/progression/TaskNew.h"
#include "game/progression/TaskTemplateNew.h"

#include <string>
#include <utility>
#include <vector>

// The mission tables, read once at start-up: the template of each mission kind and the
// storyline and repeatable mission sets.
class TasksDataNew {
public:
    using TaskSets = std::vector<std::vector<TaskNew>>;

    // Templates in file order; a kind is looked up with FindTemplate.
    inline static std::vector<std::pair<TaskTypeNew, TaskTemplateNew>> DicTaskTemplates;
    inline static TaskSets LstRepeatableTask;
    inline static TaskSets LstSingleuseTask;

    static void LoadFiles();
    static void LoadTaskTemplates();
    static void LoadStorylineTasks();
    static void LoadRepeatableTasks();
    static void LoadDyadicArrayFile(TaskSets& target, const std::string& name);

    // The authoring tools' writers: the tables back to text under the data folder, in the
    // form the readers take. False (logged) when the file cannot be written; the game
    // itself never calls them.
    static bool SaveTaskTemplates();
    static bool SaveStorylineTasks();
    static bool SaveRepeatableTasks();
    static bool SaveDyadicArrayFile(const TaskSets& source, const std::string& name);
    // "/Resources/Text/Task/<name>.txt" of the data folder gets the text, replaced whole.
    static bool WriteTaskFile(const std::string& name, const std::string& text);

    // The template of a kind; null when the kind has none.
    static const TaskTemplateNew* FindTemplate(TaskTypeNew type);
    static void Reset();
};
