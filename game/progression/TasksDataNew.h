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

    // The template of a kind; null when the kind has none.
    static const TaskTemplateNew* FindTemplate(TaskTypeNew type);
    static void Reset();
};
