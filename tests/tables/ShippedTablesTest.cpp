// Loads the tables shipped in assets/ the way start-up does, so a bad edit of the data
// fails here instead of on a phone.
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/HelmetsNew.h"
#include "game/core/RemoteManager.h"
#include "game/core/Strings.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

// The row names that UpgradeRows accepts. The match is exact, case included, so a row called
// "Helmet" fails although "helmet" is listed. The check runs one way: a name here needs no row,
// but a new row needs its name added here.
const std::set<std::string> kPropTypes = {"_notset",
                                          "helmet",
                                          "headstart500",
                                          "headstart2000",
                                          "chest",
                                          "superchest",
                                          "flypack",
                                          "supershoes",
                                          "coinmagnet",
                                          "letters",
                                          "doubleMultiplier",
                                          "skiptask1",
                                          "skiptask2",
                                          "skiptask3",
                                          "doubleCoins",
                                          "scorebooster",
                                          "easteregg",
                                          "gem",
                                          "springJump",
                                          "boundJump",
                                          "headstartLong",
                                          "headstart",
                                          "mysteryPowerup",
                                          "doubleCoinsMysteryPowerup",
                                          "plusMultiplier",
                                          "characterLetter"};

// The mission types that may have a template. Names are compared letter by letter, so spellings
// such as "Chestes" have to stay as they are in the data. Missions and achievements are held
// against the templates instead, and so reach this set through them.
const std::set<std::string> kTaskTypes = {"none",
                                          "EarnCoin",
                                          "EarnCoinSingleRun",
                                          "SpendCoin",
                                          "PickupKeysSingleRun",
                                          "PickupKeys",
                                          "SpendKeys",
                                          "ScoreNew",
                                          "ScoreSingleRun",
                                          "NoCoinsWithoutScore",
                                          "ScoreWithScorebooster",
                                          "NoJumpsWithoutScore",
                                          "NoRollsWithoutScore",
                                          "NoPowerUpsWithoutScore",
                                          "Jetpack",
                                          "JetpackSingleRun",
                                          "SuperSneakers",
                                          "SuperSneakersSingleRun",
                                          "Magnets",
                                          "MagnetsSingleRun",
                                          "Chestes",
                                          "Headstart",
                                          "ScoreBooster",
                                          "HelmetNew",
                                          "HelmetExpire",
                                          "HelmetExpireSingleRun",
                                          "DoubleMultiplier",
                                          "DoubleMultiplierSingleRun",
                                          "PickUpPowerJumpers",
                                          "PickUpPowerJumpersSingleRun",
                                          "Powerups",
                                          "ActivePowerups",
                                          "OneOfEachPowerup",
                                          "BuyMysterybox",
                                          "HaveUpgrades",
                                          "HaveHeadStartLarge",
                                          "HaveCharacters",
                                          "Symbols",
                                          "Jump",
                                          "JumpSingleRun",
                                          "GuardJump",
                                          "Roll",
                                          "RollSingleRun",
                                          "RollLeft",
                                          "RollCenter",
                                          "RollRight",
                                          "CrashBarriers",
                                          "CrashBarriersSingleRun",
                                          "CrashTrains",
                                          "CrashBuses",
                                          "CrashCars",
                                          "CrashFlowerBeds",
                                          "DodgeBarriers",
                                          "DodgeBarriersSingleRun",
                                          "RollUnderBarriers",
                                          "JumpBarriers",
                                          "JumpTrain",
                                          "JumpTrainSingleRun",
                                          "JumpBus",
                                          "JumpBusSingleRun",
                                          "JumpCar",
                                          "JumpCarSingleRun",
                                          "BumpTrain",
                                          "BumpTrainSingleRun",
                                          "BumpBush",
                                          "BumpLightSignal",
                                          "BumpLightSignalSingleRun",
                                          "BumpBarrier",
                                          "BumpBarrierSingleRun",
                                          "TimeDeath",
                                          "ReachTaskSet",
                                          "TaskSetSingleRun",
                                          "DailyQuests",
                                          "DailyQuestInRow",
                                          "LandOnTrainInRow",
                                          "StayInOneLane",
                                          "BeatOwnHighscore",
                                          "CoinsWithJetpack",
                                          "CoinsWithMagnet",
                                          "CollectCoinsLeftLane",
                                          "CollectCoinsCenterLane",
                                          "CollectCoinsRightLane",
                                          "CollectCoinsWithPowerJumper",
                                          "EarnCoinWithoutTouchingGround",
                                          "GetExactlyAmountOfCoins"};

// A table that can't be loaded is noted as a failure, but the caller still gets a null Json. That
// fails an is_object or is_array check, or makes at() throw, which also ends the test as failed.
// The ordered type keeps members in file order, which the level bands rely on.
Json load(const char* name) {
    auto json = engine::Resources::loadJson(name);
    EXPECT_TRUE(json) << name;
    return json.value_or(Json());
}

// ASSERT returns from this helper alone, so a value of the wrong type is not converted, yet the
// calling test goes on to its next key and can report several bad ones in one run.
void expectKeyName(const Json& v, const std::string& where) {
    ASSERT_TRUE(v.is_string()) << where;
    EXPECT_TRUE(LanguageKeyFromName(v.get<std::string>())) << where << ": " << v;
}

// For tables that give a text key by number instead of by name. The number must lie from 1 to
// kLanguageKeyCount - 1, so 0 and kLanguageKeyCount itself both fail. The first comparison is made
// on a signed int, where a negative number is caught as such.
void expectKeyNumber(const Json& v, const std::string& where) {
    ASSERT_TRUE(v.is_number_integer()) << where;
    EXPECT_GT(v.get<int>(), 0) << where;
    EXPECT_LT(v.get<std::size_t>(), kLanguageKeyCount) << where;
}

class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // The tables live in static members and singletons that outlast a test. Clearing them before a
    // test makes sure that what it finds comes from its own load; clearing them afterwards keeps
    // the shipped data out of other tests in the same program. A new test that loads another such
    // table needs its reset added here.
    static void resetAll() {
        CharactersNew::Reset();
        CharacterThemesNew::characterCustomThemes.clear();
        HelmetsBase::Reset();
        Strings::Reset();
        Remote::RemoteManager::ResetInstance();
    }
};

TEST_F(ShippedTablesTest, EveryTextKeyHasAnEnglishText) {
    engine::LogCapture log;
    ASSERT_TRUE(Strings::SetLanguage("english"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    // An entry with nothing after its key loads without complaint, so a successful SetLanguage
    // doesn't prove that there is text to show. This loop finds such blanks. It starts at 1, as a
    // complete language file has no entry for key 0.
    for (std::size_t i = 1; i < kLanguageKeyCount; ++i) {
        auto key = static_cast<LanguageKey>(i);
        EXPECT_FALSE(Strings::Get(key).empty()) << LanguageKeyName(key);
    }
    // These two texts need their numbered placeholders. A text that lost one would still load and
    // wouldn't be blank, so the loop above can't notice it.
    EXPECT_NE(Strings::Get(LanguageKey::DAILY_CHALLENGE_DAY).find("{0}"), std::string::npos);
    EXPECT_NE(Strings::Get(LanguageKey::UI_POPUP_WATCH_VIDEO_TITLE).find("{1}"), std::string::npos);
}

TEST_F(ShippedTablesTest, CharactersAndOutfits) {
    engine::LogCapture log;
    // Both loads are fatal on failure, since the checks below read the static tables they fill. A
    // logged error counts as a failure too, even when LoadFile returned true.
    ASSERT_TRUE(CharactersNew::LoadFile());
    ASSERT_TRUE(CharacterThemesNew::LoadFile());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    ASSERT_EQ(CharactersNew::characterData.size(), 5u);
    // Copying the order into a set drops repeats, so its size counts different characters. An
    // order that names one of five twice and leaves out another has five entries but gives 4 here.
    std::set<CharactersNew::CharacterType> ordered(CharactersNew::characterOrder.begin(),
                                                   CharactersNew::characterOrder.end());
    EXPECT_EQ(ordered.size(), 5u);
    EXPECT_FALSE(ordered.contains(CharactersNew::CharacterType::None));
    for (const auto& [type, model] : CharactersNew::characterData) {
        SCOPED_TRACE(std::string(CharactersNew::CharacterTypeName(type)));
        EXPECT_NE(model.name, LanguageKey::NULL_);
        EXPECT_FALSE(model.modelName.empty());
        if (model.unlockType == CharactersNew::UnlockTypeNew::symbols) {
            EXPECT_NE(model.symbolName, LanguageKey::NULL_);
            EXPECT_GT(model.Price, 0);
        }
        // A character needs an entry in the theme table even if it has no outfits: a null result
        // stops the test, while an empty list passes.
        auto themes = CharacterThemesNew::TryGetCustomThemesForChar(type);
        ASSERT_NE(themes, nullptr);
        for (const auto& theme : *themes) {
            EXPECT_NE(theme.title, LanguageKey::NULL_);
            EXPECT_NE(theme.unlockDescription, LanguageKey::NULL_);
        }
    }
    EXPECT_EQ(CharactersNew::characterData.at(CharactersNew::characterOrder[0]).unlockType,
              CharactersNew::UnlockTypeNew::free)
        << "the first character is everyone's start";
}

TEST_F(ShippedTablesTest, HoverboardsInMenuOrder) {
    engine::LogCapture log;
    ASSERT_TRUE(HelmetsBase::Load());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(HelmetsBase::helmData.size(), 8u) << "loops run over kinds 1 to count - 1";
    // helmOrder may be unset as well as empty. Both end the test, because front() on an empty list
    // is undefined.
    ASSERT_TRUE(HelmetsBase::helmOrder);
    ASSERT_FALSE(HelmetsBase::helmOrder->empty());
    EXPECT_EQ(HelmetsBase::helmOrder->front(), HelmetsBase::HelmType::normal);
    // Goes by the menu order, not by the table, so a kind that is in helmData but not in the order
    // isn't examined here. The contains check is fatal because at() would throw right after it.
    for (auto type : *HelmetsBase::helmOrder) {
        ASSERT_TRUE(HelmetsBase::helmData.contains(type)) << HelmetsBase::HelmTypeName(type);
        EXPECT_FALSE(HelmetsBase::helmData.at(type).helmModelName.empty());
    }
    EXPECT_EQ(HelmetsBase::helmData.at(HelmetsBase::HelmType::normal).unlockType,
              HelmetsBase::UnlockTypeNew::alwaysUnlocked);
}

TEST_F(ShippedTablesTest, UpgradeRows) {
    Json upgrades = load("Json/Upgrades");
    ASSERT_TRUE(upgrades.is_object());
    // The loop further down sees just the rows that exist, so a missing row has to be looked for
    // by name.
    for (const char* needed :
         {"flypack", "supershoes", "coinmagnet", "doubleMultiplier", "gem", "helmet", "headstart"}) {
        EXPECT_TRUE(upgrades.contains(needed)) << needed;
    }
    for (const auto& [kind, row] : upgrades.items()) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(kPropTypes.contains(kind));
        // These texts are optional, but one that is given must name a language key. A failure is
        // labelled with row and member, for example helmet.name.
        for (const char* key : {"name", "nameTwoLines", "description", "mysteryBoxDescription"}) {
            if (row.contains(key)) {
                expectKeyName(row[key], kind + "." + key);
            }
        }
        int tiers = row.value("numberOfTiers", 0);
        // The values for the tiers sit in one string with dashes between them, so there is one
        // more value than there are dashes: "10-20-30" has 2 dashes and gives 3.
        auto count = [](const Json& v) {
            std::string s = v.get<std::string>();
            return static_cast<int>(std::count(s.begin(), s.end(), '-')) + 1;
        };
        // A row without numberOfTiers has 0 tiers and skips this. Otherwise both lists are
        // required, with one value per tier: 3 tiers with prices "100-200" compare 2 with 3 and
        // fail. The type is settled first, as count throws on anything but a string.
        if (tiers > 0) {
            ASSERT_TRUE(row["durations"].is_string());
            ASSERT_TRUE(row["pricesRaw"].is_string());
            EXPECT_EQ(count(row["durations"]), tiers);
            EXPECT_EQ(count(row["pricesRaw"]), tiers);
        }
        if (row.contains("pricesRaw")) {
            EXPECT_TRUE(row["pricesRaw"].is_string());
        }
    }
}

TEST_F(ShippedTablesTest, MissionTablesAndAchievements) {
    Json templates = load("Json/Task/taskTemplates");
    ASSERT_TRUE(templates.is_object());
    for (const auto& [type, t] : templates.items()) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(kTaskTypes.contains(type));
        // at() throws on a missing member, so the four texts, the three flags and the target are
        // all required in a template, unlike the optional texts of the upgrade rows.
        for (const char* key :
             {"description", "descriptionSingle", "ultraShortDescription", "ultraShortDescriptionSingle"}) {
            expectKeyName(t.at(key), type + "." + key);
        }
        for (const char* flag : {"singleRun", "completeIfLess", "completeIfEqual"}) {
            EXPECT_TRUE(t.at(flag).is_boolean());
        }
        EXPECT_TRUE(t.at("taskTarget").is_string());
    }
    // Shared by the mission sets and the achievements. It looks the type up in the templates,
    // which is why that table is read first. A goal that isn't a whole number leaves just this
    // lambda, and the caller's loop goes on.
    auto usedType = [&](const Json& mission, const std::string& where) {
        ASSERT_TRUE(mission.at("goal").is_number_integer()) << where;
        std::string type = mission.at("type").get<std::string>();
        EXPECT_TRUE(templates.contains(type)) << where << ": " << type << " has no template";
    };
    for (const char* name : {"Json/Task/storylineTasks", "Json/Task/repeatableTasks"}) {
        Json sets = load(name);
        // An empty array would let the loops below pass without checking anything, so it counts as
        // a failure.
        ASSERT_TRUE(sets.is_array() && !sets.empty()) << name;
        for (const auto& set : sets) {
            ASSERT_EQ(set.size(), 3u) << name;
            for (const auto& mission : set) {
                usedType(mission, name);
            }
        }
    }
    Json achievements = load("Json/Task/Achievements");
    ASSERT_TRUE(achievements.is_array() && !achievements.empty());
    // An achievement is one string holding two JSON objects, the mission and its reward, joined by
    // a dash. In "{M}-{R}" dash is 3: characters 0 to 2 are the mission and the reward starts at
    // 4. A negative number or a dash inside a name makes the count 2 and stops the test before the
    // text is cut in the wrong place.
    for (const auto& entry : achievements) {
        std::string text = entry.get<std::string>();
        ASSERT_EQ(std::count(text.begin(), text.end(), '-'), 1) << text;
        auto dash = text.find('-');
        usedType(Json::parse(text.substr(0, dash)), text);
        Json reward = Json::parse(text.substr(dash + 1));
        EXPECT_TRUE(reward.at("icon").is_string());
        EXPECT_TRUE(reward.at("rewardType").is_number_integer());
        EXPECT_GT(reward.at("rewardAmount").get<int>(), 0);
    }
}

TEST_F(ShippedTablesTest, DailyCalendarAndLevelBands) {
    Json daily = load("Json/dailyLanding");
    ASSERT_TRUE(daily.is_array() && !daily.empty());
    // chestType has to be there on coin and key days too, as at() throws without it.
    for (const auto& day : daily) {
        std::string type = day.at("type").get<std::string>();
        EXPECT_TRUE(type == "Coins" || type == "Keys" || type == "Chest") << type;
        EXPECT_GT(day.at("Amount").get<int>(), 0);
        EXPECT_TRUE(day.at("chestType").is_string());
    }
    Json bands = load("Json/Characters/levelExp");
    ASSERT_TRUE(bands.is_object() && !bands.empty());
    // The bands are walked in file order, and next holds the level at which the coming one must
    // begin. It is set to maxLevel itself, not maxLevel + 1: bands 1 to 5 and 5 to 9 join up,
    // while 1 to 5 and 6 to 9 fail at the second. After a mismatch next is taken from the band
    // just read, so one wrong border isn't reported again further on.
    int next = 1;
    for (const auto& [key, band] : bands.items()) {
        EXPECT_NO_THROW((void)std::stoi(key));
        EXPECT_EQ(band.at("minLevel").get<int>(), next) << "bands follow each other without gaps";
        next = band.at("maxLevel").get<int>();
        EXPECT_GT(band.at("expCoefficient").get<int>(), 0);
        EXPECT_EQ(band.at("levelAwards").size(), band.at("levelAwardAmount").get<std::size_t>());
    }
}

TEST_F(ShippedTablesTest, ChestsPreviewsAndPrizeLooks) {
    Json chests = load("json/chest/chest");
    Json previews = load("json/chest/chestTemplate");
    // The same names are looked up in both files by exact key, so "Sliver" must be spelt this way
    // in each.
    for (const char* kind : {"Normal", "Sliver", "Gold", "View", "Free", "GameNew"}) {
        SCOPED_TRACE(kind);
        const Json& chest = chests.at(kind);
        for (const char* key : {"type", "unlockType", "price", "entryCount"}) {
            EXPECT_TRUE(chest.at(key).is_number_integer()) << key;
        }
        const Json& pools = chest.at("PrizeEntryses");
        // More pools than entryCount are fine, fewer are not: an entryCount of 3 passes with 4
        // pools and stops the test with 2.
        ASSERT_GE(pools.size(), chest.at("entryCount").get<std::size_t>());
        for (const auto& pool : pools) {
            ASSERT_FALSE(pool.at("prizeEntries").empty());
            // A single prize may have weight 0, but the sum over its pool must be above 0, or no
            // prize in the pool would have a share.
            float weights = 0;
            for (const auto& prize : pool.at("prizeEntries")) {
                // min and max may not be equal: 5 to 6 passes, 5 to 5 doesn't.
                EXPECT_LT(prize.at("min").get<int>(), prize.at("max").get<int>());
                EXPECT_LE(prize.at("itemType").get<int>(), 2);
                weights += prize.at("weight").get<float>();
            }
            EXPECT_GT(weights, 0);
        }
        const Json& preview = previews.at(kind);
        expectKeyNumber(preview.at("description"), kind);
        EXPECT_TRUE(preview.at("one").at("icon").is_string());
        EXPECT_TRUE(preview.at("features").is_array());
    }
    Json looks = load("json/chest/prizeEntryTemplate");
    for (const char* kind : {"Coin", "Key", "Exp"}) {
        const Json& look = looks.at(kind);
        expectKeyNumber(look.at("description"), kind);
        // It is enough here that the five members exist; their types aren't checked.
        for (const char* key : {"icon", "isSymbol", "characterType", "isProp", "propType"}) {
            EXPECT_TRUE(look.contains(key)) << kind << "." << key;
        }
    }
}

TEST_F(ShippedTablesTest, ChallengeLadderLevels) {
    Json ladder = load("json/model/ChallengeActivityModel");
    const Json& levels = ladder.at("LstLevel");
    ASSERT_FALSE(levels.empty());
    // LvID has to count 1, 2, 3 in list order. id goes up by one whatever was read, so with 1, 2,
    // 4, 5 both the third and the fourth level are reported.
    int id = 1;
    for (const auto& level : levels) {
        EXPECT_EQ(level.at("LvID").get<int>(), id++);
        std::string target = level.at("LevelTargetName").get<std::string>();
        EXPECT_TRUE(target == "Distance" || target == "Score" || target == "Coin" || target == "Time")
            << target;
        EXPECT_GT(level.at("LevelTargetValue").get<int>(), 0);
        EXPECT_GT(level.at("LvMaxHuman").get<int>(), 0);
    }
    for (const char* key : {"RewardCoinNum", "RewardKeyNum", "CoolDownSecond", "ActivityDuration"}) {
        EXPECT_GT(ladder.at(key).get<int>(), 0) << key;
    }
}

} // namespace
