/*
 * Drives the model registry, the engine's pause event and the save cipher together on a temporary
 * data folder. Init() loads the models from their files, changes to the challenge model are
 * written back, and a pause writes the models marked dirty. The tests compare the raw text of the
 * model file with the model's state. Folder, settings store and registry are process-wide, so the
 * first two are set up and reset around each test.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "game/core/AndroidSaver.h"
#include "game/core/ModelCtr.h"
#include "game/progression/ChallengeActivityModel.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using DataModel::ChallengeActivityModel;
using DataModel::ModelCtr;
using DataModel::ModelType;

class ModelRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path comes first, so that a settings store made after the reset opens inside the
        // temporary folder.
        engine::PersistentData::setPath(dir.path());
        engine::SettingsStore::resetInstance();
    }
    void TearDown() override {
        engine::PersistentData::resetPath();
        engine::SettingsStore::resetInstance();
    }
    std::filesystem::path modelFile() const { return dir.path() / "Model" / "ChallengeActivityModel.model"; }
    // Asks the registry on each call, so a test that runs Init() twice does not hold on to a model
    // from the first run.
    ChallengeActivityModel& challenge() {
        return *ModelCtr::Instance().GetModel<ChallengeActivityModel>(ModelType::ChallengeActivityModel);
    }
    TempDir dir;
    // Declared after dir, so it is destroyed first, while the folder still exists.
    engine::Engine engine;
};

TEST_F(ModelRegistryTest, FirstStartCreatesTheFolderAndWritesOnChange) {
    ModelCtr::Instance().Init();
    EXPECT_EQ(challenge().CurLevel(), 0);
    EXPECT_FALSE(challenge().Levels().LstLevel.empty()) << "levels come from the shipped table";
    challenge().BeginChallenge();
    // A result equal to the target is enough to pass, and it is written at once, without a pause.
    challenge().ReportPlayerGrades(challenge().CurLevelObj()->LevelTargetValue);
    auto text = engine::PersistentData::readAllText(modelFile());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "2") << "level 1 passed: the ladder stands at level 2";
    EXPECT_FALSE(challenge().IsDirty);
}

TEST_F(ModelRegistryTest, UnreadableNumberStartsAtZeroAndIsRewritten) {
    std::filesystem::create_directories(modelFile().parent_path());
    ASSERT_TRUE(engine::PersistentData::writeAllTextAtomic(modelFile(), "abc"));
    ModelCtr::Instance().Init();
    EXPECT_EQ(challenge().CurLevel(), 0);
    // A failed challenge gains no level but still writes, which replaces "abc" with "0".
    challenge().EndChallenge(false);
    EXPECT_EQ(*engine::PersistentData::readAllText(modelFile()), "0");

    ASSERT_TRUE(engine::PersistentData::writeAllTextAtomic(modelFile(), "3"));
    // A second Init() reads the file again, so the level follows the new text and not the 0 in
    // memory.
    ModelCtr::Instance().Init();
    EXPECT_EQ(challenge().CurLevel(), 3);
}

TEST_F(ModelRegistryTest, PauseWritesOnlyDirtyModels) {
    ModelCtr::Instance().Init();
    engine.sendApplicationPause(true);
    EXPECT_FALSE(std::filesystem::exists(modelFile())) << "nothing dirty, nothing written";
    challenge().IsDirty = true;
    engine.sendApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(modelFile())) << "a resume writes nothing";
    engine.sendApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(modelFile()));
}

TEST_F(ModelRegistryTest, KeyedDigestRoundTripAndTampering) {
    DataModel::AndroidSaver saver;
    std::string sealed = saver.Encrypt("level=7");
    EXPECT_EQ(saver.Decrypt(sealed), "level=7");
    // With 32 bytes behind the text this input is long enough to reach the integrity check, which
    // the zeros fail. The five bytes of "short" below stop earlier, with another message.
    std::string tampered = engine::Crypto::base64Encode(std::string("level=8") + std::string(32, '\0'));
    engine::LogCapture log;
    EXPECT_EQ(saver.Decrypt(tampered), "");
    EXPECT_TRUE(log.contains("Data integrity check failed"));
    EXPECT_EQ(saver.Decrypt(engine::Crypto::base64Encode(std::string("short"))), "");
    EXPECT_TRUE(log.contains("Decryption error: "));
    EXPECT_EQ(saver.Decrypt("not base64 !!"), "");
    engine::SettingsStore::instance().setString(DataModel::SaveModelBrigerBase::kKeySetting,
                                                "otherkeyotherkeyabcd");
    // The same saver and the same sealed text now fail, so the key is not fixed when the saver is
    // built.
    EXPECT_EQ(saver.Decrypt(sealed), "") << "the key comes from the settings store";
}

} // namespace
