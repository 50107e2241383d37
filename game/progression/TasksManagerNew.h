#pragma once

#include "game/progression/TaskInfoNew.h"
#include "game/progression/TaskTargetNew.h"

#include <memory>
#include <set>
#include <vector>

// Minimal mission manager: the entry points the profile calls. It records what it is
// told so that callers can be checked; the progression subsystem's manager, which
// counts missions and achievements, replaces it.
class TasksManagerNew {
public:
    static constexpr int kTasksPerSet = 3;

    static TasksManagerNew& Instance();
    static void ResetInstance();

    void PlayerDidThis(TaskTargetNew myTask, int magnitude, int taskToIgnore);
    void RemoveProgressForThis(TaskTargetNew myTask);
    TaskInfoNew GetTaskInfo(int taskNumber) const;
    int TaskSetStoryCount() const { return taskSetStoryCount; }
    // Developer shortcuts: the current set's three missions count as done, and the wait
    // before the next set is over.
    void FinishCurrentTasks();
    void ForceOverCoolDown() { coolingDown = false; }

    struct Report {
        TaskTargetNew task;
        int magnitude;
        int taskToIgnore;
    };
    std::vector<Report> reports;
    std::vector<TaskTargetNew> removedProgress;
    std::set<int> completeSlots;
    int taskSetStoryCount = 0;
    bool coolingDown = false;
    // A run is under way; cleared when the run ends.
    bool inRun = false;

private:
    static std::unique_ptr<TasksManagerNew>& slot();
};
