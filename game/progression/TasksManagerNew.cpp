#include "game/progression/TasksManagerNew.h"

std::unique_ptr<TasksManagerNew>& TasksManagerNew::slot() {
    static std::unique_ptr<TasksManagerNew> instance;
    return instance;
}

TasksManagerNew& TasksManagerNew::Instance() {
    auto& instance = slot();
    if (!instance) {
        instance = std::make_unique<TasksManagerNew>();
    }
    return *instance;
}

void TasksManagerNew::ResetInstance() {
    slot().reset();
}

void TasksManagerNew::PlayerDidThis(TaskTargetNew myTask, int magnitude, int taskToIgnore) {
    reports.push_back({myTask, magnitude, taskToIgnore});
}

void TasksManagerNew::RemoveProgressForThis(TaskTargetNew myTask) {
    removedProgress.push_back(myTask);
}

TaskInfoNew TasksManagerNew::GetTaskInfo(int taskNumber) const {
    TaskInfoNew info;
    info.complete = completeSlots.count(taskNumber) > 0;
    return info;
}

void TasksManagerNew::FinishCurrentTasks() {
    for (int slot = 0; slot < kTasksPerSet; ++slot) {
        completeSlots.insert(slot);
    }
}
