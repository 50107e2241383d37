/*
 * Runs a key-value store of integers and strings through saving, reloading and damage to its JSON
 * file. Most tests write or save a file, open a second store on the same path and compare, so what
 * they see comes from disk and not from memory. Log captures count the warnings, because a damaged
 * file or a refused text is reported there and not by an exception. The shared instance takes its
 * file from the persistent data folder, so that folder must be set before the instance is made.
 */
#include "engine/io/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using engine::PersistentData;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // The shared store and the folder path outlive a single test, so both are dropped here while
    // the temporary folder still exists.
    void TearDown() override {
        SettingsStore::resetInstance();
        PersistentData::resetPath();
    }
    std::filesystem::path file() const { return temp.path() / "settings.json"; }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a store opens the file. Binary mode keeps the bytes unchanged.
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }

    TempDir temp;
};

} // namespace

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndReload) {
    {
        SettingsStore store(file());
        EXPECT_FALSE(store.hasKey("OPTION_SOUND"));
        // Reading with a default does not create the key: OPTION_VIBRATE is not among the four
        // counted after the reload.
        EXPECT_EQ(store.getInt("OPTION_VIBRATE", 1), 1);
        store.setInt("OPTION_SOUND", 0);
        store.setInt("Min", INT32_MIN);
        store.setString("OPTION_LANGUAGE", "Chinese");
        // The quotes and the line break need escaping in JSON, and the accented letter is not
        // ASCII, so this value tests the writer as well as the reader.
        store.setString("Quote", "\"line\"\n\u00e9");
        store.setString("Gone", "x");
        store.deleteKey("Gone");
        ASSERT_TRUE(store.save());
        EXPECT_FALSE(store.dirty());
    }
    SettingsStore store(file());
    EXPECT_EQ(store.size(), 4u);
    EXPECT_TRUE(store.hasKey("OPTION_SOUND"));
    EXPECT_EQ(store.getInt("OPTION_SOUND", 1), 0);
    EXPECT_EQ(store.getInt("Min"), INT32_MIN);
    EXPECT_EQ(store.getString("OPTION_LANGUAGE"), "Chinese");
    EXPECT_EQ(store.getString("Quote"), "\"line\"\n\u00e9");
    EXPECT_FALSE(store.hasKey("Gone"));
    EXPECT_FALSE(PersistentData::exists(PersistentData::temporaryFileFor(file())));
}

TEST_F(SettingsStoreTest, AKeyHoldsOneKindAndTheOtherKindReadsAsTheDefault) {
    SettingsStore store(file());
    store.setString("FistInstallDate", "2026-12-27");
    EXPECT_EQ(store.getInt("FistInstallDate", -7), -7);
    // Setting the other kind replaces the string, so the key never answers to both getters.
    store.setInt("FistInstallDate", 3);
    EXPECT_EQ(store.getInt("FistInstallDate"), 3);
    EXPECT_EQ(store.getString("FistInstallDate", "none"), "none");
}

TEST_F(SettingsStoreTest, DeleteAllWritesAnEmptyStore) {
    SettingsStore store(file());
    store.setInt("PlayerHasLevel", 1);
    ASSERT_TRUE(store.save());
    store.deleteAll();
    ASSERT_TRUE(store.save());
    // A fresh store reads the file, so a size of 0 shows that the deletion reached the disk.
    EXPECT_EQ(SettingsStore(file()).size(), 0u);
}

TEST_F(SettingsStoreTest, DamagedFileGivesAnEmptyStoreAndOneWarning) {
    const char* damaged[] = {
        "{\"OPTION_SOUND\": 1",     // cut short
        "",                         // empty
        "[1, 2]",                   // not an object
        "{\"a\": 1.5}",             // not an integer
        "{\"a\": 3000000000}",      // beyond 32 bits
        "{\"a\": [1]}",             // neither kind
        "\x01\x02\xff\xfe garbage", // not text at all
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        writeFile(text);
        // The capture starts before the constructor, because loading and its warning happen there.
        // A text that fails as a whole and an object whose single key is refused both give one
        // warning.
        LogCapture log;
        SettingsStore store(file());
        EXPECT_EQ(store.size(), 0u);
        EXPECT_EQ(log.count(LogLevel::Warning), 1u);
        EXPECT_EQ(log.count(LogLevel::Error), 0u);
        // The next save replaces the damaged file, so the warning does not come back.
        ASSERT_TRUE(store.save());
        LogCapture again;
        SettingsStore reloaded(file());
        EXPECT_EQ(again.count(LogLevel::Warning), 0u);
    }
}

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStoreWithoutWarning) {
    LogCapture log;
    SettingsStore store(file());
    EXPECT_EQ(store.size(), 0u);
    // Stricter than counting warnings: no line of any level may be logged.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(SettingsStoreTest, FailedSaveKeepsChangesPending) {
    std::ofstream(temp.path() / "blocker") << "a file, not a folder";
    // The parent of this path is a regular file, so the folder cannot be created and the save must
    // fail.
    SettingsStore store(temp.path() / "blocker" / "settings.json");
    store.setInt("k", 1);
    // Started after the store is built and changed, so the one warning below belongs to save().
    LogCapture log;
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST_F(SettingsStoreTest, InstanceLivesInThePersistentDataFolder) {
    PersistentData::setPath(temp.path());
    // Dropped after the path is set, so the next instance() opens its file in the temporary
    // folder.
    SettingsStore::resetInstance();
    SettingsStore::instance().setInt("IsNewPlayerStatus", 1);
    ASSERT_TRUE(SettingsStore::instance().save());
    EXPECT_EQ(SettingsStore::instance().file(), file());

    // This discards the values in memory, so the 1 read next was loaded from the file.
    SettingsStore::resetInstance();
    EXPECT_EQ(SettingsStore::instance().getInt("IsNewPlayerStatus"), 1);
}

TEST_F(SettingsStoreTest, OneOddValueCostsThatKeyOnly) {
    // This text is valid JSON, so the two bad values are skipped one by one and no damaged copy is
    // made.
    writeFile(R"({"FistInstallDate": 1, "Odd": [1], "Half": 1.5, "Name": "Ann"})");
    LogCapture log;
    SettingsStore store(file());
    EXPECT_EQ(store.getInt("FistInstallDate"), 1);
    EXPECT_EQ(store.getString("Name"), "Ann");
    EXPECT_FALSE(store.hasKey("Odd"));
    EXPECT_FALSE(store.hasKey("Half"));
    EXPECT_TRUE(log.contains("\"Odd\""));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "settings.json.damaged"));
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptBesideTheNewOne) {
    // 1e999 does not fit a double, so parsing fails and the good "Name" is lost too. The number
    // starts at column 21: one brace, 17 characters of quoted key, a colon and a blank come before
    // it.
    const std::string damaged = "{\"FistInstallDate\": 1e999, \"Name\": \"Ann\"}";
    writeFile(damaged);
    LogCapture log;
    SettingsStore store(file());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(log.contains("line 1, column 21"));
    store.setInt("Fresh", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PersistentData::readAllText(temp.path() / "settings.json.damaged"), damaged);
}

TEST_F(SettingsStoreTest, TextsThatAreNotUtf8AreRefusedNotMangled) {
    SettingsStore store(file());
    LogCapture log;
    // In turn: a byte that UTF-8 never uses, a lead byte with nothing after it, an overlong form,
    // a surrogate, and a code point above U+10FFFF.
    for (const char* bad : {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        store.setString("Name", bad);
        EXPECT_FALSE(store.hasKey("Name")) << bad;
    }
    // Holds sequences of two, three and four bytes, so each multi-byte length is accepted once.
    store.setString("Name", "Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x8f\x83");
    ASSERT_TRUE(store.save());
    SettingsStore reloaded(file());
    EXPECT_EQ(reloaded.getString("Name"), "Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x8f\x83") << "kept byte for byte";
    // One warning for each of the five refused texts; the valid text, the save and the reload add
    // none.
    EXPECT_EQ(log.count(LogLevel::Warning), 5u);
}
