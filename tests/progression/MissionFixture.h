/*
 * Fills the static mission and achievement tables with small test data and collects the manager's
 * completion events. SetUp adds the templates, then a test calls tables() for its missions and, if
 * it wants events, listen() after that. The order matters because tables() replaces the manager,
 * and subscriptions belong to the instance they were made on.
 */
#pragma once

#include "engine/core/Log.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/TasksDataNew.h"
#include "game/progression/TasksManagerNew.h"
#include "profile/ProfileFixture.h"

#include <string>
#include <vector>

// A profile in a scratch folder with mission tables laid by the test: a template per
// kind used below, and the sets and achievements each test asks for.
class MissionFixture : public ProfileFixture {
protected:
    using T = TaskTypeNew;
    using A = TaskTargetNew;

    void SetUp() override {
        ProfileFixture::SetUp();
        TasksDataNew::Reset();
        AchievementsNew::Reset();
        kind(T::EarnCoin, A::EarnCoin);
        kind(T::Jump, A::Jump);
        // Shares its target with plain Jump and differs only in the flag, so one kind of progress
        // can be tested with and without the single run rule.
        kind(T::JumpSingleRun, A::Jump, [](TaskTemplateNew& t) { t.singleRun = true; });
        kind(T::GetExactlyAmountOfCoins, A::GetExactlyAmountOfCoins,
             [](TaskTemplateNew& t) { t.completeIfEqual = true; });
        kind(T::CrashBarriers, A::CrashBarriers, [](TaskTemplateNew& t) { t.completeIfLess = true; });
        kind(T::CrashBarriersSingleRun, A::CrashBarriers, [](TaskTemplateNew& t) {
            t.completeIfLess = true;
            t.singleRun = true;
        });
        kind(T::Roll, A::Roll);
        TasksManagerNew::ResetInstance();
    }

    void TearDown() override {
        // The manager goes before the tables it works from, and its callbacks, which hold this
        // fixture, go with it.
        TasksManagerNew::ResetInstance();
        TasksDataNew::Reset();
        AchievementsNew::Reset();
        ProfileFixture::TearDown();
    }

    // F needs a default type because a default argument cannot deduce it. The plain lambda
    // converts to this function pointer when no tune is given.
    template <class F = void (*)(TaskTemplateNew&)>
    static void kind(
        T type, A target, F tune = [](TaskTemplateNew&) {}) {
        TaskTemplateNew t;
        t.taskTarget = target;
        t.ultraShortDescription = LanguageKey::TASK_EARNCOIN_ULTRASHORT_DESCRIPTION;
        // Runs after the common fields are set, so a test may override those too.
        tune(t);
        TasksDataNew::DicTaskTemplates.emplace_back(type, t);
    }

    // One storyline set of these missions, and the given achievements.
    static void tables(std::vector<TaskNew> missions, std::vector<TaskNew> achievements = {}) {
        TasksDataNew::LstSingleuseTask = {std::move(missions)};
        // The size must be read before the vector is moved from below. Count, infos and array have
        // to agree in length.
        AchievementsNew::NUMBER_OF_ACHIEVEMENTS = static_cast<int>(achievements.size());
        AchievementsNew::_achievementInfos.assign(achievements.size(), AchievementInfoNew{});
        AchievementsNew::_achievementArray = std::move(achievements);
        TasksManagerNew::ResetInstance();
    }

    TasksManagerNew& tasks() { return TasksManagerNew::Instance(); }
    PlayerInfoNew& profile() { return PlayerInfoNew::Instance(); }
    int progress(int slot) { return tasks().GetTaskInfo(slot).progress; }

    // Counts the completion events of the manager.
    void listen() {
        // The callbacks hold this fixture, so it must outlive the manager instance.
        tasks().onTaskComplete.subscribe([this](const std::string& text) { missionEvents.push_back(text); });
        tasks().onAchievementComplete.subscribe(
            [this](const std::string& text) { achievementEvents.push_back(text); });
    }
    std::vector<std::string> missionEvents;
    std::vector<std::string> achievementEvents;
};
