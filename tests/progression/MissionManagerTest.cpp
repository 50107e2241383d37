/*
 * Reports player actions to the mission manager and checks the progress stored for the slots, the
 * completion events and the choice of the next mission set. The tests on MissionManagerTest
 * install their own tables first, report actions through PlayerDidThis and then read progress back
 * by slot index: missions take slots 0 to 2 and achievements follow from 3. The last argument of a
 * report names a slot to leave out, and -1 leaves out none. Where event lists are checked,
 * listen() comes before the first report. The tests on MissionSetTest replace the lists of sets
 * instead and follow the step from one set to the next.
 */
#include "MissionFixture.h"
#include "game/core/Strings.h"
#include "game/progression/LevelExpManagerNew.h"

#include <climits>

namespace {

class MissionManagerTest : public MissionFixture {};

TEST_F(MissionManagerTest, CountingUpStoresTheAimAndRaisesOnce) {
    tables({{T::EarnCoin, 10}, {T::Jump, 5}, {T::Roll, 5}});
    listen();
    // From 8, a report of 5 would make 13; the stored value has to stop at the aim of 10, which is
    // also the number in the event text.
    profile().SetCurrentTaskProgress(0, 8);
    tasks().PlayerDidThis(A::EarnCoin, 5, -1);
    EXPECT_EQ(progress(0), 10);
    ASSERT_EQ(missionEvents.size(), 1u);
    EXPECT_EQ(missionEvents[0], "10 coins collected") << "the short text with the aim";
    tasks().PlayerDidThis(A::EarnCoin, 5, -1);
    EXPECT_EQ(progress(0), 10);
    EXPECT_EQ(missionEvents.size(), 1u) << "a complete mission raises nothing more";
}

TEST_F(MissionManagerTest, SingleRunCountsOnlyWithinOneTrackedRun) {
    // One Jump report reaches both slot 0 and slot 1, so the two counting rules can be compared on
    // the same input.
    tables({{T::JumpSingleRun, 10}, {T::Jump, 100}, {T::Roll, 5}});
    tasks().PlayerDidThis(A::Jump, 4, -1);
    EXPECT_EQ(progress(0), 0) << "no run tracked: the single-run slot ignores it";
    EXPECT_EQ(progress(1), 4) << "the plain slot of the same action counts";
    // The plain slot adds up to 4 + 6 + 6 = 16, while the single-run slot starts again with the
    // second run and gets no further than 6 of 10.
    for (int run = 0; run < 2; ++run) {
        tasks().inRun(true);
        tasks().PlayerDidThis(A::Jump, 6, -1);
        tasks().inRun(false);
    }
    EXPECT_FALSE(tasks().GetTaskInfo(0).complete) << "6 + 6 over two runs is not 10 in one";
    EXPECT_EQ(progress(1), 16);
}

TEST_F(MissionManagerTest, CompleteIfEqualTakesOnlyTheExactPayout) {
    tables({{T::GetExactlyAmountOfCoins, 100}, {T::Jump, 5}, {T::Roll, 5}});
    // 99 and 101 lie directly on either side of the aim, and 250 is far past it. The misses must
    // not spoil the slot either, as the same slot still completes on 100 afterwards.
    for (int payout : {99, 101, 250}) {
        tasks().PlayerDidThis(A::GetExactlyAmountOfCoins, payout, -1);
        EXPECT_FALSE(tasks().GetTaskInfo(0).complete) << payout;
    }
    tasks().PlayerDidThis(A::GetExactlyAmountOfCoins, 100, -1);
    EXPECT_TRUE(tasks().GetTaskInfo(0).complete);
}

// Kept as it has always worked: "at most 3" completes at once on a first small report.
TEST_F(MissionManagerTest, CompleteIfLessCompletesOnTheFirstReportAndAtRunEnd) {
    tables({{T::CrashBarriers, 3}, {T::CrashBarriersSingleRun, 3}, {T::Roll, 5}});
    listen();
    // 1 is within the limit of 3, so slot 0 completes. Slot 1 counts the same action but no run is
    // tracked yet, hence the single event.
    tasks().PlayerDidThis(A::CrashBarriers, 1, -1);
    EXPECT_TRUE(tasks().GetTaskInfo(0).complete);
    EXPECT_EQ(missionEvents.size(), 1u);

    tasks().inRun(true);
    // Slot 0 is left out of this report. For slot 1, 5 is above the limit of 3, so the end of the
    // run must not complete it.
    tasks().PlayerDidThis(A::CrashBarriers, 5, 0);
    tasks().inRun(false);
    EXPECT_FALSE(tasks().GetTaskInfo(1).complete) << "overshot in the run";

    // The overshoot must not carry over: the new run starts from nothing, and ending it with no
    // hit satisfies "at most 3".
    tasks().inRun(true);
    tasks().inRun(false);
    EXPECT_TRUE(tasks().GetTaskInfo(1).complete) << "never hit in a run: met at its end";
    EXPECT_EQ(missionEvents.size(), 2u);
}

TEST_F(MissionManagerTest, AchievementsCompletedInARunStaySilent) {
    // The three Roll missions fill slots 0 to 2, so the Jump achievement is slot 3 and the
    // EarnCoin achievement slot 4.
    tables({{T::Roll, 5}, {T::Roll, 5}, {T::Roll, 5}}, {{T::Jump, 2}, {T::EarnCoin, 3}});
    listen();
    tasks().inRun(true);
    tasks().PlayerDidThis(A::Jump, 2, -1);
    tasks().inRun(false);
    EXPECT_TRUE(tasks().GetTaskInfo(3).complete);
    EXPECT_TRUE(achievementEvents.empty()) << "neither in the run nor at its end";
    tasks().PlayerDidThis(A::EarnCoin, 3, -1);
    EXPECT_EQ(achievementEvents.size(), 1u) << "outside a run it is told";
}

TEST_F(MissionManagerTest, ResetsNeverLowerACompleteSlotAndIgnoreLeavesOneOut) {
    tables({{T::Jump, 5}, {T::Jump, 50}, {T::Jump, 50}}, {{T::Jump, 50}});
    tasks().PlayerDidThis(A::Jump, 5, 2);
    EXPECT_EQ(progress(0), 5);
    EXPECT_EQ(progress(1), 5);
    EXPECT_EQ(progress(2), 0) << "slot 2 was left out";
    EXPECT_EQ(progress(3), 5);
    // The reset puts the open slots 1 and 3 back to 0, but slot 0 has reached its aim of 5 and
    // keeps it.
    tasks().RemoveProgressForThis(A::Jump);
    EXPECT_EQ(progress(0), 5) << "complete";
    EXPECT_EQ(progress(1), 0);
    EXPECT_EQ(progress(3), 0);
}

TEST_F(MissionManagerTest, SumsSaturateInsteadOfOverflowing) {
    tables({{T::Jump, INT_MAX}, {T::Roll, 5}, {T::Roll, 5}});
    // INT_MAX - 1 plus INT_MAX does not fit in an int, and signed overflow is undefined behaviour
    // in C++, so the sum has to be limited before it is stored.
    profile().SetCurrentTaskProgress(0, INT_MAX - 1);
    tasks().PlayerDidThis(A::Jump, INT_MAX, -1);
    EXPECT_EQ(progress(0), INT_MAX);
    tables({{T::Jump, 10}, {T::Roll, 5}, {T::Roll, 5}});
    // 3 + INT_MIN does fit, so it is stored exactly: only sums outside the range are cut, and a
    // negative result is not raised to 0.
    profile().SetCurrentTaskProgress(0, 3);
    tasks().PlayerDidThis(A::Jump, INT_MIN, -1);
    EXPECT_EQ(progress(0), INT_MIN + 3) << "a non-finite lane time reports the smallest int";
}

TEST_F(MissionManagerTest, AListenerMayReportAgainWhileACompletionIsRaised) {
    tables({{T::Jump, 1}, {T::EarnCoin, 10}, {T::Roll, 5}});
    int raised = 0;
    // The first call reports from inside the event. The coins complete slot 1 and call the
    // listener again, where the counter stops further reports; the nested jump must find slot 0
    // already complete. A manager that stored the completion after raising it would raise the jump
    // twice.
    tasks().onTaskComplete.subscribe([&](const std::string&) {
        if (++raised == 1) {
            tasks().PlayerDidThis(A::EarnCoin, 10, -1);
            tasks().PlayerDidThis(A::Jump, 1, -1);
        }
    });
    tasks().PlayerDidThis(A::Jump, 1, -1);
    EXPECT_EQ(raised, 2) << "the jump once, the coins once";
    EXPECT_EQ(progress(0), 1);
    EXPECT_EQ(progress(1), 10);
}

TEST_F(MissionManagerTest, TheFirstSlotOfATargetDecidesWhetherItIsActive) {
    tables({{T::Jump, 2}, {T::Jump, 50}, {T::Roll, 5}});
    EXPECT_TRUE(tasks().IsTaskTargetActive(A::Jump));
    tasks().PlayerDidThis(A::Jump, 2, -1);
    EXPECT_FALSE(tasks().IsTaskTargetActive(A::Jump)) << "slot 0 is complete although slot 1 is not";
    EXPECT_FALSE(tasks().IsTaskTargetActive(A::Chestes)) << "no slot counts it";
}

class MissionSetTest : public MissionFixture {
protected:
    // Ten storyline sets and three repeatable sets of three missions.
    void SetUp() override {
        MissionFixture::SetUp();
        // The sets are identical, so only the set index tells them apart.
        std::vector<TaskNew> set = {{T::Jump, 5}, {T::Roll, 5}, {T::EarnCoin, 5}};
        TasksDataNew::LstSingleuseTask.assign(10, set);
        TasksDataNew::LstRepeatableTask.assign(3, set);
        // The reset follows the new lists, so that the manager used by the tests starts from them.
        TasksManagerNew::ResetInstance();
    }
    // Puts the profile on the given set, asks for the next one and returns the index chosen. The
    // missions need not be completed, as GetNewTaskSet is called directly.
    int finish(int set) {
        profile().InitCurrentTaskSet(set, 3, true);
        tasks().GetNewTaskSet();
        return profile().currentTaskSet();
    }
};

TEST_F(MissionSetTest, StorylineOnceThenTheRepeatableSetsInACycle) {
    EXPECT_EQ(tasks().TaskSetStoryCount(), 10);
    // Indices 0 to 9 are the storyline and 10 to 12 the repeatable sets, so 9 leads into 10 and 12
    // wraps back to 10. Finishing a repeatable set asks for a super chest, seen here through its
    // log message.
    struct Case {
        int finished, next;
        bool superChest;
    } cases[] = {{9, 10, false}, {10, 11, true}, {11, 12, true}, {12, 10, true}, {0, 1, false}};
    for (const Case& c : cases) {
        // A capture per case keeps a message from an earlier case from answering for this one.
        engine::LogCapture log;
        EXPECT_EQ(finish(c.finished), c.next) << c.finished;
        EXPECT_EQ(log.contains("queues nothing for the origin SuperChest"), c.superChest) << c.finished;
    }
}

TEST_F(MissionSetTest, TheNextSetWaitsForPaidRewardsAndTheCoolDown) {
    // Collects what the callback is told: true when the missions are to show, false when the wait
    // is.
    std::vector<bool> refreshes;
    auto refresh = [&](bool shown) { refreshes.push_back(shown); };
    tasks().CheckGetNextTask(refresh);
    EXPECT_EQ(refreshes.back(), true) << "rewards not paid: the missions show";
    for (int i = 0; i < 3; ++i) {
        profile().SetCurrentTaskReward(i, true);
    }
    tasks().CheckGetNextTask(refresh);
    EXPECT_EQ(profile().currentTaskSet(), 1) << "a fresh install has no cool-down";
    EXPECT_TRUE(refreshes.back());
    EXPECT_FALSE(profile().GetIndexTaskRewardPayedOut(0));

    for (int i = 0; i < 3; ++i) {
        profile().SetCurrentTaskReward(i, true);
    }
    // Four hours are 14400 seconds: 14399 falls one second short, and the 2 added below make
    // 14401.
    advance(14399);
    tasks().CheckGetNextTask(refresh);
    EXPECT_FALSE(refreshes.back()) << "four hours have not passed";
    EXPECT_EQ(profile().currentTaskSet(), 1);
    advance(2);
    tasks().CheckGetNextTask(refresh);
    EXPECT_EQ(profile().currentTaskSet(), 2);
    // An empty callback has to be accepted as well.
    tasks().CheckGetNextTask(nullptr);
}

TEST_F(MissionSetTest, SkipAndTheDeveloperCoolDown) {
    tasks().SkipTask(1);
    EXPECT_TRUE(tasks().GetTaskInfo(1).complete);
    // SetNewTime starts the wait and ForceCoolingDownOver ends it, both without moving the clock.
    LevelExpManagerNew::Instance().SetNewTime();
    EXPECT_FALSE(LevelExpManagerNew::Instance().IsCoolingDownOver());
    LevelExpManagerNew::Instance().ForceCoolingDownOver();
    EXPECT_TRUE(LevelExpManagerNew::Instance().IsCoolingDownOver());
}

} // namespace
