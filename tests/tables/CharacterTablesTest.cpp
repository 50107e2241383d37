/*
 * Checks how the character and outfit tables are read from JSON and how remote prices are laid
 * over them. Each file test writes a document into a scratch assets folder, calls LoadFile() and
 * looks at the static tables it fills, or at its result and the captured log when the document is
 * bad. The tables and the remote manager outlive a single test, so the fixture resets them before
 * and after each one. The colour test at the end needs neither files nor fixture.
 */
#include "AssetFolder.h"
#include "engine/core/Log.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/RemoteManager.h"

#include <gtest/gtest.h>

using Type = CharactersNew::CharacterType;
using Unlock = CharactersNew::UnlockTypeNew;

namespace {

// The order values run from 0 to 4 without a gap, but FrogMan (2) stands before MissCup (1), so a
// loader that simply kept the file's sequence would fail. WoodMan leaves out its unlock kind and
// FrogMan names an unknown text, to bring out the fallbacks.
const char* kFiveCharacters = R"({
  "WoodMan": {"name": "CHARACTERS_TAG", "order": 0, "symbolName": "CHARACTERS_TAG", "taskTargetKey": "HaveCharacters"},
  "FrogMan": {"order": 2, "Price": 1000, "unlockType": "coins", "name": "NO_SUCH_TEXT"},
  "MissCup": {"order": 1, "Price": 50, "unlockType": "symbols"},
  "TreeMan": {"order": 3, "Price": 20, "unlockType": "keys"},
  "SharkMan": {"order": 4, "Level": 5, "freeReviveCount": 1}
})";

class CharacterTablesTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Also called between the cases of a loop, so that no case sees records or prices left by the
    // one before it.
    static void reset() {
        CharactersNew::Reset();
        CharacterThemesNew::characterCustomThemes.clear();
        Remote::RemoteManager::ResetInstance();
    }
    // Built before SetUp and destroyed after TearDown, so both resets run while the scratch root
    // is in place.
    AssetFolder assets;
};

TEST_F(CharacterTablesTest, LoadsRecordsAndOrder) {
    assets.write("json/characters/QVCharacters.json", kFiveCharacters);
    ASSERT_TRUE(CharactersNew::LoadFile());
    ASSERT_EQ(CharactersNew::characterOrder.size(), 5u);
    // A record's order value is its index here: FrogMan has order 2 and lands at index 2, though
    // it is the second record in the file.
    EXPECT_EQ(CharactersNew::characterOrder[2], Type::FrogMan);
    EXPECT_EQ(CharactersNew::characterOrder[1], Type::MissCup);
    const auto& frog = CharactersNew::characterData.at(Type::FrogMan);
    EXPECT_EQ(frog.Price, 1000);
    EXPECT_EQ(frog.unlockType, Unlock::coins);
    EXPECT_EQ(frog.name, LanguageKey::NULL_) << "an unknown display name is no text, not an error";
    const auto& wood = CharactersNew::characterData.at(Type::WoodMan);
    // The record gives no unlockType, so this is the default.
    EXPECT_EQ(wood.unlockType, Unlock::free);
    EXPECT_EQ(wood.taskTargetKey, TaskTargetNew::HaveCharacters);
    EXPECT_EQ(CharactersNew::characterData.at(Type::SharkMan).freeReviveCount, 1);
}

TEST_F(CharacterTablesTest, ModelWritesAllTwelveKeysAndReadsBack) {
    assets.write("json/characters/QVCharacters.json", kFiveCharacters);
    ASSERT_TRUE(CharactersNew::LoadFile());
    auto wood = CharactersNew::characterData.at(Type::WoodMan);
    auto json = CharactersNew::Model::ToDictionary(wood);
    ASSERT_TRUE(json);
    // WoodMan's record in the file has only four keys; the other eight are written from the
    // fields' defaults.
    EXPECT_EQ(json->size(), 12u);
    EXPECT_EQ((*json)["taskTargetKey"], "HaveCharacters");
    auto back = CharactersNew::Model::Parse(*json);
    ASSERT_TRUE(back);
    // The two records are compared through their written JSON, so a difference in a field that is
    // not written would not show here.
    EXPECT_EQ(CharactersNew::Model::ToJson(*back), CharactersNew::Model::ToJson(wood));
    EXPECT_EQ(CharactersNew::Model::ToJson(std::nullopt), "");
    // An object without keys gives no record at all, not one filled with defaults.
    EXPECT_FALSE(CharactersNew::Model::Parse(nlohmann::ordered_json::object()));
}

// One bad record fails the whole load. The order cases show that the values must start at 0 and
// not repeat: a lone record with order 1 is refused, and so are two records with order 0. A
// fractional price such as 2.5 is refused, not rounded.
TEST_F(CharacterTablesTest, MalformedCharacterFileStopsTheLoader) {
    struct Case {
        const char* file;
        // Only a part of the message, often just the key at fault, so the rest of the wording may
        // change freely.
        const char* logged;
    } cases[] = {
        {R"({"WoodMan": {"order": 0}, "Robot": {"order": 1}})", "Invalid character type: Robot"},
        {R"({"WoodMan": {"order": 0, "unlockType": "gems"}})", "unlockType"},
        {R"({"WoodMan": {"order": 0, "symbolName": "NOT_A_KEY"}})", "symbolName"},
        {R"({"WoodMan": {"order": 0, "taskTargetKey": "Fly"}})", "taskTargetKey"},
        {R"({"WoodMan": {"order": 1}})", "order"},
        {R"({"WoodMan": {"order": 0}, "FrogMan": {"order": 0}})", "order"},
        {R"({"WoodMan": {"order": 0, "Price": 2.5}})", "Price"},
        {R"([])", "角色数据读取失败"},
        {"", "角色数据文件丢失或为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        reset();
        assets.write("json/characters/QVCharacters.json", c.file);
        // Made anew for each case, so a message from an earlier case cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(CharactersNew::LoadFile());
        EXPECT_TRUE(log.contains(c.logged));
    }
}

// Prices reach the table in two ways: a list received before the characters are loaded is applied
// by LoadFile(), and one received afterwards changes the loaded records directly.
TEST_F(CharacterTablesTest, RemotePricesOverlayOnlyTheNamedCharacterAndStay) {
    assets.write("json/characters/QVCharacters.json", kFiveCharacters);
    auto& remote = Remote::RemoteManager::Instance();
    remote.LoadRemoteData(
        R"({"rolePrice": {"LstPrice": [{"name": "TreeMan", "price": 7, "unlockType": "ads"}]}})");
    ASSERT_TRUE(CharactersNew::LoadFile());
    EXPECT_EQ(CharactersNew::characterData.at(Type::TreeMan).unlockType, Unlock::ads) << "applied at load";

    remote.LoadRemoteData(R"({"rolePrice": {"LstPrice": [
        {"name": "FrogMan", "price": 9000, "unlockType": "keys"},
        {"name": "Robot", "price": 1, "unlockType": "coins"},
        {"name": "MissCup", "price": 1, "unlockType": "gems"}]}})");
    // A reference to the static table, so the checks further down see what the later documents do
    // to it.
    const auto& data = CharactersNew::characterData;
    EXPECT_EQ(data.at(Type::FrogMan).Price, 9000);
    EXPECT_EQ(data.at(Type::FrogMan).unlockType, Unlock::keys);
    EXPECT_EQ(data.at(Type::MissCup).Price, 50) << "an entry with an unknown unlock kind is skipped";
    // The file says 20 and the first list 7; the second list does not name TreeMan, so 7 stays.
    EXPECT_EQ(data.at(Type::TreeMan).Price, 7);

    // The first document has no price list and the second has a section of the wrong type. Neither
    // takes back prices already laid over the characters: FrogMan keeps 9000, not the file's 1000.
    remote.LoadRemoteData(R"({"inters_delay": 1})");
    remote.LoadRemoteData(R"({"UndertrackRemote": 5})");
    EXPECT_EQ(data.at(Type::FrogMan).Price, 9000);
    EXPECT_EQ(data.at(Type::FrogMan).unlockType, Unlock::keys);
}

TEST_F(CharacterTablesTest, OutfitsFallBackAndIndexFromOne) {
    assets.write("json/characters/CharacterThemes.json", R"({
      "FrogMan": [{"price": 10, "unlockType": "gems", "title": "NO_KEY", "unlockDescription": "NO_KEY"},
                  {"price": 20, "unlockType": "keys", "title": "LEE_STAR_THEME_TITLE", "uiPriority": 2}],
      "WoodMan": {"price": 1}
    })");
    ASSERT_TRUE(CharacterThemesNew::LoadFile());
    auto first = CharacterThemesNew::GetThemeForCharacter(Type::FrogMan, 1);
    // The first outfit's unlock kind and text keys are all unknown, yet the outfit is kept with
    // fallback values; the character table refuses a record for an unknown unlock kind.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->unlockType, Unlock::coins);
    EXPECT_EQ(first->title, LanguageKey::TAG_SMOOTH_THEME_TITLE);
    EXPECT_EQ(first->unlockDescription, LanguageKey::TAG_THEME_UNLOCK_DESCRIPTION);
    auto second = CharacterThemesNew::GetThemeForCharacter(Type::FrogMan, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->price, 20);
    EXPECT_EQ(second->title, LanguageKey::LEE_STAR_THEME_TITLE);
    // FrogMan has two outfits, so 1 and 2 are the only valid numbers; 0, 3 and -1 give nothing.
    EXPECT_FALSE(CharacterThemesNew::GetThemeForCharacter(Type::FrogMan, 0));
    EXPECT_FALSE(CharacterThemesNew::GetThemeForCharacter(Type::FrogMan, 3));
    EXPECT_FALSE(CharacterThemesNew::GetThemeForCharacter(Type::FrogMan, -1));
    // WoodMan's value is an object where a list is expected, which gives an empty list; SharkMan
    // is not in the file, which gives null.
    ASSERT_NE(CharacterThemesNew::TryGetCustomThemesForChar(Type::WoodMan), nullptr);
    EXPECT_TRUE(CharacterThemesNew::TryGetCustomThemesForChar(Type::WoodMan)->empty());
    EXPECT_EQ(CharacterThemesNew::TryGetCustomThemesForChar(Type::SharkMan), nullptr);
}

TEST_F(CharacterTablesTest, OutfitFileErrors) {
    engine::LogCapture log;
    // Nothing has been written to the scratch folder yet, so this is the missing-file case.
    EXPECT_FALSE(CharacterThemesNew::LoadFile());
    EXPECT_TRUE(log.contains("Failed to load json/CharacterThemes"));
    assets.write("json/characters/CharacterThemes.json", "[1]");
    EXPECT_FALSE(CharacterThemesNew::LoadFile());
    EXPECT_TRUE(log.contains("Failed to Deserialize json/CharacterThemes"));
    assets.write("json/characters/CharacterThemes.json", R"({"FrogMan": [], "Robot": [], "WoodMan": []})");
    EXPECT_FALSE(CharacterThemesNew::LoadFile());
    EXPECT_TRUE(log.contains("Invalid character type: Robot"));
    // Records are taken in file order up to the first unknown name: FrogMan stands before Robot
    // and is kept, WoodMan stands after it and is not read.
    EXPECT_TRUE(CharacterThemesNew::TryGetCustomThemesForChar(Type::FrogMan));
    EXPECT_FALSE(CharacterThemesNew::TryGetCustomThemesForChar(Type::WoodMan));
}

TEST(CharacterThemeColour, TextForm) {
    using C = CharacterThemeNew::Color32;
    EXPECT_EQ(CharacterThemeNew::StringToColor32("70,157,43,255"), (C{70, 157, 43, 255}));
    // A part that cannot be used becomes 0 and the others stay: 300 does not fit in a byte and x
    // is no number.
    EXPECT_EQ(CharacterThemeNew::StringToColor32("70,300,x,255"), (C{70, 0, 0, 255}));
    // Three parts instead of four give the default colour, not a partly filled one.
    EXPECT_EQ(CharacterThemeNew::StringToColor32("1,2,3"), C{});
    EXPECT_EQ(CharacterThemeNew::Color32ToString(C{1, 2, 3, 4}), "1,2,3,4");
}

} // namespace
