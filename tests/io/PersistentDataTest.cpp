/*
 * Exercises the static file helper against real files in a temporary folder: where the data folder
 * is, how names join it, listing, time stamps, and atomic and in-place writes. The chosen folder
 * is process-wide state, so the fixture resets it after each test, and tests that depend on
 * environment variables change them through a scoped guard. Failures are read from empty or false
 * results, with the reason in an optional error string.
 */
#include "engine/io/PersistentData.h"

#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

using engine::PersistentData;

namespace {

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Keeps the order of the input, so comparing the result also checks the order in which files are
// listed.
std::vector<std::string> names(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) {
        out.push_back(f.filename().string());
    }
    return out;
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null value unsets the variable. The name is kept as a pointer, so it must outlive the
    // guard, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string at once, because the pointer from getenv may no longer hold the
            // old text after setenv.
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty old_ means the variable did not exist before, which differs from existing with an
    // empty value, so it is unset again.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class PersistentDataTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the path stops pointing at the temporary
    // folder before that folder goes.
    void TearDown() override { PersistentData::resetPath(); }
    TempDir temp;
};

} // namespace

TEST_F(PersistentDataTest, DefaultFolderFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        // The reset follows the change of environment, so path() cannot answer with a folder set
        // earlier.
        PersistentData::resetPath();
        EXPECT_EQ(PersistentData::path(), "/xdg/data/runner");
    }
    {
        // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative");
        ScopedEnv home("HOME", "/home/player");
        PersistentData::resetPath();
        EXPECT_EQ(PersistentData::path(), "/home/player/.local/share/runner");
    }
}

TEST_F(PersistentDataTest, FileNamesWithLeadingSlashStayInsideTheFolder) {
    PersistentData::setPath(temp.path());
    // Joining a std::filesystem path with "/playerdata" directly would drop the left side and give
    // the root-level file.
    EXPECT_EQ(PersistentData::file("/playerdata"), temp.path() / "playerdata");
    EXPECT_EQ(PersistentData::file("Model/Shop.model"), temp.path() / "Model" / "Shop.model");
}

TEST_F(PersistentDataTest, ListsRegularFilesByPrefix) {
    for (const char* name : {"playerdata", "playerdata.0", "playerdata.1", "PlayerData.2", "other"}) {
        writeText(temp.path() / name, "x");
    }
    // The name fits the prefix, but this is a folder, so it must be absent from both lists below.
    std::filesystem::create_directory(temp.path() / "playerdata.9");

    EXPECT_EQ(names(PersistentData::listFiles(temp.path(), "playerdata")),
              (std::vector<std::string>{"playerdata", "playerdata.0", "playerdata.1"}));
    // The last argument makes the prefix ignore case. Capital P sorts before small p, which puts
    // PlayerData.2 first.
    EXPECT_EQ(names(PersistentData::listFiles(temp.path(), "playerdata", true)),
              (std::vector<std::string>{"PlayerData.2", "playerdata", "playerdata.0", "playerdata.1"}));
    EXPECT_TRUE(PersistentData::listFiles(temp.path() / "missing", "playerdata").empty());
}

TEST_F(PersistentDataTest, LastWriteTimeRoundTripsInMicroseconds) {
    auto file = temp.path() / "slot";
    writeText(file, "x");
    // 2030-01-01 00:00:00.123456 UTC, and one before 1970 to check the rounding of negatives.
    for (std::int64_t micros : {std::int64_t{1'893'456'000'123'456}, std::int64_t{-1'500'001}}) {
        // The negative value lies 1.500001 seconds before 1970, which is second -2 plus 499999
        // microseconds. Rounding the seconds towards zero would pair -1 with the wrong remainder.
        ASSERT_TRUE(PersistentData::setLastWriteTimeUtc(file, micros));
        EXPECT_EQ(PersistentData::lastWriteTimeUtc(file), micros);
    }
    EXPECT_FALSE(PersistentData::lastWriteTimeUtc(temp.path() / "missing"));
    std::string error;
    EXPECT_FALSE(PersistentData::setLastWriteTimeUtc(temp.path() / "missing", 0, &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST_F(PersistentDataTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    auto file = temp.path() / "deep" / "folder" / "data.bin";
    // Neither "deep" nor "folder" exists yet, so the first write has to create both.
    ASSERT_TRUE(PersistentData::writeAllTextAtomic(file, "first"));
    ASSERT_TRUE(PersistentData::writeAllTextAtomic(file, "second"));
    EXPECT_EQ(PersistentData::readAllText(file), "second");
    // An empty prefix matches all names, so a temporary file left behind would show up in this
    // list.
    EXPECT_EQ(names(PersistentData::listFiles(file.parent_path(), "")), std::vector<std::string>{"data.bin"});
}

TEST_F(PersistentDataTest, FailedAtomicWriteKeepsTheOldContent) {
    auto file = temp.path() / "settings.json";
    ASSERT_TRUE(PersistentData::writeAllTextAtomic(file, "old"));
    // A folder where the temporary file must go makes the write fail even for root.
    std::filesystem::create_directory(PersistentData::temporaryFileFor(file));

    std::string error;
    EXPECT_FALSE(PersistentData::writeAllTextAtomic(file, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(PersistentData::readAllText(file), "old");
}

TEST_F(PersistentDataTest, InPlaceWriteAndReadBack) {
    auto file = temp.path() / "plain";
    // The leading 0 would end the data if it were handled as a C string, and 255 would suffer from
    // a signed conversion.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(PersistentData::writeAllBytes(file, bytes));
    EXPECT_EQ(PersistentData::readAllBytes(file), bytes);
    EXPECT_TRUE(PersistentData::exists(file));

    std::string error;
    EXPECT_FALSE(PersistentData::readAllBytes(temp.path() / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    // A parent that is a file cannot become a folder.
    EXPECT_FALSE(PersistentData::writeAllBytes(file / "child", bytes));
}
