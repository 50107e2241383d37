/*
 * Holds the player's profile in memory and keeps it in a salted file. The constructor sets up the
 * tables and then loads: stored copies are tried in turn until one reads, and if none does a new
 * player is set up. Many setters follow one pattern: change the field, set _dirty, raise an event;
 * SaveIfDirty later writes the whole profile. A payload is a version number, a table of text
 * values by key, and two upgrade dictionaries, and it is read back in that same order.
 */
#include "game/core/PlayerInfoNew.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/CoreHooks.h"
#include "game/core/FileUtilNew.h"
#include "game/core/GlobalsNew.h"
#include "game/core/ProfileLinks.h"
#include "game/core/ProfileStorage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace {

using Key = PlayerInfoBase::Key;
using DateTime = PlayerInfoBase::DateTime;

// Keeps the level from being found by searching memory for its value.
constexpr std::uint32_t kLevelMask = 0x5A3C96E1u;
// Levels run from 1 to this value; setLevel enforces the range, and AmountOfExp stops levelling up
// here.
constexpr int kMaxLevel = 999;
// Written as the first number of a payload. RestoreFrom accepts this value or a lower one and
// refuses a higher one, so raise it when the layout changes in a way this code could not read.
constexpr int kPayloadVersion = 1;
constexpr std::size_t kRewardFields = 11;

// Kept apart from other read errors because LoadFromSlots must stop at it instead of trying older
// copies. It derives from std::runtime_error, so its handler has to stand before the one for
// std::exception.
class NewerVersionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Times are 64-bit counts of microseconds. A day is 86,400,000,000 of them, far more than an int
// holds, so these constants and the sums made with them must stay 64-bit.
constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr const char* kDefaultSalt = "Qm7rT2vX9kLp4Wz8Nc3Hy6Bd1Fg5Js0Ae2Ru7Io9Pl4Mk8Vn3Tx";

std::unique_ptr<PlayerInfoNew>& instanceSlot() {
    static std::unique_ptr<PlayerInfoNew> instance;
    return instance;
}

bool& publishedFlag() {
    static bool published = false;
    return published;
}

// Narrows to int by clamping to its limits instead of wrapping, so an overlarge counter sticks at
// 2147483647 and does not turn negative.
int saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The sum is made in 64 bits before it is clamped, so adding two ints cannot overflow: 2147483647
// + 1 stays 2147483647.
int addSat(int a, std::int64_t b) {
    return saturate(static_cast<std::int64_t>(a) + b);
}

// Rounds down where C++ division rounds toward zero. For a = -1 and b = kDay the plain quotient is
// 0 with a remainder, and the differing signs make the result -1, so a time just before 1970 falls
// on the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Numbers calendar days from 1970-01-01. Two times lie on the same date exactly when their numbers
// are equal; the date is a local or a UTC one according to the time passed in.
std::int64_t dayNumber(DateTime t) {
    return floorDiv(t, kDay);
}

// Whole days from the calendar date of `from` to that of `to`.
int daysBetween(DateTime from, DateTime to) {
    // Dates are compared, not elapsed hours: from 23:59 to 00:01 the next day is 1, though two
    // minutes have passed. The result is negative when the clock has gone back.
    return saturate(dayNumber(to) - dayNumber(from));
}

// Counts from 1: 1 January gives 1, and 31 December gives 365, or 366 in a leap year. The argument
// must already be local time, as no time zone is applied here.
int dayOfYear(DateTime local) {
    using namespace std::chrono;
    sys_days day{days(dayNumber(local))};
    year_month_day ymd{day};
    sys_days jan1{ymd.year() / January / 1};
    return static_cast<int>((day - jan1).count()) + 1;
}

std::string joinComma(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += parts[i];
    }
    return out;
}

// Puts the sign before the padded magnitude: 7 becomes 07 and -5 becomes -05. Longer numbers are
// written in full, and the buffer has room for any 64-bit value.
std::string twoDigits(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", static_cast<long long>(v < 0 ? -v : v));
    return buf;
}

std::string loadSalt() {
    // A salt from the settings wins; a missing or blank one falls back to the built-in one.
    // Loading and saving both use the result, so it has to stay the same from one launch to the
    // next.
    auto configured = ProfileStorage::settingString(PlayerInfoNew::kSaltSettingKey);
    return configured && !configured->empty() ? *configured : std::string(kDefaultSalt);
}

} // namespace

// ---- instance -------------------------------------------------------------------

PlayerInfoNew& PlayerInfoNew::Instance() {
    // The slot stays empty until the constructor has returned. Code reached from loading must
    // therefore use PublishedInstance; a call to Instance from there would start building a second
    // profile.
    auto& instance = instanceSlot();
    if (!instance) {
        // Published only after Load has returned, so nothing reached from loading can
        // see a half-read profile.
        instance = std::make_unique<PlayerInfoNew>();
        publishedFlag() = true;
    }
    return *instance;
}

PlayerInfoNew* PlayerInfoNew::PublishedInstance() {
    // Unlike Instance, this does not create the profile. It gives null before the first Instance
    // call, while that call is still loading, and after ResetInstance.
    return publishedFlag() ? instanceSlot().get() : nullptr;
}

void PlayerInfoNew::ResetInstance() {
    // The flag goes down before the object is destroyed, so PublishedInstance already gives null
    // during the destruction. Nothing is saved here: call SaveIfDirty first if pending changes
    // matter, and drop references to the old profile.
    publishedFlag() = false;
    instanceSlot().reset();
}

// Order matters: the salt is needed to read the file, and the tables must have their size and
// kinds before Load. The restore steps check the current character against the token list, copy
// tokens into its existing slots, and accept tiers just for kinds listed in upgradeTiers.
PlayerInfoNew::PlayerInfoNew() : salt_(loadSalt()) {
    currentTaskSet_ = -1;
    _freeUpgradeInterval = 120;
    // The kinds listed here are the consumable ones. IncreaseUpgradeAmount and UseUpgrade work on
    // existing entries and do not add a kind.
    upgradeAmounts = {{PropTypeNew::helmet, 0},
                      {PropTypeNew::headstart500, 0},
                      {PropTypeNew::headstart2000, 0},
                      {PropTypeNew::chest, 0},
                      {PropTypeNew::scorebooster, 0}};
    // The kinds listed here are the ones with tiers. A tier stored for a kind outside this map is
    // dropped on loading, and IncreasePowerupTier refuses it.
    upgradeTiers = {{PropTypeNew::flypack, 0},
                    {PropTypeNew::supershoes, 0},
                    {PropTypeNew::coinmagnet, 0},
                    {PropTypeNew::doubleMultiplier, 0}};
    gameOverDoubleConfirmNoRemind_ = false;
    _shouldShowDailyLandingPopup = false;
    _hasShowDailyLandingPopup = false;
    // One slot per character, indexed by the enumeration's value. A value at or past this size has
    // no slot: its token count reads as 0 and collecting for it does nothing.
    _collectedCharacterTokens.assign(CharactersNew::characterData.size(), 0);
    setLevel(1);
    Load();
}

std::string PlayerInfoNew::GetSavePath() {
    return GlobalsNew::GetUserDataPath() + "/playerdata";
}

bool PlayerInfoNew::TryGetLoadPaths(std::string& path, std::optional<std::string>& externalPath) {
    path = GetSavePath();
    externalPath.reset();
    return true;
}

void PlayerInfoNew::LogError(const std::string& message) {
    engine::Log::error(message);
}

PlayerInfoNew::DateTime PlayerInfoNew::Now() {
    return engine::Clock::utcNowMicros();
}

PlayerInfoNew::DateTime PlayerInfoNew::Today() {
    // Cuts local time down to midnight of its date. Now is in UTC, so near midnight the two can
    // lie on different dates.
    return dayNumber(engine::Clock::localNowMicros()) * kDay;
}

// ---- text forms -----------------------------------------------------------------

void PlayerInfoNew::SaveString(StoredTable& t, Key key, const std::string& value) {
    // Appends without looking for an earlier entry, so each key must be written once per save.
    t.emplace_back(key, value);
}
void PlayerInfoNew::SaveInt(StoredTable& t, Key key, int value) {
    SaveString(t, key, std::to_string(value));
}
void PlayerInfoNew::SaveLong(StoredTable& t, Key key, std::int64_t value) {
    SaveString(t, key, std::to_string(value));
}
void PlayerInfoNew::SaveBool(StoredTable& t, Key key, bool value) {
    SaveString(t, key, TextParse::boolText(value));
}
void PlayerInfoNew::SaveDateTime(StoredTable& t, Key key, DateTime value) {
    SaveString(t, key, FormatDateTime(value));
}
void PlayerInfoNew::SaveIntArray(StoredTable& t, Key key, const std::vector<int>& value) {
    // An empty list is stored as empty text, which LoadIntArray treats like a missing key and
    // answers with its fallback.
    SaveString(t, key, joinComma(GlobalsNew::convertAllIntToString(value)));
}
void PlayerInfoNew::SaveBoolArray(StoredTable& t, Key key, const std::vector<bool>& value) {
    SaveString(t, key, joinComma(GlobalsNew::convertAllBoolToString(value)));
}

std::string PlayerInfoNew::LoadString(const ReadTable& t, Key key, const std::string& fallback) {
    auto it = t.find(key);
    // Just a missing key gives the fallback; a value stored as empty text comes back empty.
    return it == t.end() ? fallback : it->second;
}

int PlayerInfoNew::LoadInt(const ReadTable& t, Key key, int fallback) {
    auto it = t.find(key);
    // A missing key and text that is no number both give the fallback, so one damaged number does
    // not cost the player the whole file. The long, bool and date readers below do the same.
    return it == t.end() ? fallback : TextParse::parseInt(it->second).value_or(fallback);
}

std::int64_t PlayerInfoNew::LoadLong(const ReadTable& t, Key key, std::int64_t fallback) {
    auto it = t.find(key);
    return it == t.end() ? fallback : TextParse::parseLong(it->second).value_or(fallback);
}

bool PlayerInfoNew::LoadBool(const ReadTable& t, Key key, bool fallback) {
    auto it = t.find(key);
    return it == t.end() ? fallback : TextParse::parseBool(it->second).value_or(fallback);
}

PlayerInfoNew::DateTime PlayerInfoNew::LoadDateTime(const ReadTable& t, Key key, DateTime fallback) {
    auto it = t.find(key);
    return it == t.end() ? fallback : ParseDateTime(it->second).value_or(fallback);
}

std::vector<int> PlayerInfoNew::LoadIntArray(const ReadTable& t, Key key, const std::vector<int>& fallback) {
    auto it = t.find(key);
    // Empty text counts as missing. Otherwise the stored list is returned with its own length,
    // which can differ from the fallback's, so callers that need a fixed size must adjust it.
    if (it == t.end() || it->second.empty()) {
        return fallback;
    }
    return GlobalsNew::convertAllStringToInt(TextParse::split(it->second, ','));
}

std::vector<bool> PlayerInfoNew::LoadBoolArray(const ReadTable& t, Key key,
                                               const std::vector<bool>& fallback) {
    auto it = t.find(key);
    if (it == t.end() || it->second.empty()) {
        return fallback;
    }
    return GlobalsNew::convertAllStringToBool(TextParse::split(it->second, ','));
}

// Joins the records with semicolons, since commas already separate the fields inside a record.
// GetRewardsFromString splits in the opposite order, so neither sign may occur within a field.
std::string PlayerInfoNew::GetStringFromRewards(const std::vector<CelebrationRewardNew>& rewards) {
    std::string out;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (i > 0) {
            out += ';';
        }
        out += rewards[i].ToString();
    }
    return out;
}

std::vector<CelebrationRewardNew> PlayerInfoNew::GetRewardsFromString(const std::string& text) {
    std::vector<CelebrationRewardNew> rewards;
    for (const auto& piece : TextParse::split(text, ';')) {
        // An empty piece, such as one after a trailing semicolon, is no damaged record and is
        // passed over without a warning.
        if (piece.empty()) {
            continue;
        }
        CelebrationRewardNew reward;
        // A half-read record could pay the wrong reward, so a damaged piece is left
        // out and the rest of the queue is kept. Every record is written with eleven
        // fields; a shorter one is damaged, not a default reward to be paid.
        if (TextParse::split(piece, ',').size() >= kRewardFields && reward.PopulateFromString(piece)) {
            rewards.push_back(reward);
        } else {
            engine::Log::warning("Dropped a pending reward that could not be read");
        }
    }
    return rewards;
}

std::string PlayerInfoNew::FormatDateTime(DateTime value) {
    using namespace std::chrono;
    // The stored form is month first and ends at whole seconds: 7 March 2024 at 10:20:30.9 is
    // written as 03/07/2024 10:20:30. A time read back can thus be up to a second earlier than the
    // one saved. Rounding down also keeps times before 1970 on their own date.
    sys_time<microseconds> tp{microseconds(value)};
    auto day = floor<days>(tp);
    year_month_day ymd{day};
    hh_mm_ss<seconds> hms{floor<seconds>(tp - day)};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::optional<PlayerInfoNew::DateTime> PlayerInfoNew::ParseDateTime(const std::string& text) {
    using namespace std::chrono;
    int a = 0, b = 0, c = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    int y = 0, mo = 0, d = 0;
    // Exactly six conversions must succeed. The last %c matches when any character follows the
    // seconds, even a space, which makes the count seven and refuses the text.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &a, &b, &c, &h, &mi, &s, &tail) == 6) {
        mo = a, d = b, y = c;
    } else if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*[ T]%2d:%2d:%2d%c", &a, &b, &c, &h, &mi, &s, &tail) ==
               6) {
        // The device's own form, for files written by other builds.
        y = a, mo = b, d = c;
    } else {
        return std::nullopt;
    }
    // The scan checks digits and not meaning, so 02/30/2024 or an hour of 25 gets this far. The
    // calendar check and the ranges below refuse them, and LoadDateTime then uses its fallback.
    year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
        return std::nullopt;
    }
    std::int64_t dayCount = sys_days(ymd).time_since_epoch().count();
    return dayCount * kDay + h * kHour + mi * kMinute + s * kSecond;
}

// ---- save -----------------------------------------------------------------------

void PlayerInfoNew::WriteValues(StoredTable& t) const {
    // Each value is stored as text under its key, and RestoreValues reads the same keys. A new
    // field needs a line here, one there with a default for files written before it existed, and
    // one in InitNew for a new player.
    SaveInt(t, Key::AmountOfCoins, amountOfCoins_);
    // Goes through the getter because the field itself holds the masked level; the file gets the
    // plain number.
    SaveInt(t, Key::AmountOfLevel, AmountOfLevel());
    SaveInt(t, Key::AmountOfExp, amountOfExp_);
    SaveBool(t, Key::LevelTaskComplete, LevelTaskPayed_);
    SaveInt(t, Key::HighestScore, highestScore_);
    SaveBool(t, Key::DailyLandingPayedOut, _dailyLandingPayedOut);
    SaveInt(t, Key::CurrentCharacter, currentCharacter_);
    SaveInt(t, Key::CurrentMissionSet, currentTaskSet_);
    SaveDateTime(t, Key::LastShowFreeUpgradeDate, _lastShowFreeUpgradeDate);
    SaveInt(t, Key::FreeUpgradeCount, _freeUpgradeCount);
    SaveBool(t, Key::TranscendByLeadborad, transcendByLeadborad_);
    SaveInt(t, Key::LotteryRemainCount, lotteryWatchViewRemainCount_);
    SaveDateTime(t, Key::LotteryLastDateTime, lastLotteryFreeViewDateTime_);
    SaveInt(t, Key::LotteryFreeCount, lotteryFreeRemainCount_);
    SaveDateTime(t, Key::LotteryFreeLastDateTime, _lastLotteryFreeDateTime);
    SaveDateTime(t, Key::LastPlayTime, lastPlayDate_);
    SaveInt(t, Key::AmountOfSuperMysteryBoxesOpened, amountOfSuperChestesOpened_);
    SaveBool(t, Key::HasFirstMBKey, hasReceivedFirstMBKey_);
    SaveBool(t, Key::HasFirstSMBKey, hasReceivedFirstSMBKey_);
    SaveBool(t, Key::TutorialCompleted, tutorialCompleted_);
    SaveInt(t, Key::TutorialStep, tutorialStep_);
    SaveInt(t, Key::GetTaskPlayerLeve, GetTaskPlayerLevel_);
    SaveBool(t, Key::HasSubscribed, hasSubscribed_);
    SaveBool(t, Key::HasRemoveAd, hasRemoveAd_);
    SaveBool(t, Key::DoubleCoins, hasDoubleCoins_);
    SaveDateTime(t, Key::FirstInstallDate, firstInstallDate_);
    SaveInt(t, Key::ShowWatchVideoPopupCount, showWatchVideoPopupCount_);
    SaveInt(t, Key::NumberOfRunsSinceLastGuideline, _numberOfRunsSinceLastGuideline);
    SaveBool(t, Key::AutoShowChangePlayerName, autoShowChangePlayerName_);
    SaveBool(t, Key::HasFacebookLogin, hasFacebookLogin_);
    SaveBool(t, Key::MenuSliderShow, menuSliderShow_);
    SaveBool(t, Key::FirstGameOverNoRemind, firstGameOverNoRemind_);
    SaveBool(t, Key::HasShownMission1Popup, hasShownTask1Popup_);
    SaveBool(t, Key::ShouldShowMission1Popup, shouldShowTask1Popup_);
    SaveInt(t, Key::GameOverFullAdCount, gameOverFullAdCount_);
    SaveDateTime(t, Key::GameOverFullAdLastDate, gameOverFullAdDate_);
    SaveInt(t, Key::ForceNextCityOrder, forceNextCityOrder_);
    SaveBool(t, Key::IgnoreSubscriptionPopup, ignoreSubscriptionPopup_);
    SaveDateTime(t, Key::IgnoreSubscriptionNextTime, ignoreSubscriptionNextTime_);
    SaveInt(t, Key::GameOverUITryCount, gameoverUITryCount_);
    SaveDateTime(t, Key::GameOverUITryNextTime, gameoverUITryNextTime_);
    SaveInt(t, Key::GameOverDoubleCoinsShowCountOneDay, _gameOverDoubleCoinsShowCountOneDay);
    SaveInt(t, Key::GameOverDoubleCoinsShowCountTwoDay, _gameOverDoubleCoinsShowCountTwoDay);
    SaveInt(t, Key::GameOverDoubleCoinsShowCountLastDay, gameOverDoubleCoinsShowCountLastDay_);
    SaveInt(t, Key::WatchDoublePlayerLevel, watchDoublePlayerLevel_);
    SaveInt(t, Key::PlayOnceTimes, playOnceTimes_);
    SaveInt(t, Key::PlayDailyTimes, playDailyTimes_);
    SaveDateTime(t, Key::UpdateDateTime, _updateDateTime);
    SaveInt(t, Key::OpenAppCountDaily, openAppCountDaily_);
    SaveDateTime(t, Key::LastGameOverDoubleCoinsDateTime, _lastGameOverDoubleCoinsDateTime);
    SaveInt(t, Key::PlayerLevelNew, playerLevel_);
    SaveBool(t, Key::IgnoreTrailRolePopup, ignoreTrailRolePopup_);
    SaveBool(t, Key::HasShownKeysPopup, hasShownKeysPopup_);
    SaveInt(t, Key::UpdateRewardIndex, updateRewardIndex_);
    SaveBool(t, Key::UpdateFromLastApp, updateFromLastApp_);
    SaveDateTime(t, Key::LastPushLocalNotificationDateTime, _lastPushLocalNotificationDateTime);
    SaveDateTime(t, Key::LastOpenGameDateTime, _lastOpenGameDateTime);
    SaveInt(t, Key::WatchVideoSuccessNum, WatchVideoSuccessNum_);
    SaveInt(t, Key::AmountOfOpenGameApp, OpenGameAppAmount_);
    SaveInt(t, Key::GameOverDoubleCoinViewCycleCount, _gameOverDoubleCoinViewCycleCount);
    SaveInt(t, Key::DonotClickGameOverDoubleCoinViewCount, donotClickGameOverDoubleCoinViewCount_);
    SaveBool(t, Key::IsNewPlayer, isNewPlayer_);
    SaveDateTime(t, Key::LastGameOverDoubleCoinViewDate, _lastGameOverDoubleCoinViewDate);
    SaveString(t, Key::TopRunDataNew, topRunData_.ToJson());
}

void PlayerInfoNew::WriteListsAndMaps(StoredTable& t) const {
    // Progress is stored once a mission set has been chosen. Without the key RestoreLists leaves
    // the progress unset, and an unset or empty list, stored as empty text, loads as unset too.
    if (currentTaskSet_ >= 0) {
        SaveIntArray(t, Key::CurrentMissionSetProgress, _currentTaskProgress.value_or(std::vector<int>{}));
    }
    SaveIntArray(t, Key::AchievementProgress, _achievementProgress);
    SaveBoolArray(t, Key::AchievementRewardPayedOut, _achievementAwardPayedOut);
    SaveBoolArray(t, Key::OnlineZonePayedOut, _onlineRewardPayedOut);
    SaveBoolArray(t, Key::TaskRewardPayedOut, _taskRewardPayedOut);
    SaveInt(t, Key::OnlineTotalSeconds, _onlineTotalSeconds);
    SaveDateTime(t, Key::OpenAppInNewDayStartDateTime, _openAppInNewDayStartDateTime);
    SaveIntArray(t, Key::CurrentTrialProgress, _currentTrialProgress);
    SaveInt(t, Key::CurrentTrialIndex, _currentTrialIndex);
    SaveInt(t, Key::TotalTrialDays, totalTrialDays_);
    SaveIntArray(t, Key::CollectedCharacterTokens, _collectedCharacterTokens);
    SaveInt(t, Key::DailyLandingInRow, _dailyLandingInRow);
    SaveInt(t, Key::DailyLandingLastPayoutDayOfYear, _dailyLandingLastPayoutDayOfYear);
    SaveInt(t, Key::MissionCompletedSum, taskCompletedSum_);
    SaveString(t, Key::HasHoverboardsBeenSeen,
               GlobalsNew::convertEnumBoolDictionaryToString(_hasHelmetBeenSeen));
    SaveString(t, Key::UnlockedHoverboardTypes,
               GlobalsNew::convertEnumBoolDictionaryToString(_helmetUnlockStatus));
    SaveEnum(t, Key::CurrentHoverboard, currentHelmet_);
    SaveString(t, Key::HistoryOfInapp, GlobalsNew::convertStringStringDictionaryToString(_inappHistory));
    SaveString(t, Key::HasCharacterBeenSeen,
               GlobalsNew::convertEnumBoolDictionaryToString(_hasCharacterBeenSeen));
    SaveInt(t, Key::AmountOfKeys, amountOfKeys_);
    SaveString(t, Key::CharacterThemesUnlocked,
               GlobalsNew::convertEnumIntArrayDictionaryToString(_characterThemesUnlocked));
    SaveString(t, Key::CharacterLastSelectedThemes,
               GlobalsNew::convertEnumIntDictionaryToString(_lastSelectedThemes));
    SaveString(t, Key::CharacterThemesSeen,
               GlobalsNew::convertEnumIntArrayDictionaryToString(_characterThemesSeen));
    SaveString(t, Key::WallWalkTutorialCount,
               GlobalsNew::convertStringIntDictionaryToString(_wallWalkTutorialCount));
    SaveString(t, Key::PendingRewards, GetStringFromRewards(pendingRewards_));
    SaveBool(t, Key::GameOverDoubleConfirnNoRemind, gameOverDoubleConfirmNoRemind_);
    SaveInt(t, Key::NumberOfRuns, numberOfRuns_);
    SaveInt(t, Key::AmountOfGameChestesOpened, amountOfGameChestesOpened_);
    SaveString(t, Key::CharacterAdsUnlockData,
               GlobalsNew::convertEnumIntDictionaryToString(_dicCharacterAdUnlock));
    SaveBool(t, Key::IsAppraised, IsAppraised_);
    SaveInt(t, Key::BackMainCount, BackMainCount_);
}

std::vector<std::uint8_t> PlayerInfoNew::BuildPayload() const {
    // The sections carry no names, so their order is the format: version, text table, consumable
    // amounts, tiers. RestoreFrom must read them in just this order, and a new section also needs
    // a look at kPayloadVersion.
    StoredTable table;
    table.reserve(96);
    WriteValues(table);
    WriteListsAndMaps(table);
    engine::BinaryWriter out;
    out.writeInt32(kPayloadVersion);
    FileUtilNew::WriteEnumStringDictionary(out, table);
    FileUtilNew::WriteEnumIntDictionary(out, upgradeAmounts);
    FileUtilNew::WriteEnumIntDictionary(out, upgradeTiers);
    return out.take();
}

void PlayerInfoNew::Save() {
    if (filesUnreadable_) {
        // The files that could not be read may still be the player's; they are kept
        // for a build or a repair that can read them.
        return;
    }
    try {
        std::vector<std::uint8_t> payload = BuildPayload();
        // Passing an error code keeps this call from throwing; a folder that already exists is no
        // error.
        std::error_code ec;
        std::filesystem::create_directories(GlobalsNew::GetUserDataPath(), ec);
        FileUtilNew::Save(GetSavePath(), &payload, salt_, 0, static_cast<int>(payload.size()), 1, 5,
                          std::nullopt, 0, 0);
        // Reached when building and writing raised no exception. After an exception the flag stays
        // set, so the next SaveIfDirty tries again.
        _dirty = false;
    } catch (const std::exception& e) {
        LogError(std::string("Error saving player info: ") + e.what());
    }
}

void PlayerInfoNew::SaveIfDirty() {
    if (_dirty) {
        Save();
    }
}

// ---- load -----------------------------------------------------------------------

void PlayerInfoNew::RestoreValues(const ReadTable& t) {
    // Taken once, so all dates missing from the file get the same moment.
    DateTime now = Now();
    DateTime today = Today();
    // The setter is used for its clamping and its event, so listeners may be called while the
    // profile is still loading. It also sets _dirty, which Load clears again at the end.
    amountOfCoins(std::max(0, LoadInt(t, Key::AmountOfCoins, 0)));
    // The level must be set before the experience, because AmountOfExp measures the stored value
    // against the need of the current level. If level 3 needs 100, a stored 130 loads as level 4
    // with 30 left, provided level 4 needs more than 30.
    AmountOfLevel(LoadInt(t, Key::AmountOfLevel, 1));
    AmountOfExp(LoadInt(t, Key::AmountOfExp, 0));
    LevelTaskPayed_ = LoadBool(t, Key::LevelTaskComplete, false);
    highestScore_ = LoadInt(t, Key::HighestScore, 0);
    _dailyLandingPayedOut = LoadBool(t, Key::DailyLandingPayedOut, false);
    currentCharacter_ = LoadInt(t, Key::CurrentCharacter, 0);
    // The current character indexes the character table.
    if (!characterModel(static_cast<CharacterType>(currentCharacter_)) ||
        static_cast<std::size_t>(currentCharacter_) >= _collectedCharacterTokens.size()) {
        currentCharacter_ = 0;
    }
    // -1 stands for no mission set yet. Sets count from 0, which is why rawMultiplier and
    // taskCompletedSum add one.
    currentTaskSet_ = LoadInt(t, Key::CurrentMissionSet, -1);
    _lastShowFreeUpgradeDate = LoadDateTime(t, Key::LastShowFreeUpgradeDate, now);
    _freeUpgradeCount = LoadInt(t, Key::FreeUpgradeCount, 3);
    transcendByLeadborad_ = LoadBool(t, Key::TranscendByLeadborad, false);
    lotteryWatchViewRemainCount_ = LoadInt(t, Key::LotteryRemainCount, 2);
    lastLotteryFreeViewDateTime_ = LoadDateTime(t, Key::LotteryLastDateTime, now);
    lotteryFreeRemainCount_ = LoadInt(t, Key::LotteryFreeCount, 1);
    _lastLotteryFreeDateTime = LoadDateTime(t, Key::LotteryFreeLastDateTime, now);
    lastPlayDate_ = LoadDateTime(t, Key::LastPlayTime, now);
    amountOfSuperChestesOpened_ = LoadInt(t, Key::AmountOfSuperMysteryBoxesOpened, 0);
    hasReceivedFirstMBKey_ = LoadBool(t, Key::HasFirstMBKey, false);
    hasReceivedFirstSMBKey_ = LoadBool(t, Key::HasFirstSMBKey, false);
    tutorialCompleted_ = LoadBool(t, Key::TutorialCompleted, false);
    tutorialStep_ = LoadInt(t, Key::TutorialStep, 0);
    GetTaskPlayerLevel_ = LoadInt(t, Key::GetTaskPlayerLeve, 1);
    hasSubscribed_ = LoadBool(t, Key::HasSubscribed, false);
    hasRemoveAd_ = LoadBool(t, Key::HasRemoveAd, false);
    hasDoubleCoins_ = LoadBool(t, Key::DoubleCoins, false);
    firstInstallDate_ = LoadDateTime(t, Key::FirstInstallDate, now);
    showWatchVideoPopupCount_ = LoadInt(t, Key::ShowWatchVideoPopupCount, 0);
    _numberOfRunsSinceLastGuideline = LoadInt(t, Key::NumberOfRunsSinceLastGuideline, 0);
    autoShowChangePlayerName_ = LoadBool(t, Key::AutoShowChangePlayerName, true);
    hasFacebookLogin_ = LoadBool(t, Key::HasFacebookLogin, false);
    menuSliderShow_ = LoadBool(t, Key::MenuSliderShow, true);
    firstGameOverNoRemind_ = LoadBool(t, Key::FirstGameOverNoRemind, true);
    hasShownTask1Popup_ = LoadBool(t, Key::HasShownMission1Popup, false);
    shouldShowTask1Popup_ = LoadBool(t, Key::ShouldShowMission1Popup, false);
    gameOverFullAdCount_ = LoadInt(t, Key::GameOverFullAdCount, 0);
    gameOverFullAdDate_ = LoadDateTime(t, Key::GameOverFullAdLastDate, today);
    forceNextCityOrder_ = LoadInt(t, Key::ForceNextCityOrder, 0);
    ignoreSubscriptionPopup_ = LoadBool(t, Key::IgnoreSubscriptionPopup, false);
    ignoreSubscriptionNextTime_ = LoadDateTime(t, Key::IgnoreSubscriptionNextTime, now);
    gameoverUITryCount_ = LoadInt(t, Key::GameOverUITryCount, 3);
    gameoverUITryNextTime_ = LoadDateTime(t, Key::GameOverUITryNextTime, now);
    _gameOverDoubleCoinsShowCountOneDay = LoadInt(t, Key::GameOverDoubleCoinsShowCountOneDay, 0);
    _gameOverDoubleCoinsShowCountTwoDay = LoadInt(t, Key::GameOverDoubleCoinsShowCountTwoDay, 0);
    gameOverDoubleCoinsShowCountLastDay_ = LoadInt(t, Key::GameOverDoubleCoinsShowCountLastDay, 0);
    watchDoublePlayerLevel_ = LoadInt(t, Key::WatchDoublePlayerLevel, 0);
    playOnceTimes_ = LoadInt(t, Key::PlayOnceTimes, 0);
    playDailyTimes_ = LoadInt(t, Key::PlayDailyTimes, 0);
    _updateDateTime = LoadDateTime(t, Key::UpdateDateTime, now);
    openAppCountDaily_ = LoadInt(t, Key::OpenAppCountDaily, 0);
    _lastGameOverDoubleCoinsDateTime = LoadDateTime(t, Key::LastGameOverDoubleCoinsDateTime, now);
    playerLevel_ = LoadInt(t, Key::PlayerLevelNew, 0);
    ignoreTrailRolePopup_ = LoadBool(t, Key::IgnoreTrailRolePopup, false);
    hasShownKeysPopup_ = LoadBool(t, Key::HasShownKeysPopup, false);
    updateRewardIndex_ = LoadInt(t, Key::UpdateRewardIndex, 0);
    updateFromLastApp_ = LoadBool(t, Key::UpdateFromLastApp, false);
    _lastPushLocalNotificationDateTime = LoadDateTime(t, Key::LastPushLocalNotificationDateTime, now);
    _lastOpenGameDateTime = LoadDateTime(t, Key::LastOpenGameDateTime, now);
    WatchVideoSuccessNum_ = LoadInt(t, Key::WatchVideoSuccessNum, 0);
    OpenGameAppAmount_ = LoadInt(t, Key::AmountOfOpenGameApp, 0);
    _gameOverDoubleCoinViewCycleCount = LoadInt(t, Key::GameOverDoubleCoinViewCycleCount, 0);
    donotClickGameOverDoubleCoinViewCount_ = LoadInt(t, Key::DonotClickGameOverDoubleCoinViewCount, 0);
    isNewPlayer_ = LoadBool(t, Key::IsNewPlayer, false);
    _lastGameOverDoubleCoinViewDate = LoadDateTime(t, Key::LastGameOverDoubleCoinViewDate, now);
    // The weekly record is stricter than the numbers above: text that does not parse rejects this
    // copy, and LoadFromSlots goes on to the next one. A missing key is accepted.
    if (auto it = t.find(Key::TopRunDataNew); it != t.end() && !topRunData_.Parse(it->second)) {
        throw GlobalsNew::FormatError("The weekly record could not be read");
    }
}

void PlayerInfoNew::RestoreLists(const ReadTable& t) {
    // A negative count is raised to 0, since it would turn into an enormous size for the vectors
    // below.
    int achievements = std::max(0, CoreHooks::progression().achievementCount());
    if (t.count(Key::CurrentMissionSetProgress) && !t.at(Key::CurrentMissionSetProgress).empty()) {
        _currentTaskProgress = LoadIntArray(t, Key::CurrentMissionSetProgress, {});
    } else {
        _currentTaskProgress.reset();
    }
    _achievementProgress = LoadIntArray(t, Key::AchievementProgress, std::vector<int>(achievements, 0));
    _achievementAwardPayedOut =
        LoadBoolArray(t, Key::AchievementRewardPayedOut, std::vector<bool>(achievements, false));
    // Achievements added since the file was written start unreached and unpaid.
    if (_achievementProgress.size() < static_cast<std::size_t>(achievements)) {
        _achievementProgress.resize(achievements, 0);
    }
    if (_achievementAwardPayedOut.size() < static_cast<std::size_t>(achievements)) {
        _achievementAwardPayedOut.resize(achievements, false);
    }
    // The sizes 4 and 3 apply when no list is stored. A stored list keeps its own length, so the
    // methods that index these lists check the size first.
    _onlineRewardPayedOut = LoadBoolArray(t, Key::OnlineZonePayedOut, std::vector<bool>(4, false));
    _taskRewardPayedOut = LoadBoolArray(t, Key::TaskRewardPayedOut, std::vector<bool>(3, false));
    _onlineTotalSeconds = LoadInt(t, Key::OnlineTotalSeconds, 0);
    _openAppInNewDayStartDateTime = LoadDateTime(t, Key::OpenAppInNewDayStartDateTime, Now());
    _currentTrialProgress = LoadIntArray(t, Key::CurrentTrialProgress, std::vector<int>(3, 0));
    _currentTrialIndex = LoadInt(t, Key::CurrentTrialIndex, -1);
    totalTrialDays_ = LoadInt(t, Key::TotalTrialDays, 0);
    std::vector<int> tokens = LoadIntArray(t, Key::CollectedCharacterTokens, {});
    // The token list keeps the size of the character table whatever the file holds. Five stored
    // counts in eight slots fill the first five and leave three at 0; counts beyond the last slot
    // are dropped.
    std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
    std::copy_n(tokens.begin(), std::min(tokens.size(), _collectedCharacterTokens.size()),
                _collectedCharacterTokens.begin());
    _dailyLandingInRow = LoadInt(t, Key::DailyLandingInRow, 0);
    _dailyLandingLastPayoutDayOfYear = LoadInt(t, Key::DailyLandingLastPayoutDayOfYear, 0);
    taskCompletedSum_ = LoadInt(t, Key::MissionCompletedSum, 0);
}

void PlayerInfoNew::RestoreMaps(const ReadTable& t) {
    _hasHelmetBeenSeen = GlobalsNew::convertStringToEnumBoolDictionary<HelmType>(
        LoadString(t, Key::HasHoverboardsBeenSeen, ""));
    _helmetUnlockStatus = GlobalsNew::convertStringToEnumBoolDictionary<HelmType>(
        LoadString(t, Key::UnlockedHoverboardTypes, ""));
    currentHelmet_ = LoadEnum(t, Key::CurrentHoverboard, HelmType::normal);
    // The ride reads the equipped board's row, so it must be a board of the table.
    if (!HelmetsBase::helmData.empty() && !HelmetsBase::helmData.count(currentHelmet_)) {
        currentHelmet_ = HelmType::normal;
    }
    _inappHistory = GlobalsNew::convertStringToStringStringDictionary(LoadString(t, Key::HistoryOfInapp, ""));
    _hasCharacterBeenSeen = GlobalsNew::convertStringToEnumBoolDictionary<CharacterType>(
        LoadString(t, Key::HasCharacterBeenSeen, ""));
    amountOfKeys(std::max(0, LoadInt(t, Key::AmountOfKeys, 5)));
    _characterThemesUnlocked = GlobalsNew::convertStringToEnumIntArrayDictionary<CharacterType>(
        LoadString(t, Key::CharacterThemesUnlocked, ""));
    _lastSelectedThemes = GlobalsNew::convertStringToEnumIntDictionary<CharacterType>(
        LoadString(t, Key::CharacterLastSelectedThemes, ""));
    _characterThemesSeen = GlobalsNew::convertStringToEnumIntArrayDictionary<CharacterType>(
        LoadString(t, Key::CharacterThemesSeen, ""));
    _wallWalkTutorialCount =
        GlobalsNew::convertStringToStringIntDictionary(LoadString(t, Key::WallWalkTutorialCount, ""));
    pendingRewards_ = GetRewardsFromString(LoadString(t, Key::PendingRewards, ""));
    gameOverDoubleConfirmNoRemind_ = LoadBool(t, Key::GameOverDoubleConfirnNoRemind, false);
    numberOfRuns_ = LoadInt(t, Key::NumberOfRuns, 0);
    amountOfGameChestesOpened_ = LoadInt(t, Key::AmountOfGameChestesOpened, 0);
    _dicCharacterAdUnlock = GlobalsNew::convertStringToEnumIntDictionary<CharacterType>(
        LoadString(t, Key::CharacterAdsUnlockData, ""));
    IsAppraised_ = LoadBool(t, Key::IsAppraised, false);
    BackMainCount_ = LoadInt(t, Key::BackMainCount, 0);
}

void PlayerInfoNew::RestoreFrom(const std::vector<std::uint8_t>& payload) {
    // Fields are overwritten while the payload is being read, so an exception leaves the profile
    // half restored. The caller has to put back a clean state before it tries another copy or goes
    // on.
    engine::BinaryReader in(payload);
    const std::int32_t version = in.readInt32();
    if (version > kPayloadVersion) {
        throw NewerVersionError("the profile was saved by a newer version of the game (payload version " +
                                std::to_string(version) + ")");
    }
    ReadTable table = FileUtilNew::ReadEnumStringDictionary<Key>(in);
    RestoreValues(table);
    RestoreLists(table);
    RestoreMaps(table);
    // Amounts from the file replace the current ones; a kind the file lacks keeps the amount it
    // has.
    for (const auto& [kind, amount] : FileUtilNew::ReadEnumIntDictionary<PropTypeNew>(in)) {
        upgradeAmounts[kind] = amount;
    }
    // The whole dictionary is read, but a tier counts just for a kind the constructor listed.
    for (const auto& [kind, tier] : FileUtilNew::ReadEnumIntDictionary<PropTypeNew>(in)) {
        if (auto it = upgradeTiers.find(kind); it != upgradeTiers.end()) {
            it->second = tier;
        }
    }
    engine::Log::info(std::string("_isAppraised Load") + TextParse::boolText(IsAppraised_));
}

bool PlayerInfoNew::LoadFromSlots() {
    std::vector<std::vector<std::uint8_t>> copies = FileUtilNew::LoadCopies(GetSavePath(), salt_);
    if (copies.empty()) {
        // Two cases give no copies. With no file at all this is a new player and the settings may
        // be erased; with files that cannot be opened nothing may be erased or overwritten, since
        // they may still hold the player's progress.
        if (FileUtilNew::GetFilesForPath(GetSavePath(), false).empty()) {
            FailedLoad("no profile saved yet");
        } else {
            KeepUnreadableFiles("File is corrupt along with all redundant files");
        }
        return false;
    }
    // A snapshot of the PlayerInfoBase part before any copy is read. Assigning it back undoes a
    // half-finished restore, so values from a bad copy do not mix with those of the next one.
    const PlayerInfoBase fresh = *this;
    std::optional<PlayerInfoBase> firstFailure;
    std::string reason;
    // A copy whose digest holds but whose content does not read must not cost the
    // player the older copies that still do.
    for (const auto& payload : copies) {
        try {
            RestoreFrom(payload);
            // Reached with a failure on record when an earlier copy did not read; the log then
            // names what was wrong with the first of them.
            if (firstFailure) {
                engine::Log::warning("Player info restored from an older copy: " + reason);
            }
            return true;
        } catch (const NewerVersionError& e) {
            // Older copies would roll the player back and the next save would bury the
            // newer one: play in memory instead.
            static_cast<PlayerInfoBase&>(*this) = fresh;
            // Leaves the loop at once, unlike the handler below, so no older copy is read after a
            // newer version has been met.
            KeepUnreadableFiles(e.what());
            return false;
        } catch (const std::exception& e) {
            // Keeps the state and the message of the first failed copy; later failures do not
            // replace them.
            if (!firstFailure) {
                firstFailure = *this;
                reason = e.what();
            }
            static_cast<PlayerInfoBase&>(*this) = fresh;
        }
    }
    // Here firstFailure has a value: the list was not empty, and each pass either returned or went
    // through the handler that fills it.
    static_cast<PlayerInfoBase&>(*this) = *firstFailure;
    KeepUnreadableFiles(reason);
    return false;
}

// Used when no profile file exists. Settings left without a profile are erased along with it,
// whereas KeepUnreadableFiles leaves them alone.
void PlayerInfoNew::FailedLoad(const std::string& reason) {
    engine::Log::warning("Player info not loaded, starting a new player: " + reason);
    // The salt, when configured, outlives the erase: the next save must still be
    // readable by the next launch.
    ProfileStorage::deleteAllSettingsKeeping(kSaltSettingKey);
    InitNew();
}

void PlayerInfoNew::KeepUnreadableFiles(const std::string& reason) {
    engine::Log::warning("Player info could not be read (" + reason +
                         "): playing on a new player in memory; the profile files and the settings are left "
                         "as they are and nothing is saved this session");
    // Makes Save return at once for this object. InitNew still sets _dirty, so SaveIfDirty keeps
    // calling Save, which keeps doing nothing.
    filesUnreadable_ = true;
    InitNew();
}

void PlayerInfoNew::Load() {
    if (LoadFromSlots()) {
        loadedFromFile_ = true;
        // Restoring went through setters that mark the profile as changed, though it now matches
        // the file. A new player from InitNew stays marked, so the first SaveIfDirty writes it.
        _dirty = false;
    }
}

void PlayerInfoNew::InitNew() {
    // Runs after a failed read as well, so fields are reset here even when the constructor has
    // just set them. The defaults should agree with those the restore methods use for missing
    // keys, such as 5 keys and 3 free upgrades.
    DateTime now = Now();
    DateTime today = Today();
    int achievements = std::max(0, CoreHooks::progression().achievementCount());
    amountOfCoins(0);
    AmountOfLevel(1);
    AmountOfExp(0);
    LevelTaskPayed_ = false;
    highestScore_ = 0;
    _dailyLandingPayedOut = false;
    currentCharacter_ = 0;
    currentTaskSet_ = -1;
    _lastShowFreeUpgradeDate = now;
    _freeUpgradeCount = 3;
    transcendByLeadborad_ = false;
    lotteryWatchViewRemainCount_ = 2;
    lastLotteryFreeViewDateTime_ = now;
    lotteryFreeRemainCount_ = 1;
    _lastLotteryFreeDateTime = now;
    lastPlayDate_ = now;
    amountOfSuperChestesOpened_ = 0;
    hasReceivedFirstMBKey_ = false;
    hasReceivedFirstSMBKey_ = false;
    tutorialCompleted_ = false;
    tutorialStep_ = 0;
    GetTaskPlayerLevel_ = 1;
    hasSubscribed_ = false;
    hasRemoveAd_ = false;
    hasDoubleCoins_ = false;
    firstInstallDate_ = now;
    showWatchVideoPopupCount_ = 0;
    _numberOfRunsSinceLastGuideline = 0;
    autoShowChangePlayerName_ = true;
    hasFacebookLogin_ = false;
    menuSliderShow_ = true;
    firstGameOverNoRemind_ = true;
    hasShownTask1Popup_ = false;
    shouldShowTask1Popup_ = false;
    gameOverFullAdCount_ = 0;
    gameOverFullAdDate_ = today;
    forceNextCityOrder_ = 0;
    ignoreSubscriptionPopup_ = false;
    ignoreSubscriptionNextTime_ = today;
    gameoverUITryCount_ = 3;
    gameoverUITryNextTime_ = now;
    _gameOverDoubleCoinsShowCountOneDay = 0;
    _gameOverDoubleCoinsShowCountTwoDay = 0;
    gameOverDoubleCoinsShowCountLastDay_ = 0;
    watchDoublePlayerLevel_ = 0;
    playOnceTimes_ = 0;
    playDailyTimes_ = 0;
    _updateDateTime = now;
    openAppCountDaily_ = 0;
    _lastGameOverDoubleCoinsDateTime = now;
    playerLevel_ = 0;
    ignoreTrailRolePopup_ = false;
    updateRewardIndex_ = 0;
    updateFromLastApp_ = false;
    _lastPushLocalNotificationDateTime = now;
    _lastOpenGameDateTime = now;
    WatchVideoSuccessNum_ = 0;
    OpenGameAppAmount_ = 0;
    _gameOverDoubleCoinViewCycleCount = 0;
    donotClickGameOverDoubleCoinViewCount_ = 0;
    isNewPlayer_ = false;
    _lastGameOverDoubleCoinViewDate = now;
    _currentTaskProgress.reset();
    _achievementProgress.assign(achievements, 0);
    _achievementAwardPayedOut.assign(achievements, false);
    _onlineRewardPayedOut.assign(4, false);
    _taskRewardPayedOut.assign(3, false);
    _onlineTotalSeconds = 0;
    _openAppInNewDayStartDateTime = now;
    _currentTrialProgress.assign(3, 0);
    _currentTrialIndex = -1;
    totalTrialDays_ = 0;
    std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
    _dailyLandingInRow = 0;
    _dailyLandingLastPayoutDayOfYear = 0;
    taskCompletedSum_ = 0;
    _hasHelmetBeenSeen.clear();
    _helmetUnlockStatus.clear();
    currentHelmet_ = HelmType::normal;
    _inappHistory.clear();
    _hasCharacterBeenSeen.clear();
    amountOfKeys(5);
    _characterThemesUnlocked.clear();
    _lastSelectedThemes.clear();
    _characterThemesSeen.clear();
    _wallWalkTutorialCount.clear();
    pendingRewards_.clear();
    gameOverDoubleConfirmNoRemind_ = false;
    numberOfRuns_ = 0;
    amountOfGameChestesOpened_ = 0;
    _dicCharacterAdUnlock.clear();
    for (auto& [kind, amount] : upgradeAmounts) {
        // A new player starts with three helmets and none of the other consumables.
        amount = kind == PropTypeNew::helmet ? 3 : 0;
    }
    for (auto& entry : upgradeTiers) {
        entry.second = 0;
    }
    _dirty = true;
}

// ---- currencies, level and multipliers --------------------------------------------

void PlayerInfoNew::amountOfCoins(int value) {
    // A negative balance becomes 0, so spending more than is held empties the purse instead of
    // failing; callers check the price first. The field is set before the event, so listeners read
    // the new balance. The event is raised even when the value stays the same.
    amountOfCoins_ = std::max(0, value);
    _dirty = true;
    onCoinsChanged.raise();
}

void PlayerInfoNew::amountOfKeys(int value) {
    amountOfKeys_ = std::max(0, value);
    _dirty = true;
    onKeysChanged.raise();
}

// A negative amount spends. Adding goes through addSat and the setter, so the balance stays
// between 0 and the largest int, and onCoinsChanged is raised.
void PlayerInfoNew::AddCoins(int amount) {
    amountOfCoins(addSat(amountOfCoins_, amount));
}
void PlayerInfoNew::AddKeys(int amount) {
    amountOfKeys(addSat(amountOfKeys_, amount));
}
void PlayerInfoNew::AddSaveGemToUnlock() {
    AddKeys(1);
}

int PlayerInfoNew::AmountOfLevel() const {
    // Applying the same mask twice gives back the number: (7 ^ mask) ^ mask is 7. Code outside
    // this pair must not use levelMasked_ directly.
    return std::max(1, static_cast<int>(levelMasked_ ^ kLevelMask));
}

void PlayerInfoNew::setLevel(int value) {
    // Clamps to 1..kMaxLevel before masking. It neither sets _dirty nor raises an event, so
    // callers that change the level during play do both themselves.
    levelMasked_ = static_cast<std::uint32_t>(std::clamp(value, 1, kMaxLevel)) ^ kLevelMask;
}

void PlayerInfoNew::AmountOfLevel(int value) {
    setLevel(value);
    _dirty = true;
    onLevelChanged.raise();
}

// Takes the experience within the current level and turns any surplus into levels. If level 4
// needs 100 and level 5 needs 150, a value of 270 leaves 170 at level 5 and then 20 at level 6,
// with one onLevelChanged for each step. What is stored is below the current need whenever that
// need is positive.
void PlayerInfoNew::AmountOfExp(int value) {
    int exp = std::max(0, value);
    const auto& expToNextLevel = CoreHooks::progression().expToNextLevel;
    while (true) {
        int level = AmountOfLevel();
        int need = expToNextLevel(level);
        // A band whose need is not positive would never let the loop end.
        if (need <= 0 || exp < need) {
            break;
        }
        if (level >= kMaxLevel) {
            // The top level cannot rise: take off every whole need at once.
            exp %= need;
            _dirty = true;
            onLevelChanged.raise();
            break;
        }
        exp -= need;
        setLevel(level < 2 ? 2 : level + 1);
        _dirty = true;
        onLevelChanged.raise();
    }
    amountOfExp_ = exp;
    _dirty = true;
    onExpChanged.raise();
}

int PlayerInfoNew::scoreBaseMultiplier() const {
    return std::clamp(AmountOfLevel(), 1, kMaxLevel);
}

// The boosters are added before the doubling: level 10 with both boosters and double score gives
// (10 + 5 + 10) * 2 = 50. A link that nobody has set counts as an inactive booster.
int PlayerInfoNew::scoreMultiplier() const {
    int multiplier = scoreBaseMultiplier();
    if (ProfileLinks::scoreBooster5Activated && ProfileLinks::scoreBooster5Activated()) {
        multiplier += 5;
    }
    if (ProfileLinks::scoreBooster10Activated && ProfileLinks::scoreBooster10Activated()) {
        multiplier += 10;
    }
    return _doubleScore ? multiplier * 2 : multiplier;
}

int PlayerInfoNew::rawMultiplier() const {
    // Uses the mission set's number counted from 1 and keeps it within 1..30: no set (-1) gives 1,
    // set 4 gives 5, and set 40 gives 30.
    return std::clamp(addSat(currentTaskSet_, 1), 1, 30);
}

void PlayerInfoNew::doubleScore(bool value) {
    // Raises the event on a real change. The flag is not among the saved values, so the profile is
    // not marked as changed.
    if (_doubleScore != value) {
        _doubleScore = value;
        onScoreMultiplierChanged.raise();
    }
}

void PlayerInfoNew::playerLevel(int value) {
    if (value != playerLevel_) {
        // Values above 3 are stored as 3; there is no lower limit here.
        playerLevel_ = std::min(value, 3);
        _dirty = true;
    }
}

void PlayerInfoNew::highestScore(int value) {
    // The record can only rise through this setter; a lower or equal score is ignored.
    // ResetHighestScoreTo is the way to lower it.
    if (value > highestScore_) {
        highestScore_ = value;
        _dirty = true;
    }
}

void PlayerInfoNew::ResetHighestScoreTo(int score) {
    setOnChange(highestScore_, score);
}

void PlayerInfoNew::hasSubscribed(bool value) {
    if (value != hasSubscribed_) {
        hasSubscribed_ = value;
        // Raised when a subscription ends as well as when it starts, so listeners must read the
        // flag, which is already updated.
        OnSubscribed.raise();
        _dirty = true;
    }
}

void PlayerInfoNew::IsAppraised(bool value) {
    IsAppraised_ = value;
    _dirty = true;
    // Written at once rather than at the next SaveIfDirty; the save takes all other pending
    // changes with it.
    Save();
}

// ---- characters, tokens and outfits ---------------------------------------------

const CharactersNew::Model* PlayerInfoNew::characterModel(CharacterType character) const {
    auto it = CharactersNew::characterData.find(character);
    return it == CharactersNew::characterData.end() ? nullptr : &it->second;
}

int PlayerInfoNew::GetCollectedSymbols(CharacterType character) const {
    // A negative value turns into a huge index, so the one size check below covers both ends of
    // the range.
    auto index = static_cast<std::size_t>(character);
    return index < _collectedCharacterTokens.size() ? _collectedCharacterTokens[index] : 0;
}

void PlayerInfoNew::CollectSymbol(CharacterType character, int amount) {
    auto index = static_cast<std::size_t>(character);
    if (index >= _collectedCharacterTokens.size()) {
        return;
    }
    int before = _collectedCharacterTokens[index];
    int after = addSat(before, amount);
    _collectedCharacterTokens[index] = after;
    _dirty = true;
    const auto* model = characterModel(character);
    // Counts the character for the mission just at the step that crosses its price. With a price
    // of 50, going from 45 to 55 counts once; the next token starts at 55 and does not count
    // again.
    if (model && model->unlockType == CharactersNew::UnlockTypeNew::symbols && before < model->Price &&
        model->Price <= after) {
        CoreHooks::progression().count(TaskTargetNew::HaveCharacters, 1);
    }
    OnSymbolCollected.raise(character);
}

void PlayerInfoNew::DecreaseSymbol(CharacterType character, int amount) {
    auto index = static_cast<std::size_t>(character);
    if (index < _collectedCharacterTokens.size()) {
        _collectedCharacterTokens[index] =
            std::max(0, addSat(_collectedCharacterTokens[index], -std::int64_t{amount}));
    }
}

bool PlayerInfoNew::IsSymbolUseful(CharacterType character) const {
    const auto* model = characterModel(character);
    // An unknown character has a price of 0 here, so its tokens are of no use and ownsCharacter
    // calls it owned.
    return GetCollectedSymbols(character) < (model ? model->Price : 0);
}

// Ownership is not a flag of its own: a character is owned once its token count reaches its price.
// This holds for those sold for coins or keys too, so a purchase must bring the token count up to
// the price.
bool PlayerInfoNew::ownsCharacter(CharacterType character) const {
    const auto* model = characterModel(character);
    return GetCollectedSymbols(character) >= (model ? model->Price : 0);
}

bool PlayerInfoNew::IsCollectionComplete(CharacterType character) const {
    const auto* model = characterModel(character);
    // Unknown and free characters count as complete without any tokens.
    if (!model || model->unlockType == CharactersNew::UnlockTypeNew::free) {
        return true;
    }
    if (model->unlockType == CharactersNew::UnlockTypeNew::subscription) {
        // Follows the live subscription flag, so the character is gone again when the subscription
        // ends.
        return hasSubscribed_;
    }
    return ownsCharacter(character);
}

bool PlayerInfoNew::CanUnlockCharacter() const {
    for (CharacterType c : CharactersNew::characterOrder) {
        const auto* m = characterModel(c);
        // Characters above the player's level are passed over even when the balance would cover
        // them.
        if (!m || ownsCharacter(c) || m->Level > AmountOfLevel()) {
            continue;
        }
        if ((m->unlockType == CharactersNew::UnlockTypeNew::coins && m->Price <= amountOfCoins_) ||
            (m->unlockType == CharactersNew::UnlockTypeNew::keys && m->Price <= amountOfKeys_)) {
            return true;
        }
    }
    return false;
}

bool PlayerInfoNew::CanUnlockCharacterOrCTheme() const {
    auto affordable = [this](CharactersNew::UnlockTypeNew kind, int price) {
        return (kind == CharactersNew::UnlockTypeNew::coins && price <= amountOfCoins_) ||
               (kind == CharactersNew::UnlockTypeNew::keys && price <= amountOfKeys_);
    };
    for (CharacterType c : CharactersNew::characterOrder) {
        const auto* m = characterModel(c);
        if (m && !ownsCharacter(c) && affordable(m->unlockType, m->Price)) {
            return true;
        }
        const auto* themes = CharacterThemesNew::TryGetCustomThemesForChar(c);
        if (!themes) {
            continue;
        }
        for (std::size_t i = 0; i < themes->size(); ++i) {
            const auto& theme = (*themes)[i];
            auto unlocked = _characterThemesUnlocked.find(c);
            // Outfits are numbered from 1: the first entry of the theme list is stored as 1,
            // because 0 stands for the default look, which has no entry.
            bool has = unlocked != _characterThemesUnlocked.end() &&
                       std::find(unlocked->second.begin(), unlocked->second.end(), static_cast<int>(i + 1)) !=
                           unlocked->second.end();
            if (!has && affordable(theme.unlockType, theme.price)) {
                return true;
            }
        }
    }
    return false;
}

void PlayerInfoNew::UnlockTheme(CharacterType character, int index) {
    // Creates the character's list on first use. An outfit already in it is neither added again
    // nor announced a second time.
    auto& list = _characterThemesUnlocked[character];
    if (std::find(list.begin(), list.end(), index) != list.end()) {
        return;
    }
    list.push_back(index);
    _dirty = true;
    OnCharacterOutfitUnlocked.raise(character);
}

void PlayerInfoNew::ThemeSeen(CharacterType character, int index) {
    _characterThemesSeen[character].push_back(index);
    _dirty = true;
}

bool PlayerInfoNew::IsThemeUnlockedForCharacter(CharacterType character, int index) const {
    const auto* m = characterModel(character);
    // For a subscription character the subscription alone decides, for the default look as much as
    // for the other outfits.
    if (m && m->unlockType == CharactersNew::UnlockTypeNew::subscription) {
        return hasSubscribed_;
    }
    if (index == 0) {
        return true;
    }
    auto it = _characterThemesUnlocked.find(character);
    return it != _characterThemesUnlocked.end() &&
           std::find(it->second.begin(), it->second.end(), index) != it->second.end();
}

bool PlayerInfoNew::IsThemeSeenForCharacter(CharacterType character, int index) const {
    // The default look is never reported as seen, whatever the list holds.
    if (index == 0) {
        return false;
    }
    auto it = _characterThemesSeen.find(character);
    return it != _characterThemesSeen.end() &&
           std::find(it->second.begin(), it->second.end(), index) != it->second.end();
}

void PlayerInfoNew::SetLastSelectedTheme(CharacterType character, int themeIndex) {
    // Choosing the default look leaves no entry at all, so a missing entry and index 0 mean the
    // same to GetIndexForLastSelectedTheme.
    _lastSelectedThemes.erase(character);
    if (themeIndex > 0) {
        _lastSelectedThemes[character] = themeIndex;
    }
    _dirty = true;
}

int PlayerInfoNew::GetIndexForLastSelectedTheme(CharacterType character) const {
    auto it = _lastSelectedThemes.find(character);
    const auto* themes = CharacterThemesNew::TryGetCustomThemesForChar(character);
    // A saved index may be past the end of today's theme list. With two themes, 1 and 2 are valid
    // and a stored 3 falls back to the default look.
    if (it == _lastSelectedThemes.end() || !themes || it->second > static_cast<int>(themes->size())) {
        return 0;
    }
    return it->second;
}

int PlayerInfoNew::currentThemeIndex() const {
    return GetIndexForLastSelectedTheme(static_cast<CharacterType>(currentCharacter_));
}

void PlayerInfoNew::currentThemeIndex(int value) {
    SetLastSelectedTheme(static_cast<CharacterType>(currentCharacter_), value);
}

int PlayerInfoNew::GetAdsUnlockCharacter(CharacterType character) const {
    auto it = _dicCharacterAdUnlock.find(character);
    return it == _dicCharacterAdUnlock.end() ? 0 : it->second;
}

void PlayerInfoNew::AddAdsUnlockCharacter(CharacterType character) {
    // A character not seen before starts at 0. The count is saved at once, so a watched
    // advertisement is not lost if the application ends before the next regular save.
    int& count = _dicCharacterAdUnlock[character];
    count = addSat(count, 1);
    _dirty = true;
    Save();
}

// ---- hoverboards ----------------------------------------------------------------

void PlayerInfoNew::UnlockHelmet(HelmType kind) {
    _helmetUnlockStatus[kind] = true;
    OnHelmUnlocked.raise(kind);
    _dirty = true;
}

void PlayerInfoNew::LockHelm(HelmType kind) {
    // A board without an entry already counts as locked, so none is created. Boards marked
    // alwaysUnlocked in the table stay unlocked, since isHelmetUnlocked asks the table first.
    if (auto it = _helmetUnlockStatus.find(kind); it != _helmetUnlockStatus.end()) {
        it->second = false;
        _dirty = true;
    }
}

void PlayerInfoNew::MarkHelmetAsSeen(HelmType kind) {
    _hasHelmetBeenSeen[kind] = true;
    _dirty = true;
}

bool PlayerInfoNew::HasHelmetBeenSeen(HelmType kind) const {
    auto it = _hasHelmetBeenSeen.find(kind);
    return it != _hasHelmetBeenSeen.end() && it->second;
}

bool PlayerInfoNew::isHelmetUnlocked(HelmType kind) const {
    auto row = HelmetsBase::helmData.find(kind);
    if (row != HelmetsBase::helmData.end() &&
        row->second.unlockType == HelmetsBase::UnlockTypeNew::alwaysUnlocked) {
        return true;
    }
    auto it = _helmetUnlockStatus.find(kind);
    return it != _helmetUnlockStatus.end() && it->second;
}

bool PlayerInfoNew::CanUnlockHelm() const {
    // Every board of the table counts, whichever kinds the table holds.
    for (const auto& [kind, helm] : HelmetsBase::helmData) {
        // Skips the notset placeholder, boards already unlocked and those above the player's
        // level; the first affordable one of the rest is enough.
        if (kind == HelmType::notset || isHelmetUnlocked(kind) || helm.level > AmountOfLevel()) {
            continue;
        }
        if ((helm.unlockType == HelmetsBase::UnlockTypeNew::keys && helm.price <= amountOfKeys_) ||
            (helm.unlockType == HelmetsBase::UnlockTypeNew::coins && helm.price <= amountOfCoins_)) {
            return true;
        }
    }
    return false;
}

// ---- upgrades -------------------------------------------------------------------

int PlayerInfoNew::GetUpgradeAmount(PropTypeNew kind) const {
    auto it = upgradeAmounts.find(kind);
    return it == upgradeAmounts.end() ? 0 : it->second;
}

void PlayerInfoNew::IncreaseUpgradeAmount(PropTypeNew kind, int amount) {
    auto it = upgradeAmounts.find(kind);
    if (it == upgradeAmounts.end()) {
        LogError("Trying to increase upgrade amount for a non-consumable");
        return;
    }
    it->second = addSat(it->second, amount);
    _dirty = true;
    onPowerupAmountChanged.raise();
}

void PlayerInfoNew::UseUpgrade(PropTypeNew kind) {
    auto it = upgradeAmounts.find(kind);
    if (it == upgradeAmounts.end()) {
        return;
    }
    // The caller makes sure that one is left, as the count is not held at 0 here.
    it->second = addSat(it->second, -1);
    _dirty = true;
    onPowerupAmountChanged.raise();
}

int PlayerInfoNew::GetCurrentTier(PropTypeNew kind) const {
    auto it = upgradeTiers.find(kind);
    return it == upgradeTiers.end() ? 0 : it->second;
}

void PlayerInfoNew::IncreasePowerupTier(PropTypeNew kind) {
    auto it = upgradeTiers.find(kind);
    if (it == upgradeTiers.end()) {
        LogError("Trying to increase tier for a non-tiered upgrade");
        return;
    }
    it->second = addSat(it->second, 1);
    _dirty = true;
}

int PlayerInfoNew::GetUpgradeTierSum() const {
    std::int64_t sum = static_cast<std::int64_t>(GetCurrentTier(PropTypeNew::flypack)) +
                       GetCurrentTier(PropTypeNew::doubleMultiplier) +
                       GetCurrentTier(PropTypeNew::coinmagnet) + GetCurrentTier(PropTypeNew::supershoes);
    return saturate(sum);
}

bool PlayerInfoNew::CanIncreasePowerup() const {
    for (const auto& [kind, tier] : upgradeTiers) {
        // Asks for the price of the next tier, so tier 2 looks up the price of 3. A price of zero
        // or less means there is nothing to buy, not that the upgrade is free.
        int price = CoreHooks::progression().upgradePrice(kind, addSat(tier, 1));
        if (price > 0 && price <= amountOfCoins_) {
            return true;
        }
    }
    return false;
}

float PlayerInfoNew::GetPowerupDuration(PropTypeNew kind) const {
    std::optional<float> duration = CoreHooks::progression().powerupDuration(kind, GetCurrentTier(kind));
    // A kind without a configured duration is logged and gets 0, so callers need no check of their
    // own.
    if (!duration) {
        LogError(std::string(EnumText::name(kind)) + " 没有持续时间列表，检查配置表");
        return 0;
    }
    return *duration;
}

float PlayerInfoNew::GetPowerupSpeed(PropTypeNew kind) const {
    return CoreHooks::progression().powerupSpeed(kind);
}

float PlayerInfoNew::GetPowerupLandSpeed(PropTypeNew kind) const {
    return CoreHooks::progression().powerupLandSpeed(kind);
}

void PlayerInfoNew::UseFreeUpgrade() {
    _freeUpgradeCount = addSat(_freeUpgradeCount, -1);
    // Holds the end of the wait, not its start: used at 10:00:00 with an interval of 120 seconds,
    // it becomes 10:02:00.
    _lastShowFreeUpgradeDate = Now() + static_cast<std::int64_t>(_freeUpgradeInterval) * kSecond;
}

bool PlayerInfoNew::AddTransactionToHistory(const std::string& orderId, const std::string& itemId) {
    // An order already on record gives false and keeps its first item, so a caller that pays out
    // on true does so once per order, even if the shop reports the purchase again.
    if (_inappHistory.count(orderId)) {
        return false;
    }
    _inappHistory[orderId] = itemId;
    _dirty = true;
    return true;
}

// ---- missions and achievements ----------------------------------------------------

void PlayerInfoNew::InitCurrentTaskSet(int taskSet, int taskCount, bool resetProgress) {
    // Asking for the set already in play changes nothing, so its progress survives repeated calls.
    if (taskSet == currentTaskSet_) {
        return;
    }
    currentTaskSet_ = taskSet;
    // Without a reset the earlier progress list stays as it is, including its length.
    if (resetProgress) {
        _currentTaskProgress = std::vector<int>(static_cast<std::size_t>(std::max(0, taskCount)), 0);
    }
    // The link gets the set's number counted from 1, so set 4 is passed as 5. The first set does
    // not ask for a city.
    if (ProfileLinks::currentTaskSetChange && taskSet > 0) {
        forceNextCityOrder(ProfileLinks::currentTaskSetChange(addSat(taskSet, 1)));
    }
    _dirty = true;
    // Raised here because rawMultiplier is derived from the set number.
    onScoreMultiplierChanged.raise();
}

// Maps one task number onto two lists: 0 to 2 are the current missions, and from 3 on come the
// achievements, so task 5 is achievement 2. Gives null for a number outside its list or while no
// mission progress exists. The pointer is valid until that list is resized or replaced.
int* PlayerInfoNew::taskProgressSlot(int task) {
    if (task >= 3) {
        auto index = static_cast<std::size_t>(task - 3);
        return index < _achievementProgress.size() ? &_achievementProgress[index] : nullptr;
    }
    if (task < 0 || !_currentTaskProgress || static_cast<std::size_t>(task) >= _currentTaskProgress->size()) {
        return nullptr;
    }
    return &(*_currentTaskProgress)[static_cast<std::size_t>(task)];
}

void PlayerInfoNew::SetCurrentTaskProgress(int task, int progress) {
    if (int* slot = taskProgressSlot(task)) {
        *slot = progress;
    }
    _dirty = true;
}

int PlayerInfoNew::GetCurrentTaskProgress(int task) const {
    // The cast reuses the lookup in a const method; nothing is written through the pointer.
    const int* slot = const_cast<PlayerInfoNew*>(this)->taskProgressSlot(task);
    return slot ? *slot : 0;
}

bool PlayerInfoNew::IncrementCurrentTaskProgress(int task, int target) {
    int* slot = taskProgressSlot(task);
    // Progress at or past the target does not move. With a target of 3, the step from 1 to 2
    // returns false, from 2 to 3 returns true, and later calls return false, so completion is
    // reported once.
    if (!slot || *slot >= target) {
        return false;
    }
    *slot = addSat(*slot, 1);
    _dirty = true;
    return *slot == target;
}

int PlayerInfoNew::taskCompletedSum() {
    // 0 means not worked out yet, as in a file without this key. The sets before the current one
    // then give the number: set 4 makes 5, and no set at all leaves 0.
    if (taskCompletedSum_ == 0) {
        taskCompletedSum_ = addSat(currentTaskSet_, 1);
    }
    return taskCompletedSum_;
}

bool PlayerInfoNew::GetIndexTaskRewardPayedOut(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < _taskRewardPayedOut.size() &&
           _taskRewardPayedOut[static_cast<std::size_t>(index)];
}

void PlayerInfoNew::SetCurrentTaskReward(int index, bool value) {
    if (index >= 0 && static_cast<std::size_t>(index) < _taskRewardPayedOut.size()) {
        _taskRewardPayedOut[static_cast<std::size_t>(index)] = value;
        _dirty = true;
    }
}

bool PlayerInfoNew::CheckTaskRewardAllPayed() {
    for (bool paid : _taskRewardPayedOut) {
        if (!paid) {
            return false;
        }
    }
    // An empty list does not count as all paid. The answer is also stored in LevelTaskPayed_, so
    // this check changes the profile when it gets past the loop.
    LevelTaskPayed_ = !_taskRewardPayedOut.empty();
    _dirty = true;
    return LevelTaskPayed_;
}

void PlayerInfoNew::ResetTaskReward() {
    std::fill(_taskRewardPayedOut.begin(), _taskRewardPayedOut.end(), false);
    LevelTaskPayed_ = false;
    _dirty = true;
}

void PlayerInfoNew::SetCurrentAchivementReward(int index, bool value) {
    if (index >= 0 && static_cast<std::size_t>(index) < _achievementAwardPayedOut.size()) {
        _achievementAwardPayedOut[static_cast<std::size_t>(index)] = value;
        // Told after the new value is stored, so a listener that asks for the award sees it.
        CoreHooks::progression().achievementRewardChanged();
        _dirty = true;
    }
}

bool PlayerInfoNew::GetCurrentAchievementAward(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < _achievementAwardPayedOut.size() &&
           _achievementAwardPayedOut[static_cast<std::size_t>(index)];
}

bool PlayerInfoNew::GetAllAchievementAward() const {
    const std::vector<bool> complete = CoreHooks::progression().achievementsComplete();
    for (std::size_t i = 0; i < complete.size(); ++i) {
        // Looks for awards still waiting to be collected. Achievements not yet reached are passed
        // over, so the result is true when none is complete; a completed one without a slot counts
        // as uncollected.
        if (complete[i] && !GetCurrentAchievementAward(static_cast<int>(i))) {
            return false;
        }
    }
    return true;
}

// ---- pending rewards --------------------------------------------------------------

void PlayerInfoNew::pendingRewards(std::vector<CelebrationRewardNew> value) {
    pendingRewards_ = std::move(value);
    _dirty = true;
}

void PlayerInfoNew::AddPendingReward(const CelebrationRewardNew& reward) {
    // Noted before the check for duplicates, so offering a waiting reward again still makes it the
    // last one added.
    lastAddedReward_ = reward;
    auto sameUid = [&reward](const CelebrationRewardNew& r) { return r.Uid == reward.Uid; };
    if (std::any_of(pendingRewards_.begin(), pendingRewards_.end(), sameUid)) {
        return;
    }
    // At most one new-high-score reward waits, and it is always celebrated last.
    auto highScore =
        std::find_if(pendingRewards_.begin(), pendingRewards_.end(), [](const CelebrationRewardNew& r) {
            return r.CelebrationRewardOriginNew == CelebrationRewardOriginNew::NewHighScore;
        });
    // Other rewards go in just before the high-score one: a queue of A and the high score becomes
    // A, B and the high score when B is added. A new high-score reward replaces the waiting one in
    // its place.
    if (highScore == pendingRewards_.end()) {
        pendingRewards_.push_back(reward);
    } else if (reward.CelebrationRewardOriginNew == CelebrationRewardOriginNew::NewHighScore) {
        *highScore = reward;
    } else {
        pendingRewards_.insert(highScore, reward);
    }
    _dirty = true;
}

void PlayerInfoNew::RemovePendingReward(const CelebrationRewardNew& reward) {
    auto it = std::find_if(pendingRewards_.begin(), pendingRewards_.end(),
                           [&reward](const CelebrationRewardNew& r) { return r.Uid == reward.Uid; });
    // A chest whose identifier is not in the queue takes the first waiting reward of the same
    // origin instead. Rewards of other origins need an exact match, otherwise nothing is removed.
    if (it == pendingRewards_.end() && (FindChest(reward) || FindSuperChest(reward))) {
        it = std::find_if(pendingRewards_.begin(), pendingRewards_.end(),
                          [&reward](const CelebrationRewardNew& r) {
                              return r.CelebrationRewardOriginNew == reward.CelebrationRewardOriginNew;
                          });
    }
    if (it == pendingRewards_.end()) {
        return;
    }
    // Compared with the entry found, whose identifier can differ from the argument's after the
    // search by origin. It has to happen before the erase, which makes the iterator invalid.
    if (lastAddedReward_ && lastAddedReward_->Uid == it->Uid) {
        lastAddedReward_.reset();
    }
    pendingRewards_.erase(it);
    _dirty = true;
}

bool PlayerInfoNew::FindChest(const CelebrationRewardNew& reward) {
    // Tests the origin of the given reward; it does not search the queue.
    return reward.CelebrationRewardOriginNew == CelebrationRewardOriginNew::ChestNew;
}

bool PlayerInfoNew::FindSuperChest(const CelebrationRewardNew& reward) {
    return reward.CelebrationRewardOriginNew == CelebrationRewardOriginNew::SuperChest;
}

// ---- daily sign-in ----------------------------------------------------------------

int PlayerInfoNew::GetDailyLandingDaysInRow(bool& isAlreadySignIn) {
    // Works by local calendar date. If the last payout was today, the player is signed in; if it
    // was yesterday, the streak stands and today's award is open; after any other gap the streak
    // starts again at 1. The call updates the stored state, so it is more than a query.
    DateTime local = engine::Clock::localNowMicros();
    int today = dayOfYear(local);
    int last = _dailyLandingLastPayoutDayOfYear;
    if (today == last) {
        isAlreadySignIn = true;
        _dailyLandingPayedOut = true;
        return _dailyLandingInRow;
    }
    // The second test covers New Year: with a last payout on day 366, 1 January is day 1, and the
    // day before it is again 366, so the streak goes on.
    if (today == last + 1 || (today == 1 && dayOfYear(local - kDay) == last)) {
        isAlreadySignIn = false;
        _dailyLandingPayedOut = false;
        return _dailyLandingInRow;
    }
    isAlreadySignIn = false;
    _dailyLandingInRow = 1;
    _dailyLandingPayedOut = false;
    _dirty = true;
    return 1;
}

void PlayerInfoNew::ReceiveDailyLandingPayout(int multiple, float x, float y, float z,
                                              std::function<void()> callback) {
    const auto& progression = CoreHooks::progression();
    const int count = progression.dailyAwardCount();
    if (_dailyLandingPayedOut || count <= 0) {
        return;
    }
    // The streak indexes the calendar; one read from a damaged file must stay inside it.
    int streak = std::clamp(_dailyLandingInRow, 1, count);
    // The payout is recorded before the award is given, so a callback that calls this method again
    // finds it already paid.
    _dailyLandingLastPayoutDayOfYear = dayOfYear(engine::Clock::localNowMicros());
    _dailyLandingPayedOut = true;
    // Moves to the next day of the calendar and wraps at its end: with 7 awards, a streak of 3
    // pays entry 2 and becomes 4, while a streak of 7 pays entry 6 and becomes 1.
    _dailyLandingInRow = streak % count + 1;
    progression.payDailyAward(streak - 1, multiple, x, y, z, std::move(callback));
    progression.count(TaskTargetNew::DailyQuests, 1);
    progression.count(TaskTargetNew::DailyQuestInRow, 1);
}

void PlayerInfoNew::CheckIfWeShouldRemoveProgressForDailyQuestInRow() {
    bool signedIn = false;
    if (GetDailyLandingDaysInRow(signedIn) == 0 && !signedIn) {
        CoreHooks::progression().forget(TaskTargetNew::DailyQuestInRow);
    }
}

void PlayerInfoNew::TestResetDailyLanding() {
    _dailyLandingPayedOut = false;
    // Moves the last payout back a day, so a payout made today looks like yesterday's and the
    // streak stays intact.
    _dailyLandingLastPayoutDayOfYear = addSat(_dailyLandingLastPayoutDayOfYear, -1);
    CoreHooks::progression().dailyRewardReady();
}

// ---- online time ------------------------------------------------------------------

void PlayerInfoNew::CalcOnlineTotalSeconds() {
    // Just whole seconds are moved to the total, and the start advances by the same amount. After
    // 2.7 seconds the total grows by 2 and the remaining 0.7 counts at the next call, so frequent
    // calls lose nothing.
    std::int64_t seconds = (Now() - _openAppInNewDayStartDateTime) / kSecond;
    // Less than a second has passed or the clock was set back; the start stays where it is.
    if (seconds <= 0) {
        return;
    }
    _onlineTotalSeconds = addSat(_onlineTotalSeconds, seconds);
    _openAppInNewDayStartDateTime += seconds * kSecond;
    _dirty = true;
}

int PlayerInfoNew::GetOnlineTime() {
    CalcOnlineTotalSeconds();
    return _onlineTotalSeconds;
}

void PlayerInfoNew::CheckOnlineNewDayOpen() {
    DateTime old = _openAppInNewDayStartDateTime;
    // Starting again from now keeps the time before this call, such as while the application was
    // closed, out of the total. Total and collected zones are cleared when the UTC date differs.
    _openAppInNewDayStartDateTime = Now();
    if (dayNumber(old) != dayNumber(_openAppInNewDayStartDateTime)) {
        _onlineTotalSeconds = 0;
        std::fill(_onlineRewardPayedOut.begin(), _onlineRewardPayedOut.end(), false);
    }
}

bool PlayerInfoNew::GetOnlineZonePayedOut(int index) const {
    return index >= 0 && index <= 3 && static_cast<std::size_t>(index) < _onlineRewardPayedOut.size() &&
           _onlineRewardPayedOut[static_cast<std::size_t>(index)];
}

void PlayerInfoNew::SetOnlineZonePayedOut(int index, bool value) {
    if (index >= 0 && static_cast<std::size_t>(index) < _onlineRewardPayedOut.size()) {
        _onlineRewardPayedOut[static_cast<std::size_t>(index)] = value;
        _dirty = true; // a collected zone must reach the file even when its rewards did not
    }
}

bool PlayerInfoNew::AllOnlineZonePayedOut() const {
    // An empty list counts as all paid, unlike in CheckTaskRewardAllPayed.
    return std::all_of(_onlineRewardPayedOut.begin(), _onlineRewardPayedOut.end(), [](bool b) { return b; });
}

// ---- lottery --------------------------------------------------------------------

bool PlayerInfoNew::CheckIfLotteryCanFree() {
    // The stored date is the moment the next free turn is due, not that of the last one. Once it
    // has passed the count is refilled to 1, so this check can change state; before it, the
    // remaining count decides.
    if (Now() > _lastLotteryFreeDateTime) {
        lotteryFreeRemainCount_ = 1;
        return true;
    }
    return lotteryFreeRemainCount_ > 0;
}

void PlayerInfoNew::UseLotteryFree() {
    lotteryFreeRemainCount_ = addSat(lotteryFreeRemainCount_, -1);
    // The last free turn starts a wait of four hours: used at 10:00, the next one is due at 14:00.
    if (lotteryFreeRemainCount_ <= 0) {
        _lastLotteryFreeDateTime = Now() + 4 * kHour;
    }
}

std::string PlayerInfoNew::LotteryFreeTimeSpan() const {
    std::int64_t span = _lastLotteryFreeDateTime - Now();
    // With 3 hours, 59 minutes and 30 seconds left, 14370 seconds give 14370 / 3600 = 3, 239 % 60
    // = 59 and 30, shown as 03:59:30. Whole days are cut off by the % 24. After the due time the
    // parts turn negative, so ask CheckIfLotteryCanFree first.
    std::int64_t totalSeconds = span / kSecond;
    std::int64_t hours = (totalSeconds / 3600) % 24;
    std::int64_t minutes = (totalSeconds / 60) % 60;
    std::int64_t seconds = totalSeconds % 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

bool PlayerInfoNew::CheckIfLotteryCanWatchFreeView() {
    DateTime now = Now();
    // A new UTC date refills the two views and notes the date; on the same date the remaining
    // count decides.
    if (dayNumber(lastLotteryFreeViewDateTime_) != dayNumber(now)) {
        lastLotteryFreeViewDateTime_ = now;
        lotteryWatchViewRemainCount_ = 2;
        return true;
    }
    return lotteryWatchViewRemainCount_ > 0;
}

void PlayerInfoNew::UseLotteryWatchView() {
    lotteryWatchViewRemainCount_ = addSat(lotteryWatchViewRemainCount_, -1);
}

// ---- game-over advertising counters ---------------------------------------------

void PlayerInfoNew::UpdateGameOverDoubleCoinsShowCount() {
    // Shifts three daily counts by one day, oldest first, so that no count is overwritten before
    // it has moved: 4, 2, 5 becomes 2, 5, 0.
    _gameOverDoubleCoinsShowCountOneDay = _gameOverDoubleCoinsShowCountTwoDay;
    _gameOverDoubleCoinsShowCountTwoDay = gameOverDoubleCoinsShowCountLastDay_;
    gameOverDoubleCoinsShowCountLastDay_ = 0;
}

int PlayerInfoNew::LastThreeDaysGameOverDoubleCoinsCount() const {
    return saturate(static_cast<std::int64_t>(_gameOverDoubleCoinsShowCountOneDay) +
                    _gameOverDoubleCoinsShowCountTwoDay + gameOverDoubleCoinsShowCountLastDay_);
}

int PlayerInfoNew::UpdateSpanDays() const {
    return daysBetween(_updateDateTime, Now());
}

void PlayerInfoNew::CheckGameOverDoubleCoinsSpanDays() {
    DateTime now = Now();
    int d = daysBetween(_lastGameOverDoubleCoinsDateTime, now);
    // The date moves on with each call, so a second call on the same day finds a gap of 0 and
    // leaves the counts alone.
    _lastGameOverDoubleCoinsDateTime = now;
    if (d == 2) {
        UpdateGameOverDoubleCoinsShowCount();
    } else if (d == 3) {
        _gameOverDoubleCoinsShowCountOneDay = _gameOverDoubleCoinsShowCountTwoDay;
        _gameOverDoubleCoinsShowCountTwoDay = 0;
        gameOverDoubleCoinsShowCountLastDay_ = 0;
    } else if (d >= 4) {
        _gameOverDoubleCoinsShowCountOneDay = 0;
        _gameOverDoubleCoinsShowCountTwoDay = 0;
        gameOverDoubleCoinsShowCountLastDay_ = 0;
    }
}

void PlayerInfoNew::DonotClickDoubleCoinView() {
    donotClickGameOverDoubleCoinViewCount_ = addSat(donotClickGameOverDoubleCoinViewCount_, 1);
}

void PlayerInfoNew::ResetGameOverDoubleCoinViewRate() {
    donotClickGameOverDoubleCoinViewCount_ = 0;
    // Counts the resets of the day; after the second one CheckGameOverDoubleCoinViewRate stays at
    // 2 until the date changes.
    _gameOverDoubleCoinViewCycleCount = addSat(_gameOverDoubleCoinViewCycleCount, 1);
}

int PlayerInfoNew::CheckGameOverDoubleCoinViewRate(int coins) {
    DateTime now = Now();
    // The first call on a new UTC date clears both counters and gives the lowest rate, 2.
    if (dayNumber(_lastGameOverDoubleCoinViewDate) != dayNumber(now)) {
        _lastGameOverDoubleCoinViewDate = now;
        donotClickGameOverDoubleCoinViewCount_ = 0;
        _gameOverDoubleCoinViewCycleCount = 0;
        return 2;
    }
    if (_gameOverDoubleCoinViewCycleCount > 1) {
        return 2;
    }
    // The rate grows with the offers left unclicked and shrinks with the coins at stake. After
    // two, 499 coins give 5 and 500 give 3. After three or more, 500 coins give 10, 1500 give 5
    // and 1501 give 3.
    int count = donotClickGameOverDoubleCoinViewCount_;
    if (count == 1) {
        return 3;
    }
    if (count == 2) {
        return coins < 500 ? 5 : 3;
    }
    if (count >= 3) {
        return coins <= 500 ? 10 : (coins <= 1500 ? 5 : 3);
    }
    return 2;
}

void PlayerInfoNew::ShowGameoverUITry() {
    // The next try is due five minutes from now, and one of the remaining tries is used up.
    gameoverUITryNextTime_ = Now() + 5 * kMinute;
    gameoverUITryCount_ = addSat(gameoverUITryCount_, -1);
    _dirty = true;
}

// ---- runs and hints ---------------------------------------------------------------

void PlayerInfoNew::RunCompleted() {
    numberOfRuns_ = addSat(numberOfRuns_, 1);
    _numberOfRunsSinceLastGuideline = addSat(_numberOfRunsSinceLastGuideline, 1);
    _dirty = true;
    // Checked after each run until the player has signed in today. From then on the popup is
    // settled for the life of this object, since these two flags are not saved.
    if (!_hasShowDailyLandingPopup) {
        bool signedIn = false;
        GetDailyLandingDaysInRow(signedIn);
        if (signedIn) {
            _shouldShowDailyLandingPopup = false;
            _hasShowDailyLandingPopup = true;
        } else {
            _shouldShowDailyLandingPopup = true;
        }
    }
    // Every fifth run decides about the mission hint, and the count starts again.
    if (_numberOfRunsSinceLastGuideline >= 5) {
        _numberOfRunsSinceLastGuideline = 0;
        if (!hasShownTask1Popup_) {
            // From the fifth set on (index 4, so 5 > 4) the hint is no longer needed and is marked
            // as shown without appearing.
            if (addSat(currentTaskSet_, 1) > 4) {
                shouldShowTask1Popup_ = false;
                hasShownTask1Popup_ = true;
            } else {
                shouldShowTask1Popup_ = true;
            }
        }
        _dirty = true;
    }
}

void PlayerInfoNew::AddWallWalkingTutorial(const std::string& cityName) {
    // A city not met before gets an entry that starts at 0.
    int& count = _wallWalkTutorialCount[cityName];
    count = addSat(count, 1);
}

bool PlayerInfoNew::CheckWallWalkingTutorial(const std::string& cityName) {
    // The tutorial is wanted until it has been counted ten times in this city. The lookup adds an
    // entry of 0 for an unknown city, which is why this check cannot be const.
    return _wallWalkTutorialCount[cityName] < 10;
}
