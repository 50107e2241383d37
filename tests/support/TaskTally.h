#pragma once

#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileStorage.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/TasksDataNew.h"
#include "game/progression/TasksManagerNew.h"
#include "support/TempDir.h"

#include <climits>

// Lays mission tables in which every action has an achievement of its own with an aim no
// run reaches, so the real mission manager keeps a running total per action. The tables
// are laid before the profile is first used (it sizes its achievement list then).
class TaskTally {
public:
    static constexpr int kActions = 67;

    // With a scratch profile folder of its own, for fixtures that have none.
    static TaskTally WithScratchProfile() { return TaskTally(true); }
    TaskTally() : TaskTally(false) {}
    ~TaskTally() {
        if (dir_) {
            PlayerInfoNew::ResetInstance();
            TasksManagerNew::ResetInstance();
            engine::PersistentData::resetPath();
            engine::SettingsStore::resetInstance();
        }
    }
    TaskTally(TaskTally&&) = default;

    // The running total of an action since the last reset of its count.
    static int Of(TaskTargetNew target) {
        return PlayerInfoNew::Instance().GetCurrentTaskProgress(TasksManagerNew::kTasksPerSet +
                                                                static_cast<int>(target));
    }

private:
    explicit TaskTally(bool scratch) {
        if (scratch) {
            dir_ = std::make_unique<TempDir>();
            ProfileStorage::setPersistentDataPath(dir_->path());
            PlayerInfoNew::ResetInstance();
        }
        TasksDataNew::Reset();
        AchievementsNew::Reset();
        for (int a = 0; a < kActions; ++a) {
            auto type = static_cast<TaskTypeNew>(1000 + a);
            TaskTemplateNew t;
            t.taskTarget = static_cast<TaskTargetNew>(a);
            TasksDataNew::DicTaskTemplates.emplace_back(type, t);
            AchievementsNew::_achievementArray.emplace_back(type, INT_MAX);
        }
        AchievementsNew::_achievementInfos.assign(kActions, AchievementInfoNew{});
        AchievementsNew::NUMBER_OF_ACHIEVEMENTS = kActions;
        TasksManagerNew::ResetInstance();
    }

    std::unique_ptr<TempDir> dir_;
};
