#pragma once

#include "engine/core/Event.h"
#include "game/core/TaskTargetNew.h"
#include "game/progression/AchievementInfoNew.h"
#include "game/progression/TaskInfoNew.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

// Counts what the player does against the three missions of the current set (slots 0-2)
// and every achievement (slots 3 and up), raises the completion events and moves the
// player from one mission set to the next. Progress lives in the profile; the tables in
// TasksDataNew and AchievementsNew.
class TasksManagerNew {
public:
    static constexpr int kTasksPerSet = 3;
    static constexpr const char* kPauseScreen = "PauseUI";

    using TaskSetCompleteHandler = engine::Event<>;
    using TaskCompleteHandler = engine::Event<std::string>;
    using AchievementCompleteHandler = engine::Event<std::string>;

    static TasksManagerNew& Instance();
    static void ResetInstance();

    TaskSetCompleteHandler onTaskSetComplete;
    TaskCompleteHandler onTaskComplete;
    AchievementCompleteHandler onAchievementComplete;

    void PlayerDidThis(TaskTargetNew myTask, int magnitude, int taskToIgnore);
    void RemoveProgressForThis(TaskTargetNew myTask);
    void ResetProgressForTaskIndex(int questIndex);
    void Complete(int task, float completedFactor, bool sendEvenIfInRun);
    void SkipTask(int taskNumber);

    bool inRun() const { return _currentRunProgress.has_value(); }
    void inRun(bool value);

    const std::vector<TaskNew>& combinedArray() const;
    const std::vector<TaskTemplateNew>& templates() const;
    const std::vector<std::vector<TaskNew>>& ListTaskSet() const;
    int currentTaskSet() const;
    int TaskSetStoryCount() const;
    int SlotCount() const { return static_cast<int>(combinedArray().size()); }

    std::vector<TaskInfoNew> GetTaskInfo() const;
    TaskInfoNew GetTaskInfo(int taskNumber) const;
    void GetTaskInfo(int taskNumber, TaskInfoNew& info) const;
    const AchievementInfoNew* GetAchievementInfo(int taskNumber) const;
    bool IsTaskTargetActive(TaskTargetNew target) const;
    // Landing: below local height 1 the runner touched the ground.
    void OnChangeIsCharacterOnGround(const engine::Transform& characterTransform);

    void GetNewTaskSet();
    void CheckGetNextTask(const std::function<void(bool)>& refreshTask);

private:
    TasksManagerNew();
    void fillSlots() const;
    int achievementCount() const;
    int storedProgress(int slot) const;
    void storeProgress(int slot, int value);
    std::string completionText(int slot) const;
    void countSlot(int slot, TaskTargetNew myTask, int magnitude);
    void endRunTracking();

    mutable std::vector<TaskNew> _combinedArray;
    mutable std::vector<TaskTemplateNew> _templates;
    mutable int _currentTaskSetLoaded = -1;
    mutable int _currentTaskTemplateSetLoaded = -1;
    std::optional<std::vector<int>> _currentRunProgress;
    mutable std::optional<std::vector<std::vector<TaskNew>>> _listTaskSet;

    static std::unique_ptr<TasksManagerNew>& slot();
};
