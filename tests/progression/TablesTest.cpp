/*
 * Checks the loaders and writers of the progression tables: achievements, mission templates and
 * sets, and level bands. The fixture points the resource root at a temporary folder, so a test
 * writes the JSON it wants, loads it and then inspects the static tables. Those tables and the
 * resource cache are shared by the whole process, so they are reset on both sides of a fixture
 * test, and the cache is cleared again when a file is rewritten in mid-test. Two tests stand
 * outside the fixture: one reads the tables at the root in force, the other takes a level band
 * through its JSON and back.
 */
#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TasksDataNew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The tables read from a resource folder of the test's own.
class TablesTest : public ::testing::Test {
protected:
    // The old root must be saved before it is replaced, or TearDown would have nothing to restore.
    // The cache is cleared after the switch so that text loaded under the former root cannot
    // answer for the new folder.
    void SetUp() override {
        shipped = engine::Resources::root();
        engine::Resources::setRoot(dir.path());
        engine::Resources::clearCache();
        TasksDataNew::Reset();
        AchievementsNew::Reset();
        LevelExpManagerNew::ResetInstance();
    }
    // Runs while `dir` still exists, so the root is moved off the temporary folder before that
    // folder's owner is destroyed. Resetting the data path undoes the setPath() of the writers'
    // test and is done after the other tests as well.
    void TearDown() override {
        engine::PersistentData::resetPath();
        engine::Resources::setRoot(shipped);
        engine::Resources::clearCache();
        TasksDataNew::Reset();
        AchievementsNew::Reset();
        LevelExpManagerNew::ResetInstance();
    }
    // Takes the resource name as the loaders spell it, without an extension:
    // "Json/Task/Achievements" is written as "Json/Task/Achievements.json".
    void file(const std::string& name, const std::string& text) { dir.write(name + ".json", text); }

    TempDir dir;
    // The resource root that was in force before the test, put back by TearDown.
    std::filesystem::path shipped;
};

TEST_F(TablesTest, AchievementsJoinAMissionAndAReward) {
    // 20 is the count that holds without a file; a successful load replaces it by the number of
    // entries, here 3.
    EXPECT_EQ(AchievementsNew::NUMBER_OF_ACHIEVEMENTS, 20) << "before the file is read";
    // An entry is a string, not an object: the mission's JSON, a '-', then the reward's JSON. The
    // reward may be an empty object.
    file("Json/Task/Achievements", R"([
        "{\"type\":\"Jump\",\"goal\":500}-{\"icon\":\"jinbi\",\"rewardType\":1,\"rewardAmount\":200}",
        "{\"type\":\"Roll\",\"goal\":2.5}-{\"icon\":\"a\"}",
        "{\"type\":\"Roll\",\"goal\":3.5}-{}"])");
    ASSERT_TRUE(AchievementsNew::LoadFile());
    EXPECT_EQ(AchievementsNew::NUMBER_OF_ACHIEVEMENTS, 3);
    const auto& a = AchievementsNew::achievementArray();
    EXPECT_EQ(a[0].type, TaskTypeNew::Jump);
    EXPECT_EQ(a[0].aim, 500);
    EXPECT_EQ(AchievementsNew::achievementInfo()[0].rewardType, RewardTypeNew::coins);
    EXPECT_EQ(AchievementsNew::achievementInfo()[0].rewardAmount, 200);
    // The goals 2.5 and 3.5 lie exactly between two integers and go to the even one, 2 and 4.
    // Rounding halves upwards would give 3 and 4.
    EXPECT_EQ(a[1].aim, 2) << "half to even";
    EXPECT_EQ(a[2].aim, 4);
    // Entries 1 and 2 are both Roll, and the search answers with the first. A kind that no entry
    // has gives -1.
    EXPECT_EQ(AchievementsNew::getAchievementIndexInArray(TaskTypeNew::Roll), 1);
    EXPECT_EQ(AchievementsNew::getAchievementIndexInArray(TaskTypeNew::Chestes), -1);
}

TEST_F(TablesTest, MissingOrEmptyTablesAreLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(AchievementsNew::LoadFile());
    EXPECT_TRUE(log.contains("Json/Task/Achievements is not exist."));
    file("Json/Task/Achievements", "[]");
    // Without this the second load could be answered from the cache instead of from the file just
    // written.
    engine::Resources::clearCache();
    EXPECT_FALSE(AchievementsNew::LoadFile());
    EXPECT_TRUE(log.contains("Error, Json/Task/Achievements is empty."));
    // The empty array is refused as a whole, so the count stays at its default instead of dropping
    // to 0.
    EXPECT_EQ(AchievementsNew::NUMBER_OF_ACHIEVEMENTS, 20);
    // A missing template file does not end the loading: the message about the storyline file shows
    // that the next table is still tried.
    TasksDataNew::LoadFiles();
    EXPECT_TRUE(log.contains("Json/Task/taskTemplates is not exist."));
    EXPECT_TRUE(log.contains("The file Json/Task/storylineTasks is not exist."));
    EXPECT_TRUE(TasksDataNew::LstRepeatableTask.empty());
}

TEST_F(TablesTest, TemplatesAndSets) {
    // Templates are keyed by the name of the mission kind. Jump leaves out "taskTarget" on
    // purpose, to show that the key is not taken for the target.
    file("Json/Task/taskTemplates", R"({"Jump": {"singleRun": true},
        "EarnCoin": {"taskTarget": "EarnCoin", "completeIfLess": true,
                     "ultraShortDescription": "TASK_EARNCOIN_ULTRASHORT_DESCRIPTION"}})");
    file("Json/Task/storylineTasks",
         R"([[{"type":"EarnCoin","goal":100},{"type":"Jump","goal":20},{"type":"Roll","goal":10}]])");
    // 9999999999 does not fit an int, whose largest value is 2147483647, so it is pinned there
    // rather than wrapped. The empty object still takes a place in the set, with the kind `none`.
    file("Json/Task/repeatableTasks", R"([[{"type":"Jump","goal":9999999999}, {}]])");
    TasksDataNew::LoadFiles();
    ASSERT_EQ(TasksDataNew::DicTaskTemplates.size(), 2u);
    EXPECT_EQ(TasksDataNew::FindTemplate(TaskTypeNew::Jump)->taskTarget, TaskTargetNew::None)
        << "no \"taskTarget\" counts nothing";
    EXPECT_TRUE(TasksDataNew::FindTemplate(TaskTypeNew::EarnCoin)->completeIfLess);
    ASSERT_EQ(TasksDataNew::LstSingleuseTask.size(), 1u);
    ASSERT_EQ(TasksDataNew::LstSingleuseTask[0].size(), 3u);
    EXPECT_EQ(TasksDataNew::LstSingleuseTask[0][2].type, TaskTypeNew::Roll);
    EXPECT_EQ(TasksDataNew::LstRepeatableTask[0][0].aim, INT32_MAX) << "a goal past int is pinned";
    EXPECT_EQ(TasksDataNew::LstRepeatableTask[0][1].type, TaskTypeNew::none);

    engine::LogCapture log;
    // The first set is good and the second names an unknown kind. The list already held one set,
    // so a count of 1 afterwards also shows that a reload does not append to the old list.
    file("Json/Task/storylineTasks", R"([[{"type":"Jump","goal":1}], [{"type":"NoSuchKind"}]])");
    engine::Resources::clearCache();
    TasksDataNew::LoadStorylineTasks();
    EXPECT_TRUE(log.contains("unknown mission type NoSuchKind"));
    EXPECT_EQ(TasksDataNew::LstSingleuseTask.size(), 1u) << "sets before the fault stay";
}

TEST_F(TablesTest, LevelBands) {
    EXPECT_FALSE(LevelExpManagerNew::LoadFile()) << "no file: the built-in bands";
    // The levels are picked from several stretches of the built-in bands, 9 and 10 being
    // neighbours whose needs jump from 240 to 359.
    struct Need {
        int level, exp;
    } builtIn[] = {{1, 8}, {2, 37}, {9, 240}, {10, 359}, {20, 559}};
    for (auto [level, exp] : builtIn) {
        EXPECT_EQ(LevelExpManagerNew::GetToNextLevelExp(level), exp) << level;
    }
    // The bands cover levels 1 to 10 and 20 to 30 and leave a gap from 11 to 19. The award list
    // mixes in a bare number, a second award of kind 0 and an amount given as a string.
    file("Json/Characters/levelExp", R"({"0": {"minLevel": 1, "maxLevel": 10, "expCoefficient": 11},
        "1": {"minLevel": 20, "maxLevel": 30, "expCoefficient": 12,
              "levelAwards": [{"levelAwardType": 0, "awardNum": 100}, 7, {"levelAwardType": 0, "awardNum": 5},
                              {"levelAwardType": 1, "awardNum": "9"}]}})");
    engine::Resources::clearCache();
    ASSERT_TRUE(LevelExpManagerNew::LoadFile());
    // Level 15 lies in the gap, so neither 11 nor 12 applies and a value belonging to no band of
    // the file is given.
    EXPECT_EQ(LevelExpManagerNew::GetExpCoefficient(15), 29) << "between the bands";
    auto rewards = LevelExpManagerNew::GetTaskLevelRewards(25);
    // Kind 0 is listed with 100 and later with 5; the result is 100, neither 5 nor the sum 105.
    // The stray 7 in the list neither fails the load nor stops the awards after it.
    EXPECT_EQ(rewards[LevelAwardType::CoinNew], 100) << "the first of a kind pays";
    // The amount was the string "9" and is read as the number.
    EXPECT_EQ(rewards[LevelAwardType::Exp], 9);
    EXPECT_TRUE(LevelExpManagerNew::GetTaskLevelRewards(15).empty());

    // A band keyed at or past the band count catches every higher level.
    file("Json/Characters/levelExp", R"({"1": {"minLevel": 1, "maxLevel": 5, "expCoefficient": 1},
        "2": {"minLevel": 5, "maxLevel": 9, "expCoefficient": 2},
        "3": {"minLevel": 9, "maxLevel": 12, "expCoefficient": 3}})");
    engine::Resources::clearCache();
    ASSERT_TRUE(LevelExpManagerNew::LoadFile());
    // There are three bands and the last key is 3, which reaches that count, so level 500 gets
    // coefficient 3 although the band's own maxLevel is 12.
    EXPECT_EQ(LevelExpManagerNew::GetExpCoefficient(500), 3);
}

// What the writers put under the data folder reads back as the same tables.
TEST_F(TablesTest, WritersGiveBackWhatTheReadersTake) {
    // The writers get a folder apart from the one the readers use, so their output has to be
    // carried over by hand below and cannot be picked up by accident.
    TempDir data;
    engine::PersistentData::setPath(data.path());
    file("Json/Task/taskTemplates", R"({"Jump": {"singleRun": true, "taskTarget": "Jump",
        "description": "TASK_EARNCOIN_ULTRASHORT_DESCRIPTION"}, "Roll": {"completeIfEqual": true}})");
    // The first set has four missions and the second just one, to show both the cut at three and
    // the lack of padding.
    file("Json/Task/storylineTasks", R"([[{"type":"EarnCoin","goal":100},{"type":"Jump","goal":20},
        {"type":"Roll","goal":10},{"type":"Roll","goal":99}], [{"type":"Jump","goal":1}]])");
    file("Json/Task/repeatableTasks", R"([[{"type":"Jump","goal":7}]])");
    file("Json/Task/Achievements", R"([
        "{\"type\":\"Jump\",\"goal\":500}-{\"icon\":\"jinbi\",\"rewardType\":1,\"rewardAmount\":200}"])");
    TasksDataNew::LoadFiles();
    ASSERT_TRUE(AchievementsNew::LoadFile());
    EXPECT_TRUE(TasksDataNew::SaveTaskTemplates());
    EXPECT_TRUE(TasksDataNew::SaveStorylineTasks());
    EXPECT_TRUE(TasksDataNew::SaveRepeatableTasks());
    EXPECT_TRUE(AchievementsNew::SaveFile());

    // Kept as JSON before the reset, so the template can be compared whole after the second load
    // instead of field by field.
    const auto templates = TaskTemplateNew::ToJson(*TasksDataNew::FindTemplate(TaskTypeNew::Jump));
    // The writers produce .txt files under the data folder. Their text replaces the source text of
    // the same table, under the name the loaders ask for.
    for (const char* name : {"taskTemplates", "storylineTasks", "repeatableTasks", "Achievements"}) {
        auto text = engine::PersistentData::readAllText(data.path() / "Resources/Text/Task" /
                                                        (std::string(name) + ".txt"));
        ASSERT_TRUE(text) << name;
        file(std::string("Json/Task/") + name, *text);
    }
    // Tables and cache are both emptied, so whatever the checks below find must come from the
    // written text.
    TasksDataNew::Reset();
    AchievementsNew::Reset();
    engine::Resources::clearCache();
    TasksDataNew::LoadFiles();
    ASSERT_TRUE(AchievementsNew::LoadFile());
    EXPECT_EQ(TaskTemplateNew::ToJson(*TasksDataNew::FindTemplate(TaskTypeNew::Jump)), templates);
    EXPECT_TRUE(TasksDataNew::FindTemplate(TaskTypeNew::Roll)->completeIfEqual);
    ASSERT_EQ(TasksDataNew::LstSingleuseTask.size(), 2u);
    // Four missions went in; the last one, with goal 99, is dropped by the writer.
    EXPECT_EQ(TasksDataNew::LstSingleuseTask[0].size(), 3u) << "three missions a set are written";
    EXPECT_EQ(TasksDataNew::LstSingleuseTask[1].size(), 1u) << "a short set is not padded";
    EXPECT_EQ(TasksDataNew::LstRepeatableTask[0][0].aim, 7);
    EXPECT_EQ(AchievementsNew::achievementArray()[0].aim, 500);
    EXPECT_EQ(AchievementsNew::achievementInfo()[0].rewardAmount, 200);

    // A negative number's '-' would split its entry when read again: the old file stays.
    AchievementsNew::_achievementInfos[0].rewardAmount = -5;
    engine::LogCapture log;
    EXPECT_FALSE(AchievementsNew::SaveFile());
    EXPECT_TRUE(log.contains("would not read back"));
    // Still finding the old amount of 200 shows that the refusal comes before the file is
    // overwritten.
    EXPECT_NE(engine::PersistentData::readAllText(data.path() / "Resources/Text/Task/Achievements.txt")
                  ->find("200"),
              std::string::npos);
}

// The shipped tables read without a single error.
TEST(ShippedProgressionTables, ReadCleanly) {
    // There is no fixture here, so the root in force is read as it stands; clearing the cache
    // keeps text from an earlier test out. The log capture has to start before the loads to see
    // their messages.
    engine::Resources::clearCache();
    engine::LogCapture log;
    TasksDataNew::LoadFiles();
    ASSERT_TRUE(AchievementsNew::LoadFile());
    LevelExpManagerNew::ResetInstance();
    EXPECT_TRUE(LevelExpManagerNew::LoadFile());
    // Messages of other levels are allowed; an error line fails the test and is printed with its
    // text.
    for (const auto& line : log.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    EXPECT_EQ(TasksDataNew::LstSingleuseTask.size(), 10u);
    for (const auto& sets : {TasksDataNew::LstSingleuseTask, TasksDataNew::LstRepeatableTask}) {
        for (const auto& set : sets) {
            ASSERT_EQ(set.size(), 3u);
            for (const auto& task : set) {
                // A mission takes its description and rules from the template of its kind, so a
                // kind without one would leave the mission undefined.
                EXPECT_NE(TasksDataNew::FindTemplate(task.type), nullptr) << EnumText::name(task.type);
            }
        }
    }
    for (const auto& a : AchievementsNew::achievementArray()) {
        EXPECT_NE(TasksDataNew::FindTemplate(a.type), nullptr) << EnumText::name(a.type);
    }
    // No TearDown runs for this test, so the shared tables are emptied here for the tests that
    // follow.
    TasksDataNew::Reset();
    AchievementsNew::Reset();
    LevelExpManagerNew::ResetInstance();
}

} // namespace

TEST(LevelBandRecord, RoundTripsThroughItsJsonAndRefusesOtherText) {
    // Comparing the two JSON forms alone would miss a field that both ToJson() and Parse() leave
    // out, so the coefficient and an award are also checked directly.
    LevelExpData band{
        3, 9, 42, 2, {{static_cast<LevelAwardType>(1), 150}, {static_cast<LevelAwardType>(2), 5}}};
    LevelExpData back = LevelExpData::Parse(band.ToJson());
    EXPECT_EQ(back.ToJson(), band.ToJson());
    EXPECT_EQ(back.expCoefficient, 42);
    ASSERT_EQ(back.levelAwards.size(), 2u);
    EXPECT_EQ(back.levelAwards[1].awardNum, 5);
    // Empty text, an array in place of an object and a field of the wrong type all give a default
    // band, with no exception and no half-filled record.
    for (const char* text : {"", "[1,2]", "{\"minLevel\": \"x\"}"}) {
        EXPECT_EQ(LevelExpData::Parse(std::string(text)).ToJson(), LevelExpData{}.ToJson()) << text;
    }
}
