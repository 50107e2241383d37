/*
 * Counts what the player does towards the current missions and the achievements, which share one
 * row of slots: missions first, achievements after them. PlayerDidThis sends each report to the
 * slots, countSlot applies the template's rule, and Complete announces the result. Lasting
 * progress lives in PlayerInfoNew, while _currentRunProgress holds counts for the length of a run.
 * CheckGetNextTask moves on to another set once rewards are paid and the cool-down is over. The
 * tables of TasksDataNew must be loaded before the first use.
 */
#include "game/progression/TasksManagerNew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/NotificationsObserverNew.h"
#include "game/progression/RewardManagerNew.h"
#include "game/progression/TasksDataNew.h"
#include "game/run/CharacterNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>

std::unique_ptr<TasksManagerNew>& TasksManagerNew::slot() {
    static std::unique_ptr<TasksManagerNew> instance;
    return instance;
}

// The pointer is still empty while the constructor runs, so nothing called from there may come
// back through Instance().
TasksManagerNew& TasksManagerNew::Instance() {
    auto& instance = slot();
    if (!instance) {
        instance.reset(new TasksManagerNew());
    }
    return *instance;
}

// References obtained from Instance() dangle after this. The next call builds a new manager, which
// copies the tables again.
void TasksManagerNew::ResetInstance() {
    slot().reset();
}

TasksManagerNew::TasksManagerNew() {
    auto& profile = PlayerInfoNew::Instance();
    // A stored set of -1 marks a profile that has not been given one; it starts at set 0, with a
    // mission count of 0 if no sets were loaded.
    if (profile.currentTaskSet() == -1) {
        const auto& sets = ListTaskSet();
        int count = sets.empty() ? 0 : static_cast<int>(sets[0].size());
        profile.InitCurrentTaskSet(0, count, true);
    }
}

// Joins the sets once, storyline before repeatable, so a set's index is its place in the joined
// list: with 10 storyline and 4 repeatable sets, 0 to 9 are storyline and 10 to 13 repeat.
const std::vector<std::vector<TaskNew>>& TasksManagerNew::ListTaskSet() const {
    if (!_listTaskSet) {
        _listTaskSet = TasksDataNew::LstSingleuseTask;
        _listTaskSet->insert(_listTaskSet->end(), TasksDataNew::LstRepeatableTask.begin(),
                             TasksDataNew::LstRepeatableTask.end());
    }
    return *_listTaskSet;
}

int TasksManagerNew::currentTaskSet() const {
    return PlayerInfoNew::Instance().currentTaskSet();
}

// Subtracts the live repeatable table from the cached list, so that table must keep the size it
// had when the copy was made.
int TasksManagerNew::TaskSetStoryCount() const {
    return static_cast<int>(ListTaskSet().size() - TasksDataNew::LstRepeatableTask.size());
}

int TasksManagerNew::achievementCount() const {
    // Without a readable achievement table there are no achievement slots.
    int loaded = static_cast<int>(AchievementsNew::achievementArray().size());
    // The cap at the loaded size keeps fillSlots from indexing past the achievement array.
    return std::clamp(AchievementsNew::NUMBER_OF_ACHIEVEMENTS, 0, loaded);
}

// Refreshes the cached slots when the profile's set index differs from the one loaded. Achievement
// slots are filled on the first call only; a change of set rewrites just the mission slots, so the
// arrays keep their size. Methods that index these arrays rely on this having run.
void TasksManagerNew::fillSlots() const {
    const int set = currentTaskSet();
    if (!_combinedArray.empty() && _currentTaskSetLoaded == set) {
        return;
    }
    auto templateOf = [](TaskTypeNew type) {
        const TaskTemplateNew* t = TasksDataNew::FindTemplate(type);
        return t ? *t : TaskTemplateNew{};
    };
    if (_combinedArray.empty()) {
        const int n = achievementCount();
        _combinedArray.assign(static_cast<std::size_t>(kTasksPerSet + n), TaskNew{});
        _templates.assign(_combinedArray.size(), TaskTemplateNew{});
        for (int i = 0; i < n; ++i) {
            const TaskNew& a = AchievementsNew::achievementArray()[static_cast<std::size_t>(i)];
            _combinedArray[static_cast<std::size_t>(kTasksPerSet + i)] = a;
            _templates[static_cast<std::size_t>(kTasksPerSet + i)] = templateOf(a.type);
        }
    }
    const auto& sets = ListTaskSet();
    // An index outside the list, which GetNewTaskSet can produce when there are no repeatable
    // sets, gives empty missions instead of a bad read.
    const bool known = set >= 0 && set < static_cast<int>(sets.size());
    for (int i = 0; i < kTasksPerSet; ++i) {
        // A set short of three missions leaves the rest empty: they count nothing.
        TaskNew task;
        if (known && i < static_cast<int>(sets[static_cast<std::size_t>(set)].size())) {
            task = sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(i)];
        }
        _combinedArray[static_cast<std::size_t>(i)] = task;
        _templates[static_cast<std::size_t>(i)] = templateOf(task.type);
    }
    _currentTaskSetLoaded = set;
    _currentTaskTemplateSetLoaded = set;
}

const std::vector<TaskNew>& TasksManagerNew::combinedArray() const {
    fillSlots();
    return _combinedArray;
}

const std::vector<TaskTemplateNew>& TasksManagerNew::templates() const {
    fillSlots();
    return _templates;
}

int TasksManagerNew::storedProgress(int slot) const {
    return PlayerInfoNew::Instance().GetCurrentTaskProgress(slot);
}

void TasksManagerNew::storeProgress(int slot, int value) {
    PlayerInfoNew::Instance().SetCurrentTaskProgress(slot, value);
}

// taskToIgnore is the index of a slot to leave out; -1 matches no slot, so every one is
// considered.
void TasksManagerNew::PlayerDidThis(TaskTargetNew myTask, int magnitude, int taskToIgnore) {
    // The slot count is fixed once filled. A listener may report again, change the set or
    // end the run inside a completion, so every slot reads the state afresh.
    const int count = SlotCount();
    for (int s = 0; s < count; ++s) {
        if (s != taskToIgnore) {
            fillSlots();
            countSlot(s, myTask, magnitude);
        }
    }
}

// Applies one report to one slot. Goals limited to a single run are skipped outside a run, as
// there is no run count to add to.
void TasksManagerNew::countSlot(int s, TaskTargetNew myTask, int magnitude) {
    const auto i = static_cast<std::size_t>(s);
    const TaskTemplateNew t = _templates[i];
    const int aim = _combinedArray[i].aim;
    const bool tracked = inRun() && i < _currentRunProgress->size();
    if ((t.singleRun && !tracked) || t.taskTarget != myTask) {
        return;
    }
    int p = storedProgress(s);
    // An unfinished single-run goal continues from this run's count. A finished one keeps its
    // stored value, so the total stays at or above the aim and an ordinary goal is not announced
    // twice.
    if (t.singleRun && p < aim) {
        p = (*_currentRunProgress)[i];
    }
    const int q = SatIntNew::add(p, magnitude);
    const float factor = aim != 0 ? static_cast<float>(q) / static_cast<float>(aim) : 0.0f;
    if (t.completeIfLess) {
        // With an aim of 5 and a run count of 0, a report of 3 stores 5 and completes at once,
        // while a report of 7 only moves the run count to 7.
        if (q <= aim) {
            if (t.singleRun) {
                (*_currentRunProgress)[i] = q;
            }
            storeProgress(s, aim);
            Complete(s, 1.0f, false);
        } else if (t.singleRun) {
            (*_currentRunProgress)[i] = q;
        } else {
            storeProgress(s, q);
            Complete(s, factor, false);
        }
    } else if (t.completeIfEqual) {
        // For the exact coin goal the report itself is the amount to compare; other targets
        // compare the running total. A miss stores nothing.
        const int v = myTask == TaskTargetNew::GetExactlyAmountOfCoins ? magnitude : q;
        if (v == aim) {
            storeProgress(s, aim);
            Complete(s, 1.0f, false);
        }
    } else if (q >= aim) {
        // Stored progress is capped at the aim. With an aim of 10 and a count of 7, a report of 5
        // makes 12, stores 10 and completes; a further report finds p already at 10 and stays
        // silent.
        storeProgress(s, aim);
        if (p < aim) {
            Complete(s, 1.0f, false);
        }
    } else if (t.singleRun) {
        (*_currentRunProgress)[i] = q;
    } else {
        // Lasting goals are stored at every step, with the run count kept level with them.
        // Single-run goals above reach the profile only on completion, so leaving a run early
        // stores no part of them.
        if (tracked) {
            (*_currentRunProgress)[i] = q;
        }
        storeProgress(s, q);
        Complete(s, factor, false);
    }
}

std::string TasksManagerNew::completionText(int slot) const {
    const auto i = static_cast<std::size_t>(slot);
    return TextFormatNew::Arg0(Strings::Get(_templates[i].ultraShortDescription),
                               std::to_string(_combinedArray[i].aim));
}

// Only announces; callers store the progress first. Notices go out for a factor of exactly 1,
// which callers pass as a literal, so a partial 3 of 10 (0.3) raises nothing. sendEvenIfInRun
// matters to achievements alone, since missions return earlier.
void TasksManagerNew::Complete(int task, float completedFactor, bool sendEvenIfInRun) {
    fillSlots();
    if (task < 0) {
        return;
    }
    if (task < kTasksPerSet) {
        if (completedFactor == 1.0f) {
            std::string text = completionText(task);
            // Until the slide-in notices listen, the log is where a completion shows.
            engine::Log::info("Mission complete: " + text);
            if (!onTaskComplete.empty()) {
                onTaskComplete.raise(text);
            }
        }
        return;
    }
    // An achievement met during a run has its progress stored already; what is held back is the
    // event and the notification.
    if (inRun() && !sendEvenIfInRun) {
        return;
    }
    if (task - kTasksPerSet >= achievementCount()) {
        engine::Log::error("Tasks.Complete: achievement index is out of bounds");
        return;
    }
    if (completedFactor == 1.0f) {
        if (!onAchievementComplete.empty()) {
            onAchievementComplete.raise(completionText(task));
        }
        NotificationsObserverNew::Instance().NotifyNotificationDataChange(
            NotificationTypeNew::AchiementFinished);
    }
}

void TasksManagerNew::RemoveProgressForThis(TaskTargetNew myTask) {
    const int count = SlotCount();
    for (int s = 0; s < count; ++s) {
        if (_templates[static_cast<std::size_t>(s)].taskTarget == myTask) {
            ResetProgressForTaskIndex(s);
        }
    }
}

void TasksManagerNew::ResetProgressForTaskIndex(int questIndex) {
    fillSlots();
    if (questIndex < 0 || questIndex >= SlotCount()) {
        return;
    }
    const auto i = static_cast<std::size_t>(questIndex);
    // A goal already met keeps its progress: with an aim of 100, a stored 40 falls to 0 but 100
    // stays. Without this, breaking a streak later would take back a finished mission.
    if (storedProgress(questIndex) >= _combinedArray[i].aim) {
        return;
    }
    storeProgress(questIndex, 0);
    if (inRun() && i < _currentRunProgress->size()) {
        (*_currentRunProgress)[i] = 0;
    }
}

// Takes mission slots only, not achievements. Storing the aim makes GetTaskInfo report the mission
// complete; its reward is not marked paid here.
void TasksManagerNew::SkipTask(int taskNumber) {
    fillSlots();
    if (taskNumber < 0 || taskNumber >= kTasksPerSet) {
        return;
    }
    storeProgress(taskNumber, _combinedArray[static_cast<std::size_t>(taskNumber)].aim);
    Complete(taskNumber, 1.0f, false);
}

void TasksManagerNew::inRun(bool value) {
    if (value) {
        // Starting a run zeroes the count of every slot, also when a run is already being tracked.
        // Ending one that is not tracked does nothing.
        _currentRunProgress = std::vector<int>(static_cast<std::size_t>(SlotCount()), 0);
    } else if (inRun()) {
        endRunTracking();
    }
}

void TasksManagerNew::endRunTracking() {
    auto* ui = UIScreenControllerNew::Instance();
    // When the run ends from the pause screen, the at-most goals below are not granted.
    const bool paused = ui && ui->GetTopScreenName() == kPauseScreen;
    const int count = SlotCount();
    // inRun() is tested on each pass because a listener called by Complete may end the run, which
    // would leave no run counts to read.
    for (int s = 0; !paused && s < count && inRun(); ++s) {
        // A complete-if-less run goal that was never overshot is met by the run's end.
        const auto i = static_cast<std::size_t>(s);
        const TaskTemplateNew& t = _templates[i];
        if (t.singleRun && t.completeIfLess && i < _currentRunProgress->size() &&
            (*_currentRunProgress)[i] < _combinedArray[i].aim) {
            storeProgress(s, _combinedArray[i].aim);
            Complete(s, 1.0f, false);
        }
    }
    // The last stretch in one lane has no lane change to report it, so it is reported here. This
    // must come before the run counts are dropped, or single-run goals would ignore it.
    if (CharacterNew* character = CharacterNew::Instance()) {
        double since = engine::Time::time() - static_cast<double>(character->sameLaneTimeStamp);
        PlayerDidThis(TaskTargetNew::StayInOneLane, SatIntNew::truncOrMin(since), -1);
    }
    // Comes after the report above, so a stretch long enough still counts, and an unfinished one
    // does not carry over into the next run.
    RemoveProgressForThis(TaskTargetNew::StayInOneLane);
    _currentRunProgress.reset();
}

std::vector<TaskInfoNew> TasksManagerNew::GetTaskInfo() const {
    std::vector<TaskInfoNew> infos(static_cast<std::size_t>(SlotCount()));
    for (std::size_t i = 0; i < infos.size(); ++i) {
        GetTaskInfo(static_cast<int>(i), infos[i]);
    }
    return infos;
}

TaskInfoNew TasksManagerNew::GetTaskInfo(int taskNumber) const {
    TaskInfoNew info;
    GetTaskInfo(taskNumber, info);
    return info;
}

// Overwrites info with defaults first, so an index out of range yields an empty result and not the
// caller's old data.
void TasksManagerNew::GetTaskInfo(int taskNumber, TaskInfoNew& info) const {
    fillSlots();
    info = TaskInfoNew{};
    if (taskNumber < 0 || taskNumber >= SlotCount()) {
        return;
    }
    const auto i = static_cast<std::size_t>(taskNumber);
    info.task = _combinedArray[i];
    info.template_ = _templates[i];
    info.progress = storedProgress(taskNumber);
    // An aim of 0 is met by a stored progress of 0, so an empty slot can read as complete.
    info.complete = info.progress >= info.task.aim;
}

// Achievement slots follow the missions, so with three missions slot 5 maps to entry 2. Mission
// slots and indexes past the loaded infos give null.
const AchievementInfoNew* TasksManagerNew::GetAchievementInfo(int taskNumber) const {
    const auto& infos = AchievementsNew::achievementInfo();
    int index = taskNumber - kTasksPerSet;
    if (taskNumber < kTasksPerSet || taskNumber >= SlotCount() || index >= static_cast<int>(infos.size())) {
        return nullptr;
    }
    return &infos[static_cast<std::size_t>(index)];
}

// The first slot with this target decides, missions before achievements; later slots with the same
// target are not looked at.
bool TasksManagerNew::IsTaskTargetActive(TaskTargetNew target) const {
    const int count = SlotCount();
    for (int s = 0; s < count; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (_templates[i].taskTarget == target) {
            return storedProgress(s) < _combinedArray[i].aim;
        }
    }
    return false;
}

void TasksManagerNew::OnChangeIsCharacterOnGround(const engine::Transform& characterTransform) {
    if (characterTransform.localPosition().y < 1.0f) {
        RemoveProgressForThis(TaskTargetNew::EarnCoinWithoutTouchingGround);
    }
}

// Order matters here: the finished set is reported while it is still current, then the profile is
// switched, and reaching the new set is reported last so that it counts towards the new missions.
void TasksManagerNew::GetNewTaskSet() {
    PlayerDidThis(TaskTargetNew::TaskSet, 1, -1);
    if (inRun()) {
        // Only the mission counts restart; achievements keep what they gathered in this run.
        std::fill_n(_currentRunProgress->begin(),
                    std::min<std::size_t>(kTasksPerSet, _currentRunProgress->size()), 0);
    }
    const int current = currentTaskSet();
    const int listLength = static_cast<int>(ListTaskSet().size());
    // True when the finished set is a repeatable one: with 10 storyline sets, index 9 gives 10 <
    // 10 and index 10 gives 10 < 11.
    if (TaskSetStoryCount() < SatIntNew::add(current, 1)) {
        // The queue holds no reward for a bare chest origin, so this asks for nothing to
        // celebrate; RewardManagerNew logs it. Outside a run the celebration is still
        // called up, to show whatever else waits.
        RewardManagerNew::AddRewardToUnlock(CelebrationRewardOriginNew::SuperChest);
        if (!inRun()) {
            if (UIScreenControllerNew* ui = UIScreenControllerNew::Instance()) {
                ui->QueueChest();
            }
        }
    }
    int next = current;
    // Wraps from the last set to the first repeatable one: with 10 storyline and 4 repeatable
    // sets, 13 becomes 9 and then 10. With no repeatable sets the index runs past the end, and the
    // length below is 0.
    if (next >= listLength - 1) {
        next -= static_cast<int>(TasksDataNew::LstRepeatableTask.size());
    }
    next = SatIntNew::add(next, 1);
    auto& profile = PlayerInfoNew::Instance();
    profile.taskCompletedSum(SatIntNew::add(profile.taskCompletedSum(), 1));
    const auto& sets = ListTaskSet();
    int length =
        next >= 0 && next < listLength ? static_cast<int>(sets[static_cast<std::size_t>(next)].size()) : 0;
    profile.InitCurrentTaskSet(next, length, true);
    PlayerDidThis(TaskTargetNew::ReachTaskSet, 1, -1);
}

// Needs both all rewards paid and the cool-down over to move on. Otherwise the callback gets true
// while a reward is still unpaid and false while only the wait remains. The callback may be empty.
void TasksManagerNew::CheckGetNextTask(const std::function<void(bool)>& refreshTask) {
    auto& levels = LevelExpManagerNew::Instance();
    const bool over = levels.IsCoolingDownOver();
    auto& profile = PlayerInfoNew::Instance();
    const bool allPaid = profile.CheckTaskRewardAllPayed();
    if (allPaid && over) {
        GetNewTaskSet();
        // The paid marks are cleared before the callback, so a list redrawn by it does not show
        // the new missions as already claimed.
        profile.ResetTaskReward();
        if (refreshTask) {
            refreshTask(true);
        }
        levels.SetNewTime();
    } else if (refreshTask) {
        refreshTask(!allPaid);
    }
}
