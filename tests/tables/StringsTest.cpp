/*
 * Checks how Strings reads a language file and answers look-ups by key and by name, using small
 * files that the tests write themselves. Strings keeps its language and texts in static state, so
 * the fixture resets it around each test. A file has to be written before SetLanguage or the first
 * Get, because a language that is already loaded isn't read again. The bracket format must supply
 * a text for the full set of keys, so most tests start from a complete file and append the entries
 * they are about; the CSV format has no such demand.
 */
#include "game/core/Strings.h"

#include "AssetFolder.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A complete language file in which every key's text is its own name, except those given.
std::string completeFile(const std::string& extra = {}, LanguageKey leaveOut = LanguageKey::NULL_) {
    std::string text = "header lines before the first key are ignored\n";
    for (std::size_t i = 1; i < kLanguageKeyCount; ++i) {
        auto key = static_cast<LanguageKey>(i);
        if (key != leaveOut) {
            std::string name(LanguageKeyName(key));
            text += "[" + name + "] " + name + "\n";
        }
    }
    // extra goes last because a later entry for the same key replaces the earlier one. That lets a
    // test change one text and still have a complete file.
    return text + extra;
}

class StringsTest : public ::testing::Test {
protected:
    void SetUp() override { Strings::Reset(); }
    void TearDown() override { Strings::Reset(); }
    void writeLanguage(const std::string& language, const std::string& text) {
        assets.write("Text/language/" + language + "_locale.txt", text);
    }
    AssetFolder assets;
};

TEST_F(StringsTest, EntriesAreTrimmedCaseInsensitiveAndMayShareALine) {
    writeLanguage("english", completeFile("[start_app_loading]   Loading...  [Hoverboard_Popup]Hoverboard\n"
                                          "[UPGRADES_TITLE]\n  Two\n  lines \n[UPGRADES_DESCRIPTION]"));
    ASSERT_TRUE(Strings::SetLanguage("english"));
    EXPECT_EQ(Strings::Get(LanguageKey::START_APP_LOADING), "Loading...");
    EXPECT_EQ(Strings::Get(LanguageKey::HOVERBOARD_POPUP), "Hoverboard");
    // Trimming works on the two ends of a text; the line break and the indentation inside it stay.
    EXPECT_EQ(Strings::Get(LanguageKey::UPGRADES_TITLE), "Two\n  lines");
    // A key with nothing after it is set to an empty text, which counts as present for the
    // completeness check.
    EXPECT_EQ(Strings::Get(LanguageKey::UPGRADES_DESCRIPTION), "");
    EXPECT_EQ(Strings::Get(LanguageKey::Challenge_Main_Player), "Challenge_Main_Player");
}

TEST_F(StringsTest, ABracketAfterABackslashIsNoBracketButTheBracketItself) {
    // In the file these are single backslashes. One before a bracket is dropped and the bracket
    // kept, while the one before d is no escape and stays in the text.
    writeLanguage("english", completeFile("[UPGRADES_TITLE] a \\[b\\] c \\d [UPGRADES_DESCRIPTION] e"));
    ASSERT_TRUE(Strings::SetLanguage("english"));
    EXPECT_EQ(Strings::Get(LanguageKey::UPGRADES_TITLE), "a [b] c \\d");
    EXPECT_EQ(Strings::Get(LanguageKey::UPGRADES_DESCRIPTION), "e");

    // An escaped "]" after a key leaves that key open: the entry is skipped, the rest reads.
    Strings::Reset();
    // The broken entry comes first so that its line number is 1. The complete file after it
    // supplies START_APP_LOADING again, so the load still succeeds.
    writeLanguage("english", "[START_APP_LOADING\\] x\n" + completeFile());
    engine::LogCapture log;
    EXPECT_TRUE(Strings::SetLanguage("english"));
    EXPECT_TRUE(log.contains("line 1: a key without"));
    EXPECT_EQ(Strings::Get(LanguageKey::UPGRADE_SCREEN_SINGLE_USE), "UPGRADE_SCREEN_SINGLE_USE");
}

TEST_F(StringsTest, IncompleteOrWrongFilesFailWithTheKeyNamed) {
    engine::LogCapture log;
    writeLanguage("english", completeFile({}, LanguageKey::UI_EXP_NAME));
    EXPECT_FALSE(Strings::SetLanguage("english"));
    EXPECT_TRUE(log.contains("Strings.Load: String not set for UI_EXP_NAME"));

    writeLanguage("chinese", completeFile("[NULL] nothing"));
    EXPECT_FALSE(Strings::SetLanguage("chinese"));
    EXPECT_TRUE(log.contains("Strings.Load: String set for NULL"));

    // One unknown key costs its own entry, with a warning naming it and its line.
    const std::string japanese = completeFile("\n[NOT_A_KEY] b\n[START_APP_LOADING] a");
    writeLanguage("japanese", japanese);
    const auto badLine =
        1 + std::count(japanese.begin(), japanese.begin() + japanese.find("[NOT_A_KEY]"), '\n');
    EXPECT_TRUE(Strings::SetLanguage("japanese"));
    EXPECT_TRUE(
        log.contains("line " + std::to_string(badLine) + ": no such key \"NOT_A_KEY\", entry skipped"));
    EXPECT_EQ(Strings::Get(LanguageKey::START_APP_LOADING), "a");

    EXPECT_FALSE(Strings::SetLanguage("klingon"));
    // A failed load still leaves the requested name as the current language.
    EXPECT_EQ(*Strings::Language(), "klingon");
}

TEST_F(StringsTest, GetBeforeLoadingFallsBackToEnglishOnce) {
    writeLanguage("english", completeFile("[START_APP_LOADING] Loading..."));
    engine::LogCapture log;
    EXPECT_EQ(Strings::Get(LanguageKey::START_APP_LOADING), "Loading...");
    EXPECT_TRUE(
        log.contains("Strings not loaded. Loading default language. Tried to get string: START_APP_LOADING"));
    EXPECT_EQ(*Strings::Language(), "english");

    // Same language again: the file is not read again.
    writeLanguage("english", completeFile("[START_APP_LOADING] Changed"));
    log.clear();
    EXPECT_TRUE(Strings::SetLanguage("english"));
    EXPECT_EQ(Strings::Get(LanguageKey::START_APP_LOADING), "Loading...");
    EXPECT_FALSE(log.contains("Strings not loaded"));
}

TEST_F(StringsTest, KeysByName) {
    writeLanguage("english", completeFile("[START_APP_LOADING] Loading..."));
    ASSERT_TRUE(Strings::SetLanguage("english"));
    EXPECT_EQ(Strings::Get(std::string_view("start_app_LOADING")), "Loading...");
    // The empty name is a valid one: it gives an empty text and Exists accepts it. The capture
    // starts after this call, so the single error counted below belongs to NOT_A_KEY.
    EXPECT_EQ(Strings::Get(std::string_view("")), "");
    engine::LogCapture log;
    EXPECT_EQ(Strings::Get(std::string_view("NOT_A_KEY")), "");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(Strings::Exists("Start_App_Loading"));
    EXPECT_TRUE(Strings::Exists(""));
    EXPECT_FALSE(Strings::Exists("NOT_A_KEY"));
}

TEST_F(StringsTest, CsvFormatReadsQuotedFieldsWithoutCompletenessCheck) {
    Strings::setDocumentFormat(Strings::DocumentFormat::CSV);
    EXPECT_EQ(Strings::localeFolder(), "CSV");
    // The quoted field keeps its comma, doubled quotes become one, and backslash plus n becomes a
    // line break. The row with an empty key is passed over.
    assets.write(
        "CSV/english_locale.txt",
        "START_APP_LOADING,\"Loading, please wait\"\n,skipped\nUPGRADES_TITLE,\"say \"\"hi\"\"\\nnow\"\n");
    ASSERT_TRUE(Strings::SetLanguage("english"));
    EXPECT_EQ(Strings::Get(LanguageKey::START_APP_LOADING), "Loading, please wait");
    EXPECT_EQ(Strings::Get(LanguageKey::UPGRADES_TITLE), "say \"hi\"\nnow");
    EXPECT_FALSE(Strings::Find(LanguageKey::UI_EXP_NAME).has_value());
    EXPECT_FALSE(Strings::SetLanguage("chinese"));
}

} // namespace
