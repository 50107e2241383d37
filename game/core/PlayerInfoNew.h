/*
 * Keeps the player's whole persistent state in one object and declares the operations that change
 * it, with the text form each value takes in the profile file. On loading, stored text is gathered
 * in a ReadTable and the Restore functions turn its entries into members through the Load helpers.
 * On saving, the Write functions fill a StoredTable through the Save helpers, and BuildPayload
 * yields the bytes. In between, most inline setters raise _dirty, which is what SaveIfDirty goes
 * by. A property is a pair of overloads with one name: without an argument it reads, with one it
 * writes.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/core/CelebrationRewardNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/EnumNames.h"
#include "game/core/HelmetsNew.h"
#include "game/core/PropTypeNew.h"
#include "game/core/TableEnumNames.h"
#include "game/core/TextParse.h"
#include "game/core/TopRunDataNew.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player profile's stored values and their defaults at creation. The operations
// live in PlayerInfoNew.
class PlayerInfoBase {
public:
    // Names of the stored values; the profile file keeps each value under its name.
    enum class Key {
        // The number is not what identifies a value in the file; the text in the EnumNames table
        // further down is. A new key therefore needs an enumerator here and a row there.
        AmountOfCoins = 0,
        HighestScore = 1,
        HasSubscribed = 2,
        HasRemoveAd = 3,
        // The numbering jumps from 3 to 6 here and has more gaps later, such as 14 and 16. Don't
        // use a key as an array index or loop from the first to the last number, since some
        // numbers in between name no key. Give a new key a number that is not taken, for instance
        // 111, the next one after BackMainCount.
        DailyLandingPayedOut = 6,
        CurrentCharacter = 7,
        // Keys and members do not always share wording: the mission set is currentTaskSet_ in the
        // code, and hoverboards are handled by the members that say Helmet or Helm. Search for
        // both words when tracing a value from the file to its member.
        CurrentMissionSet = 8,
        CurrentMissionSetProgress = 9,
        CollectedCharacterTokens = 10,
        TranscendByLeadborad = 11,
        TutorialCompleted = 12,
        TutorialStep = 13,
        DoubleCoins = 15,
        DailyLandingInRow = 17,
        MissionCompletedSum = 18,
        NumberOfRunsSinceLastGuideline = 19,
        AutoShowChangePlayerName = 20,
        HasFacebookLogin = 21,
        FirstGameOverNoRemind = 24,
        HasShownMission1Popup = 25,
        ShouldShowMission1Popup = 26,
        IgnoreTrailRolePopup = 27,
        DailyLandingLastPayoutDayOfYear = 29,
        AmountOfSuperMysteryBoxesOpened = 30,
        HasHoverboardsBeenSeen = 31,
        UnlockedHoverboardTypes = 32,
        CurrentHoverboard = 33,
        HistoryOfInapp = 36,
        HasCharacterBeenSeen = 37,
        AmountOfKeys = 39,
        HasFirstMBKey = 40,
        HasFirstSMBKey = 41,
        HasShownKeysPopup = 42,
        CharacterThemesUnlocked = 43,
        CharacterLastSelectedThemes = 44,
        CharacterThemesSeen = 45,
        PendingRewards = 46,
        // This spelling is part of the stored format, because the name table repeats it letter for
        // letter. Respelling it there would leave values saved under the present text without a
        // key to match.
        GameOverDoubleConfirnNoRemind = 47,
        NumberOfRuns = 48,
        Stats = 49,
        FirstInstallDate = 51,
        ShowWatchVideoPopupCount = 52,
        AmountOfGameChestesOpened = 53,
        LotteryRemainCount = 54,
        LotteryLastDateTime = 55,
        LastShowFreeUpgradeDate = 57,
        FreeUpgradeCount = 58,
        MenuSliderShow = 59,
        TopRunDataNew = 60,
        AchievementProgress = 61,
        AchievementRewardPayedOut = 62,
        GameOverFullAdCount = 63,
        GameOverFullAdLastDate = 64,
        ForceNextCityOrder = 65,
        GameOverUITryCount = 66,
        GameOverUITryNextTime = 67,
        IgnoreSubscriptionPopup = 68,
        IgnoreSubscriptionNextTime = 69,
        LastPlayTime = 70,
        UpdateRewardIndex = 71,
        UpdateFromLastApp = 72,
        LastPushLocalNotificationDateTime = 73,
        WatchVideoSuccessNum = 74,
        AmountOfOpenGameApp = 75,
        LastOpenGameDateTime = 76,
        WallWalkTutorialCount = 77,
        GameOverDoubleCoinViewCycleCount = 78,
        DonotClickGameOverDoubleCoinViewCount = 79,
        IsNewPlayer = 80,
        LastGameOverDoubleCoinViewDate = 81,
        LastClearSingleUserDateTime = 82,
        LastSendSingerUserAverageTime = 83,
        LastSendDayAveragePlayTime = 84,
        OpenAppCountDaily = 85,
        PlayOnceTimes = 86,
        PlayDailyTimes = 87,
        GameOverDoubleCoinsShowCountOneDay = 88,
        GameOverDoubleCoinsShowCountTwoDay = 89,
        GameOverDoubleCoinsShowCountLastDay = 90,
        WatchDoublePlayerLevel = 91,
        PlayerLevelNew = 92,
        LastGameOverDoubleCoinsDateTime = 93,
        UpdateDateTime = 94,
        CurrentTrialProgress = 95,
        CurrentTrialIndex = 96,
        TotalTrialDays = 97,
        OnlineZonePayedOut = 98,
        OpenAppInNewDayStartDateTime = 99,
        OnlineTotalSeconds = 100,
        LotteryFreeCount = 101,
        LotteryFreeLastDateTime = 102,
        AmountOfLevel = 103,
        AmountOfExp = 104,
        LevelTaskComplete = 105,
        TaskRewardPayedOut = 106,
        GetTaskPlayerLeve = 107,
        CharacterAdsUnlockData = 108,
        IsAppraised = 109,
        BackMainCount = 110,
    };

    // A clock reading in microseconds since 1970-01-01, without a time zone.
    using DateTime = std::int64_t;
    using CharacterType = CharactersNew::CharacterType;
    using HelmType = HelmetsBase::HelmType;

    // Events declared with empty brackets carry no value. A listener learns that something changed
    // and reads the new state from the profile itself, so the member has to be updated before the
    // event is raised.
    engine::Event<> onCoinsChanged;
    engine::Event<> onKeysChanged;
    engine::Event<> onScoreMultiplierChanged;
    engine::Event<> onExpChanged;
    engine::Event<> onLevelChanged;
    // Unlike the plain change events, these pass the character or helmet concerned, so a listener
    // can react to that one item without comparing the whole collection.
    engine::Event<CharacterType> OnCharacterOutfitUnlocked;
    engine::Event<CharacterType> OnSymbolCollected;
    engine::Event<HelmType> OnHelmUnlocked;
    engine::Event<> OnSubscribed;
    engine::Event<> onPowerupAmountChanged;

    // Stored values without a property of their own.
    bool _dailyLandingPayedOut = false;
    // A date of 0 is the start of 1970, not a separate "unset" state. Until a real time is stored,
    // the span since such a date comes out as more than fifty years, so a test of the form "has
    // enough time passed" succeeds on a new profile.
    DateTime _lastShowFreeUpgradeDate = 0;
    // These fields are public, and assigning one directly does not touch _dirty. Code that does so
    // has to mark the profile as changed itself if the new value is meant to be saved.
    int _freeUpgradeCount = 3;
    DateTime _lastLotteryFreeDateTime = 0;
    int _numberOfRunsSinceLastGuideline = 0;
    // This counter and the next are plain fields, while the third of the group,
    // gameOverDoubleCoinsShowCountLastDay_, sits behind a property that marks the profile as
    // changed. Moving counts between the three therefore goes through two different ways of
    // writing.
    int _gameOverDoubleCoinsShowCountOneDay = 0;
    int _gameOverDoubleCoinsShowCountTwoDay = 0;
    DateTime _updateDateTime = 0;
    DateTime _lastGameOverDoubleCoinsDateTime = 0;
    DateTime _lastPushLocalNotificationDateTime = 0;
    DateTime _lastOpenGameDateTime = 0;
    int _gameOverDoubleCoinViewCycleCount = 0;
    DateTime _lastGameOverDoubleCoinViewDate = 0;
    // No value and an empty list are different states here: the optional holds nothing until a
    // progress list is put in place. Test it before reading, because dereferencing an optional
    // that holds no value is undefined behaviour.
    std::optional<std::vector<int>> _currentTaskProgress;
    // The achievement lists start empty, unlike the fixed-size lists below, so their size has to
    // be checked before an element is used.
    std::vector<int> _achievementProgress;
    std::vector<bool> _achievementAwardPayedOut;
    // Four flags, so valid indexes run from 0 to 3. The elements of a std::vector<bool> are packed
    // bits reached through a proxy, which means one of them cannot be handed to setOnChange by
    // reference.
    std::vector<bool> _onlineRewardPayedOut = std::vector<bool>(4, false);
    // Three flags, matching the three missions of a set, with valid indexes 0 to 2.
    std::vector<bool> _taskRewardPayedOut = std::vector<bool>(3, false);
    int _onlineTotalSeconds = 0;
    DateTime _openAppInNewDayStartDateTime = 0;
    // The round brackets matter: (3, 0) makes three zeros, whereas a braced {3, 0} would make a
    // list of two elements, 3 and 0.
    std::vector<int> _currentTrialProgress = std::vector<int>(3, 0);
    // Starts at -1, which is not a valid position in a list, so that it differs from index 0.
    // Check for a negative value before indexing with it.
    int _currentTrialIndex = -1;
    std::vector<int> _collectedCharacterTokens;
    int _dailyLandingInRow = 0;
    int _dailyLandingLastPayoutDayOfYear = 0;
    // In these maps a missing entry and an entry holding false are distinct, although both usually
    // read as "no". Using operator[] just to look inserts a false entry and grows the map; find
    // leaves it as it was and also works in const methods.
    std::map<HelmType, bool> _hasHelmetBeenSeen;
    std::map<HelmType, bool> _helmetUnlockStatus;
    // A map has room for one value under each key, so a purchase recorded again under the same key
    // cannot add a second line to the history.
    std::map<std::string, std::string> _inappHistory;
    std::map<CharacterType, bool> _hasCharacterBeenSeen;
    // Unlocked and seen themes are kept in two separate maps. Unlocking a theme does not by itself
    // mark it as seen, so code that changes one has to decide about the other on purpose.
    std::map<CharacterType, std::vector<int>> _characterThemesUnlocked;
    std::map<CharacterType, int> _lastSelectedThemes;
    std::map<CharacterType, std::vector<int>> _characterThemesSeen;
    std::map<std::string, int> _wallWalkTutorialCount;
    std::map<CharacterType, int> _dicCharacterAdUnlock;
    // Consumables owned, and tiers of the power-ups upgraded in the shop.
    std::map<PropTypeNew, int> upgradeAmounts;
    // Uses the same key type as upgradeAmounts but for a different number. One kind can appear in
    // both maps, so take care to read the tier here and the count there.
    std::map<PropTypeNew, int> upgradeTiers;

    // Not stored.
    bool _dirty = false;
    // Lives in memory alone, so a new launch starts without it. Setting it is no reason to write
    // the profile.
    bool _doubleScore = false;
    int _freeUpgradeInterval = 120;
    bool _shouldShowDailyLandingPopup = false;
    bool _hasShowDailyLandingPopup = false;

protected:
    // Backing values of the properties.
    int amountOfCoins_ = 0;
    // The level is not kept as an ordinary int like its neighbours, and no inline getter hands
    // this field out. Read and write it through AmountOfLevel and setLevel; treating the raw
    // number as the level would bypass them.
    std::uint32_t levelMasked_ = 0;
    int amountOfExp_ = 0;
    bool LevelTaskPayed_ = false;
    int highestScore_ = 0;
    int currentCharacter_ = 0;
    // Starts at -1, so a profile without any set is told apart from one that is on set 0.
    // IsNewUser treats both as new.
    int currentTaskSet_ = -1;
    bool transcendByLeadborad_ = false;
    int lotteryWatchViewRemainCount_ = 2;
    DateTime lastLotteryFreeViewDateTime_ = 0;
    int lotteryFreeRemainCount_ = 1;
    DateTime lastPlayDate_ = 0;
    int amountOfSuperChestesOpened_ = 0;
    bool hasReceivedFirstMBKey_ = false;
    bool hasReceivedFirstSMBKey_ = false;
    bool tutorialCompleted_ = false;
    int tutorialStep_ = 0;
    int GetTaskPlayerLevel_ = 1;
    bool hasSubscribed_ = false;
    bool hasRemoveAd_ = false;
    bool hasDoubleCoins_ = false;
    DateTime firstInstallDate_ = 0;
    int showWatchVideoPopupCount_ = 0;
    bool autoShowChangePlayerName_ = true;
    bool hasFacebookLogin_ = false;
    bool menuSliderShow_ = true;
    bool firstGameOverNoRemind_ = true;
    bool hasShownTask1Popup_ = false;
    bool shouldShowTask1Popup_ = false;
    int gameOverFullAdCount_ = 0;
    DateTime gameOverFullAdDate_ = 0;
    int forceNextCityOrder_ = 0;
    bool ignoreSubscriptionPopup_ = false;
    DateTime ignoreSubscriptionNextTime_ = 0;
    int gameoverUITryCount_ = 3;
    DateTime gameoverUITryNextTime_ = 0;
    int gameOverDoubleCoinsShowCountLastDay_ = 0;
    int watchDoublePlayerLevel_ = 0;
    int playOnceTimes_ = 0;
    int playDailyTimes_ = 0;
    int openAppCountDaily_ = 0;
    int playerLevel_ = 0;
    bool ignoreTrailRolePopup_ = false;
    bool hasShownKeysPopup_ = false;
    int updateRewardIndex_ = 0;
    bool updateFromLastApp_ = false;
    int WatchVideoSuccessNum_ = 0;
    int OpenGameAppAmount_ = 0;
    int donotClickGameOverDoubleCoinViewCount_ = 0;
    bool isNewPlayer_ = false;
    ::TopRunDataNew topRunData_;
    int totalTrialDays_ = 0;
    int taskCompletedSum_ = 0;
    HelmType currentHelmet_ = HelmType::normal;
    // A new profile begins with 5 keys, while coins begin at 0. Changing this default affects
    // profiles that take their starting value from here.
    int amountOfKeys_ = 5;
    // Rewards are held by value, so changing the object that was passed in afterwards has no
    // effect on the waiting one.
    std::vector<CelebrationRewardNew> pendingRewards_;
    bool gameOverDoubleConfirmNoRemind_ = false;
    int numberOfRuns_ = 0;
    int amountOfGameChestesOpened_ = 0;
    bool IsAppraised_ = false;
    int BackMainCount_ = 0;
    // Empty until a reward has been noted. It is separate from pendingRewards_, so clearing one
    // leaves the other as it is.
    std::optional<CelebrationRewardNew> lastAddedReward_;
};

// An explicit specialisation has to be visible before anything makes the compiler instantiate
// EnumNames for this enum. It also needs the complete base class because Key is nested in it,
// which is why it stands between the two classes.
template <> struct EnumNames<PlayerInfoBase::Key> {
    using K = PlayerInfoBase::Key;
    // Each enumerator of Key has one row here, with text that equals its identifier. Keep the
    // texts unique: two rows with the same text would make it impossible to tell which key a
    // stored value belongs to.
    static constexpr EnumMember<K> members[] = {
        {"AmountOfCoins", K::AmountOfCoins},
        {"HighestScore", K::HighestScore},
        {"HasSubscribed", K::HasSubscribed},
        {"HasRemoveAd", K::HasRemoveAd},
        {"DailyLandingPayedOut", K::DailyLandingPayedOut},
        {"CurrentCharacter", K::CurrentCharacter},
        {"CurrentMissionSet", K::CurrentMissionSet},
        {"CurrentMissionSetProgress", K::CurrentMissionSetProgress},
        {"CollectedCharacterTokens", K::CollectedCharacterTokens},
        {"TranscendByLeadborad", K::TranscendByLeadborad},
        {"TutorialCompleted", K::TutorialCompleted},
        {"TutorialStep", K::TutorialStep},
        {"DoubleCoins", K::DoubleCoins},
        {"DailyLandingInRow", K::DailyLandingInRow},
        {"MissionCompletedSum", K::MissionCompletedSum},
        {"NumberOfRunsSinceLastGuideline", K::NumberOfRunsSinceLastGuideline},
        {"AutoShowChangePlayerName", K::AutoShowChangePlayerName},
        {"HasFacebookLogin", K::HasFacebookLogin},
        {"FirstGameOverNoRemind", K::FirstGameOverNoRemind},
        {"HasShownMission1Popup", K::HasShownMission1Popup},
        {"ShouldShowMission1Popup", K::ShouldShowMission1Popup},
        {"IgnoreTrailRolePopup", K::IgnoreTrailRolePopup},
        {"DailyLandingLastPayoutDayOfYear", K::DailyLandingLastPayoutDayOfYear},
        {"AmountOfSuperMysteryBoxesOpened", K::AmountOfSuperMysteryBoxesOpened},
        {"HasHoverboardsBeenSeen", K::HasHoverboardsBeenSeen},
        {"UnlockedHoverboardTypes", K::UnlockedHoverboardTypes},
        {"CurrentHoverboard", K::CurrentHoverboard},
        {"HistoryOfInapp", K::HistoryOfInapp},
        {"HasCharacterBeenSeen", K::HasCharacterBeenSeen},
        {"AmountOfKeys", K::AmountOfKeys},
        {"HasFirstMBKey", K::HasFirstMBKey},
        {"HasFirstSMBKey", K::HasFirstSMBKey},
        {"HasShownKeysPopup", K::HasShownKeysPopup},
        {"CharacterThemesUnlocked", K::CharacterThemesUnlocked},
        {"CharacterLastSelectedThemes", K::CharacterLastSelectedThemes},
        {"CharacterThemesSeen", K::CharacterThemesSeen},
        {"PendingRewards", K::PendingRewards},
        {"GameOverDoubleConfirnNoRemind", K::GameOverDoubleConfirnNoRemind},
        {"NumberOfRuns", K::NumberOfRuns},
        {"Stats", K::Stats},
        {"FirstInstallDate", K::FirstInstallDate},
        {"ShowWatchVideoPopupCount", K::ShowWatchVideoPopupCount},
        {"AmountOfGameChestesOpened", K::AmountOfGameChestesOpened},
        {"LotteryRemainCount", K::LotteryRemainCount},
        {"LotteryLastDateTime", K::LotteryLastDateTime},
        {"LastShowFreeUpgradeDate", K::LastShowFreeUpgradeDate},
        {"FreeUpgradeCount", K::FreeUpgradeCount},
        {"MenuSliderShow", K::MenuSliderShow},
        {"TopRunDataNew", K::TopRunDataNew},
        {"AchievementProgress", K::AchievementProgress},
        {"AchievementRewardPayedOut", K::AchievementRewardPayedOut},
        {"GameOverFullAdCount", K::GameOverFullAdCount},
        {"GameOverFullAdLastDate", K::GameOverFullAdLastDate},
        {"ForceNextCityOrder", K::ForceNextCityOrder},
        {"GameOverUITryCount", K::GameOverUITryCount},
        {"GameOverUITryNextTime", K::GameOverUITryNextTime},
        {"IgnoreSubscriptionPopup", K::IgnoreSubscriptionPopup},
        {"IgnoreSubscriptionNextTime", K::IgnoreSubscriptionNextTime},
        {"LastPlayTime", K::LastPlayTime},
        {"UpdateRewardIndex", K::UpdateRewardIndex},
        {"UpdateFromLastApp", K::UpdateFromLastApp},
        {"LastPushLocalNotificationDateTime", K::LastPushLocalNotificationDateTime},
        {"WatchVideoSuccessNum", K::WatchVideoSuccessNum},
        {"AmountOfOpenGameApp", K::AmountOfOpenGameApp},
        {"LastOpenGameDateTime", K::LastOpenGameDateTime},
        {"WallWalkTutorialCount", K::WallWalkTutorialCount},
        {"GameOverDoubleCoinViewCycleCount", K::GameOverDoubleCoinViewCycleCount},
        {"DonotClickGameOverDoubleCoinViewCount", K::DonotClickGameOverDoubleCoinViewCount},
        {"IsNewPlayer", K::IsNewPlayer},
        {"LastGameOverDoubleCoinViewDate", K::LastGameOverDoubleCoinViewDate},
        {"LastClearSingleUserDateTime", K::LastClearSingleUserDateTime},
        {"LastSendSingerUserAverageTime", K::LastSendSingerUserAverageTime},
        {"LastSendDayAveragePlayTime", K::LastSendDayAveragePlayTime},
        {"OpenAppCountDaily", K::OpenAppCountDaily},
        {"PlayOnceTimes", K::PlayOnceTimes},
        {"PlayDailyTimes", K::PlayDailyTimes},
        {"GameOverDoubleCoinsShowCountOneDay", K::GameOverDoubleCoinsShowCountOneDay},
        {"GameOverDoubleCoinsShowCountTwoDay", K::GameOverDoubleCoinsShowCountTwoDay},
        {"GameOverDoubleCoinsShowCountLastDay", K::GameOverDoubleCoinsShowCountLastDay},
        {"WatchDoublePlayerLevel", K::WatchDoublePlayerLevel},
        {"PlayerLevelNew", K::PlayerLevelNew},
        {"LastGameOverDoubleCoinsDateTime", K::LastGameOverDoubleCoinsDateTime},
        {"UpdateDateTime", K::UpdateDateTime},
        {"CurrentTrialProgress", K::CurrentTrialProgress},
        {"CurrentTrialIndex", K::CurrentTrialIndex},
        {"TotalTrialDays", K::TotalTrialDays},
        {"OnlineZonePayedOut", K::OnlineZonePayedOut},
        {"OpenAppInNewDayStartDateTime", K::OpenAppInNewDayStartDateTime},
        {"OnlineTotalSeconds", K::OnlineTotalSeconds},
        {"LotteryFreeCount", K::LotteryFreeCount},
        {"LotteryFreeLastDateTime", K::LotteryFreeLastDateTime},
        {"AmountOfLevel", K::AmountOfLevel},
        {"AmountOfExp", K::AmountOfExp},
        {"LevelTaskComplete", K::LevelTaskComplete},
        {"TaskRewardPayedOut", K::TaskRewardPayedOut},
        {"GetTaskPlayerLeve", K::GetTaskPlayerLeve},
        {"CharacterAdsUnlockData", K::CharacterAdsUnlockData},
        {"IsAppraised", K::IsAppraised},
        {"BackMainCount", K::BackMainCount},
    };
};

// The player profile: everything about the player that outlives a run and a launch.
// Created and loaded on first use of Instance; reaches its slot files at SaveIfDirty.
class PlayerInfoNew : public PlayerInfoBase {
public:
    // The settings-store key that can hold the file salt in place of the built-in one.
    static constexpr const char* kSaltSettingKey = "ProfileSalt";

    using StoredTable = std::vector<std::pair<Key, std::string>>;
    using ReadTable = std::map<Key, std::string>;

    // Hands out a reference to the shared profile. Don't hold on to it across ResetInstance, since
    // the next call loads a new profile and the old reference would no longer stand for the
    // current one. Code that can run during loading should ask PublishedInstance and accept null.
    static PlayerInfoNew& Instance();
    // The profile once it is published; null before and while it loads.
    static PlayerInfoNew* PublishedInstance();
    // Forgets the profile so that the next Instance loads it anew (tests, debug tools).
    static void ResetInstance();

    PlayerInfoNew();

    void Save();
    // Setters raise _dirty and do not write files themselves, so a burst of changes can share one
    // write. The cost is that changes made since the last save are lost if the process ends before
    // this is called.
    void SaveIfDirty();
    void InitNew();
    bool IsDirty() const { return _dirty; }
    // True when the profile came from its files, false for a new player.
    bool LoadedFromFile() const { return loadedFromFile_; }
    // True when profile files were there but none could be read: the player plays on a
    // new profile in memory and the files are never written over.
    bool FilesUnreadable() const { return filesUnreadable_; }
    static std::string GetSavePath();
    // The outcome comes in three parts: the return value, the main path, and a second path that
    // may hold no value. Test externalPath before using it, even when the call has succeeded.
    static bool TryGetLoadPaths(std::string& path, std::optional<std::string>& externalPath);
    static void LogError(const std::string& message);

    // Currencies.
    int amountOfCoins() const { return amountOfCoins_; }
    // Takes the new total, not a difference. To give the player coins use AddCoins, which also
    // deals with the upper limit.
    void amountOfCoins(int value);
    int amountOfKeys() const { return amountOfKeys_; }
    void amountOfKeys(int value);
    // Additions that stop at the largest count instead of overflowing.
    void AddCoins(int amount);
    // Prefer this to amountOfKeys(amountOfKeys() + amount): that sum is a signed addition made
    // before the setter sees it, and overflowing it is undefined behaviour in C++.
    void AddKeys(int amount);
    void AddSaveGemToUnlock();

    // Level, experience and multipliers.
    int AmountOfLevel() const;
    void AmountOfLevel(int value);
    int AmountOfExp() const { return amountOfExp_; }
    void AmountOfExp(int value);
    int scoreBaseMultiplier() const;
    int scoreMultiplier() const;
    int rawMultiplier() const;
    bool doubleScore() const { return _doubleScore; }
    void doubleScore(bool value);
    // Raises the event without comparing anything, so listeners run even if the multiplier is the
    // same as before. It passes no number; a listener has to ask for the multiplier again.
    void TriggerOnScoreMultiplierChanged() { onScoreMultiplierChanged.raise(); }
    int playerLevel() const { return playerLevel_; }
    void playerLevel(int value);
    int highestScore() const { return highestScore_; }
    void highestScore(int value);
    void ResetHighestScoreTo(int score);

    // Characters, tokens and outfits.
    int currentCharacter() const { return currentCharacter_; }
    // Stores the number as given, without checking that it names a character or that the player
    // owns it. The caller makes that check first. Choosing the same character again leaves _dirty
    // alone.
    void currentCharacter(int value) { setOnChange(currentCharacter_, value); }
    int GetCollectedSymbols(CharacterType character) const;
    void CollectSymbol(CharacterType character, int amount);
    void DecreaseSymbol(CharacterType character, int amount);
    bool IsSymbolUseful(CharacterType character) const;
    bool IsCollectionComplete(CharacterType character) const;
    // Answers true whatever character is passed, so it filters nothing out. It says nothing about
    // ownership, which is a separate question.
    bool isCharacterActive(CharacterType) const { return true; }
    bool CanUnlockCharacter() const;
    bool CanUnlockCharacterOrCTheme() const;
    void UnlockTheme(CharacterType character, int index);
    void ThemeSeen(CharacterType character, int index);
    bool IsThemeUnlockedForCharacter(CharacterType character, int index) const;
    bool IsThemeSeenForCharacter(CharacterType character, int index) const;
    void SetLastSelectedTheme(CharacterType character, int themeIndex);
    int GetIndexForLastSelectedTheme(CharacterType character) const;
    int currentThemeIndex() const;
    // Takes no character, in contrast to SetLastSelectedTheme. Use the latter to change the outfit
    // of a character other than the current one.
    void currentThemeIndex(int value);
    int GetAdsUnlockCharacter(CharacterType character) const;
    void AddAdsUnlockCharacter(CharacterType character);

    // Hoverboards.
    HelmType currentHelmet() const { return currentHelmet_; }
    // Like currentCharacter, this selects without checking that the helmet is unlocked, and it
    // raises no event of its own.
    void currentHelmet(HelmType value) { setOnChange(currentHelmet_, value); }
    void UnlockHelmet(HelmType kind);
    void LockHelm(HelmType kind);
    void MarkHelmetAsSeen(HelmType kind);
    bool HasHelmetBeenSeen(HelmType kind) const;
    bool CanUnlockHelm() const;
    // The same figure for each helmet and each player; neither the helmet in use nor any upgrade
    // changes it.
    int GetHelmCoolDown() const { return 5; }

    // Upgrades and power-up values.
    int GetUpgradeAmount(PropTypeNew kind) const;
    // Replaces the count, creating the entry if the kind is new. It sets no _dirty flag, raises no
    // onPowerupAmountChanged and accepts negative numbers, so it suits setup code; gameplay that
    // adds or spends has IncreaseUpgradeAmount and UseUpgrade.
    void SetUpgradeAmount(PropTypeNew kind, int num) { upgradeAmounts[kind] = num; }
    void IncreaseUpgradeAmount(PropTypeNew kind, int amount);
    void UseUpgrade(PropTypeNew kind);
    int GetCurrentTier(PropTypeNew kind) const;
    void IncreasePowerupTier(PropTypeNew kind);
    int GetUpgradeTierSum() const;
    bool CanIncreasePowerup() const;
    float GetPowerupDuration(PropTypeNew kind) const;
    float GetPowerupSpeed(PropTypeNew kind) const;
    float GetPowerupLandSpeed(PropTypeNew kind) const;
    // Answers false regardless of _freeUpgradeCount and the stored date, so a caller that depends
    // on it offers no free upgrade.
    bool CheckIfFreeUpgrade() const { return false; }
    void UseFreeUpgrade();

    bool AddTransactionToHistory(const std::string& orderId, const std::string& itemId);
    void BragCompleted() {}

    // Mission set and progress: task 0 to 2 are the set's missions, 3 and up achievement task - 3.
    int currentTaskSet() const { return currentTaskSet_; }
    // The set number and the progress list belong together. resetProgress lets the caller choose
    // between starting a set at zero and naming the current set while its progress is kept, as is
    // needed after loading.
    void InitCurrentTaskSet(int taskSet, int taskCount, bool resetProgress);
    // The task number covers both lists: 1 is the second mission of the set, while 5 means
    // achievement 5 - 3 = 2. Passing a bare achievement index would hit a mission for 0 to 2 and
    // the wrong achievement above that.
    void SetCurrentTaskProgress(int task, int progress);
    int GetCurrentTaskProgress(int task) const;
    bool IncrementCurrentTaskProgress(int task, int target);
    // With the starting value -1 or with set 0 this is true; from set 1 on it is false. It looks
    // at mission progress alone and is independent of isNewPlayer, which is a stored flag.
    bool IsNewUser() const { return currentTaskSet_ < 1; }
    // Not const although it reads like a getter, so a call may alter the profile and is not
    // possible through a const reference. The same holds for CheckTaskRewardAllPayed,
    // GetOnlineTime and CheckIfLotteryCanFree.
    int taskCompletedSum();
    // Assigns without setting _dirty, so the new sum alone does not lead to a write at
    // SaveIfDirty.
    void taskCompletedSum(int value) { taskCompletedSum_ = value; }
    // The list behind this has three flags at creation, so index is meant to be 0, 1 or 2.
    // Achievement rewards have their own list and their own methods below.
    bool GetIndexTaskRewardPayedOut(int index) const;
    void SetCurrentTaskReward(int index, bool value);
    bool CheckTaskRewardAllPayed();
    void ResetTaskReward();
    void SetCurrentAchivementReward(int index, bool value);
    bool GetCurrentAchievementAward(int index) const;
    bool GetAllAchievementAward() const;

    // Rewards waiting for the celebration popup.
    void AddPendingReward(const CelebrationRewardNew& reward);
    // Changes the list that pendingRewards() exposes by reference. Don't call it while looping
    // over that reference, because erasing from a vector invalidates iterators; loop over a copy
    // instead.
    void RemovePendingReward(const CelebrationRewardNew& reward);
    // Static, so it judges the reward it is given and does not search the waiting list of any
    // profile, despite its name.
    static bool FindChest(const CelebrationRewardNew& reward);
    static bool FindSuperChest(const CelebrationRewardNew& reward);
    const std::vector<CelebrationRewardNew>& pendingRewards() const { return pendingRewards_; }
    // Replaces the whole list. The parameter is taken by value so that a caller who no longer
    // needs its list can move it in and save a copy.
    void pendingRewards(std::vector<CelebrationRewardNew> value);
    const std::optional<CelebrationRewardNew>& lastAddedReward() const { return lastAddedReward_; }
    // Passing std::nullopt clears the note. The setter leaves _dirty alone, as this is not a
    // change worth a write by itself.
    void lastAddedReward(std::optional<CelebrationRewardNew> value) { lastAddedReward_ = std::move(value); }

    // Daily sign-in.
    int GetDailyLandingDaysInRow(bool& isAlreadySignIn);
    void ReceiveDailyLandingPayout(int multiple, float x, float y, float z, std::function<void()> callback);
    // Reports the flag as it stands and does not compare dates. Whether it still applies to the
    // present day depends on the day checks having run earlier.
    bool DailyLandingPayOut() const { return _dailyLandingPayedOut; }
    void CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    void TestResetDailyLanding();

    // Online time.
    void CalcOnlineTotalSeconds();
    int GetOnlineTime();
    void CheckOnlineNewDayOpen();
    bool GetOnlineZonePayedOut(int index) const;
    // Valid indexes are 0 to 3, as the list is created with four flags. AllOnlineZonePayedOut asks
    // about the list as a whole.
    void SetOnlineZonePayedOut(int index, bool value);
    bool AllOnlineZonePayedOut() const;

    // Lottery.
    bool CheckIfLotteryCanFree();
    void UseLotteryFree();
    std::string LotteryFreeTimeSpan() const;
    bool CheckIfLotteryCanWatchFreeView();
    void UseLotteryWatchView();

    // Game-over advertising counters.
    void UpdateGameOverDoubleCoinsShowCount();
    int LastThreeDaysGameOverDoubleCoinsCount() const;
    int UpdateSpanDays() const;
    void CheckGameOverDoubleCoinsSpanDays();
    void DonotClickDoubleCoinView();
    void ResetGameOverDoubleCoinViewRate();
    int CheckGameOverDoubleCoinViewRate(int coins);
    void ShowGameoverUITry();

    // Runs and hints.
    void RunCompleted();
    void AddWallWalkingTutorial(const std::string& cityName);
    bool CheckWallWalkingTutorial(const std::string& cityName);

    // Plain properties: on change.
    int lotteryFreeRemainCount() const { return lotteryFreeRemainCount_; }
    // The counting setters in this group take any int and do not stop at zero. A caller that
    // counts down tests first: from 1, storing v - 1 gives 0, and doing so once more would give
    // -1.
    void lotteryFreeRemainCount(int v) { setOnChange(lotteryFreeRemainCount_, v); }
    int donotClickGameOverDoubleCoinViewCount() const { return donotClickGameOverDoubleCoinViewCount_; }
    void donotClickGameOverDoubleCoinViewCount(int v) {
        setOnChange(donotClickGameOverDoubleCoinViewCount_, v);
    }
    bool hasRemoveAd() const { return hasRemoveAd_; }
    void hasRemoveAd(bool v) { setOnChange(hasRemoveAd_, v); }
    int tutorialStep() const { return tutorialStep_; }
    void tutorialStep(int v) { setOnChange(tutorialStep_, v); }
    int totalTrialDays() const { return totalTrialDays_; }
    void totalTrialDays(int v) { setOnChange(totalTrialDays_, v); }
    int GetTaskPlayerLevel() const { return GetTaskPlayerLevel_; }
    void GetTaskPlayerLevel(int v) { setOnChange(GetTaskPlayerLevel_, v); }
    bool tutorialCompleted() const { return tutorialCompleted_; }
    void tutorialCompleted(bool v) { setOnChange(tutorialCompleted_, v); }
    int forceNextCityOrder() const { return forceNextCityOrder_; }
    void forceNextCityOrder(int v) { setOnChange(forceNextCityOrder_, v); }
    DateTime gameOverFullAdDate() const { return gameOverFullAdDate_; }
    // The argument has to be a DateTime in microseconds. A number of seconds would compile as
    // well, but would be read as a moment shortly after the start of 1970.
    void gameOverFullAdDate(DateTime v) { setOnChange(gameOverFullAdDate_, v); }
    int lotteryWatchViewRemainCount() const { return lotteryWatchViewRemainCount_; }
    void lotteryWatchViewRemainCount(int v) { setOnChange(lotteryWatchViewRemainCount_, v); }
    int gameOverFullAdCount() const { return gameOverFullAdCount_; }
    void gameOverFullAdCount(int v) { setOnChange(gameOverFullAdCount_, v); }
    bool isNewPlayer() const { return isNewPlayer_; }
    void isNewPlayer(bool v) { setOnChange(isNewPlayer_, v); }
    DateTime gameoverUITryNextTime() const { return gameoverUITryNextTime_; }
    void gameoverUITryNextTime(DateTime v) { setOnChange(gameoverUITryNextTime_, v); }
    int gameoverUITryCount() const { return gameoverUITryCount_; }
    void gameoverUITryCount(int v) { setOnChange(gameoverUITryCount_, v); }
    DateTime ignoreSubscriptionNextTime() const { return ignoreSubscriptionNextTime_; }
    void ignoreSubscriptionNextTime(DateTime v) { setOnChange(ignoreSubscriptionNextTime_, v); }
    bool ignoreSubscriptionPopup() const { return ignoreSubscriptionPopup_; }
    void ignoreSubscriptionPopup(bool v) { setOnChange(ignoreSubscriptionPopup_, v); }
    int amountOfGameChestesOpened() const { return amountOfGameChestesOpened_; }
    void amountOfGameChestesOpened(int v) { setOnChange(amountOfGameChestesOpened_, v); }
    bool ignoreTrailRolePopup() const { return ignoreTrailRolePopup_; }
    void ignoreTrailRolePopup(bool v) { setOnChange(ignoreTrailRolePopup_, v); }
    bool transcendByLeadborad() const { return transcendByLeadborad_; }
    void transcendByLeadborad(bool v) { setOnChange(transcendByLeadborad_, v); }
    int amountOfSuperChestesOpened() const { return amountOfSuperChestesOpened_; }
    void amountOfSuperChestesOpened(int v) { setOnChange(amountOfSuperChestesOpened_, v); }
    bool shouldShowTask1Popup() const { return shouldShowTask1Popup_; }
    void shouldShowTask1Popup(bool v) { setOnChange(shouldShowTask1Popup_, v); }
    int openAppCountDaily() const { return openAppCountDaily_; }
    void openAppCountDaily(int v) { setOnChange(openAppCountDaily_, v); }
    bool menuSliderShow() const { return menuSliderShow_; }
    void menuSliderShow(bool v) { setOnChange(menuSliderShow_, v); }
    bool firstGameOverNoRemind() const { return firstGameOverNoRemind_; }
    void firstGameOverNoRemind(bool v) { setOnChange(firstGameOverNoRemind_, v); }
    bool hasDoubleCoins() const { return hasDoubleCoins_; }
    void hasDoubleCoins(bool v) { setOnChange(hasDoubleCoins_, v); }
    bool gameOverDoubleConfirmNoRemind() const { return gameOverDoubleConfirmNoRemind_; }
    void gameOverDoubleConfirmNoRemind(bool v) { setOnChange(gameOverDoubleConfirmNoRemind_, v); }
    bool hasReceivedFirstMBKey() const { return hasReceivedFirstMBKey_; }
    void hasReceivedFirstMBKey(bool v) { setOnChange(hasReceivedFirstMBKey_, v); }
    bool updateFromLastApp() const { return updateFromLastApp_; }
    void updateFromLastApp(bool v) { setOnChange(updateFromLastApp_, v); }
    bool hasReceivedFirstSMBKey() const { return hasReceivedFirstSMBKey_; }
    void hasReceivedFirstSMBKey(bool v) { setOnChange(hasReceivedFirstSMBKey_, v); }
    int updateRewardIndex() const { return updateRewardIndex_; }
    void updateRewardIndex(int v) { setOnChange(updateRewardIndex_, v); }
    bool autoShowChangePlayerName() const { return autoShowChangePlayerName_; }
    void autoShowChangePlayerName(bool v) { setOnChange(autoShowChangePlayerName_, v); }
    bool hasShownKeysPopup() const { return hasShownKeysPopup_; }
    void hasShownKeysPopup(bool v) { setOnChange(hasShownKeysPopup_, v); }
    bool hasShownTask1Popup() const { return hasShownTask1Popup_; }
    void hasShownTask1Popup(bool v) { setOnChange(hasShownTask1Popup_, v); }
    int numberOfRuns() const { return numberOfRuns_; }
    // Storing the number already held does not mark the profile: with 12 runs, numberOfRuns(12)
    // leaves _dirty as it is, while numberOfRuns(13) sets it.
    void numberOfRuns(int v) { setOnChange(numberOfRuns_, v); }
    int gameOverDoubleCoinsShowCountLastDay() const { return gameOverDoubleCoinsShowCountLastDay_; }
    void gameOverDoubleCoinsShowCountLastDay(int v) { setOnChange(gameOverDoubleCoinsShowCountLastDay_, v); }
    int watchDoublePlayerLevel() const { return watchDoublePlayerLevel_; }
    void watchDoublePlayerLevel(int v) { setOnChange(watchDoublePlayerLevel_, v); }

    // Plain properties: every time.
    DateTime lastLotteryFreeViewDateTime() const { return lastLotteryFreeViewDateTime_; }
    // Setters in this group mark the profile even when the value is unchanged. Calling one in each
    // frame would keep _dirty raised and defeat the purpose of SaveIfDirty, so call them when the
    // event they describe takes place.
    void lastLotteryFreeViewDateTime(DateTime v) { setEveryTime(lastLotteryFreeViewDateTime_, v); }
    int WatchVideoSuccessNum() const { return WatchVideoSuccessNum_; }
    void WatchVideoSuccessNum(int v) { setEveryTime(WatchVideoSuccessNum_, v); }
    int OpenGameAppAmount() const { return OpenGameAppAmount_; }
    void OpenGameAppAmount(int v) { setEveryTime(OpenGameAppAmount_, v); }
    bool LevelTaskPayed() const { return LevelTaskPayed_; }
    void LevelTaskPayed(bool v) { setEveryTime(LevelTaskPayed_, v); }
    int playDailyTimes() const { return playDailyTimes_; }
    void playDailyTimes(int v) { setEveryTime(playDailyTimes_, v); }
    int playOnceTimes() const { return playOnceTimes_; }
    void playOnceTimes(int v) { setEveryTime(playOnceTimes_, v); }
    DateTime lastPlayDate() const { return lastPlayDate_; }
    void lastPlayDate(DateTime v) { setEveryTime(lastPlayDate_, v); }
    DateTime firstInstallDate() const { return firstInstallDate_; }
    void firstInstallDate(DateTime v) { setEveryTime(firstInstallDate_, v); }
    bool hasFacebookLogin() const { return hasFacebookLogin_; }
    void hasFacebookLogin(bool v) { setEveryTime(hasFacebookLogin_, v); }
    int showWatchVideoPopupCount() const { return showWatchVideoPopupCount_; }
    void showWatchVideoPopupCount(int v) { setEveryTime(showWatchVideoPopupCount_, v); }
    int BackMainCount() const { return BackMainCount_; }
    void BackMainCount(int v) { setEveryTime(BackMainCount_, v); }

    // Plain properties: quiet.
    bool hasShowDailyLandingPopup() const { return _hasShowDailyLandingPopup; }
    // Both popup flags belong to the fields that are not stored, so marking the profile would
    // cause a write with nothing new in it. They are false again at the next launch.
    void hasShowDailyLandingPopup(bool v) { _hasShowDailyLandingPopup = v; }
    bool shouldShowDailyLandingPopup() const { return _shouldShowDailyLandingPopup; }
    void shouldShowDailyLandingPopup(bool v) { _shouldShowDailyLandingPopup = v; }
    ::TopRunDataNew& TopRunDataNew() { return topRunData_; }
    // The leading :: is required. Inside this class the name TopRunDataNew means these methods and
    // hides the type of the same name. Neither this setter nor changes made through the reference
    // from the getter above set _dirty.
    void TopRunDataNew(const ::TopRunDataNew& v) { topRunData_ = v; }

    // Described with their own rules.
    bool hasSubscribed() const { return hasSubscribed_; }
    void hasSubscribed(bool value);
    bool IsAppraised() const { return IsAppraised_; }
    void IsAppraised(bool value);

    // The current time from the game's clock (UTC), and the start of the local day.
    static DateTime Now();
    // Both clock functions return the same type, so the compiler cannot notice when a moment and a
    // day start are mixed up. Compare a stored value with the kind of reading it was made from. A
    // day is 24 * 60 * 60 * 1,000,000 = 86,400,000,000 microseconds, too large for a 32-bit int,
    // so do such sums in DateTime.
    static DateTime Today();

private:
    // Field and value must have exactly the same type, since T is deduced from both; passing an
    // int for a DateTime field does not compile. The comparison comes first so that repeated
    // writes of one value cost no save. _dirty is raised and not lowered here, so an earlier
    // unsaved change stays pending.
    template <class T> void setOnChange(T& field, const T& value) {
        if (field != value) {
            field = value;
            _dirty = true;
        }
    }
    // Skips the comparison that setOnChange makes. Moving a property from one helper to the other
    // changes how often the profile is written, but not the value stored.
    template <class T> void setEveryTime(T& field, const T& value) {
        field = value;
        _dirty = true;
    }

    void Load();
    // Const, so building the bytes cannot change a value or clear _dirty. A failed write can
    // therefore be tried again with the same state.
    std::vector<std::uint8_t> BuildPayload() const;
    // Restores every value from one payload; throws when the payload does not read.
    void RestoreFrom(const std::vector<std::uint8_t>& payload);
    // The three table-based Restore functions share one table of texts, looked up by key. A
    // missing key is an ordinary case, for example a value introduced after the file was written,
    // and the Load helpers take a fallback for it. A text that cannot be read is a different
    // matter and can make a list loader throw.
    void RestoreValues(const ReadTable& t);
    void RestoreLists(const ReadTable& t);
    void RestoreMaps(const ReadTable& t);
    bool LoadFromSlots();
    void FailedLoad(const std::string& reason);
    void KeepUnreadableFiles(const std::string& reason);
    // Together with filesUnreadable_ this tells three starts apart: loaded (true, false), new
    // player (false, false) and files present but unreadable (false, true). Looking at this flag
    // alone would confuse the last two.
    bool loadedFromFile_ = false;
    // Saving has to respect this flag. Without it, the new in-memory profile would replace files
    // that may still hold the player's progress.
    bool filesUnreadable_ = false;
    // The table is a vector of pairs, so it keeps the order in which entries are added and would
    // accept the same key twice. Write each key from one place, because the table used for reading
    // has room for a single text under each key.
    void WriteValues(StoredTable& t) const;
    void WriteListsAndMaps(StoredTable& t) const;

    void setLevel(int value);
    // Turns the combined task number into the address of its stored progress, so reading and
    // changing share one mapping. Use the pointer at once: resizing or replacing the list it
    // points into leaves it dangling. Being a pointer, it can also express that there is no slot.
    int* taskProgressSlot(int task);
    const CharactersNew::Model* characterModel(CharacterType character) const;
    bool isHelmetUnlocked(HelmType kind) const;
    bool ownsCharacter(CharacterType character) const;

public:
    // The per-kind text forms of the stored values.
    static void SaveInt(StoredTable& t, Key key, int value);
    // For values that need 64 bits. Passing one to SaveInt would narrow it to int and could lose
    // the upper part.
    static void SaveLong(StoredTable& t, Key key, std::int64_t value);
    static void SaveBool(StoredTable& t, Key key, bool value);
    static void SaveDateTime(StoredTable& t, Key key, DateTime value);
    static void SaveString(StoredTable& t, Key key, const std::string& value);
    static void SaveIntArray(StoredTable& t, Key key, const std::vector<int>& value);
    static void SaveBoolArray(StoredTable& t, Key key, const std::vector<bool>& value);
    // Stores the name of the value, not its number, so enumerators can be renumbered without harm
    // to saved files, but not renamed. The conversion to std::string makes an owned copy for the
    // table.
    template <class E> static void SaveEnum(StoredTable& t, Key key, E value) {
        SaveString(t, key, std::string(EnumText::name(value)));
    }
    // The fallback is supplied by the caller, so the default for a value is decided where it is
    // restored and not in this helper.
    static int LoadInt(const ReadTable& t, Key key, int fallback);
    static std::int64_t LoadLong(const ReadTable& t, Key key, std::int64_t fallback);
    static bool LoadBool(const ReadTable& t, Key key, bool fallback);
    static DateTime LoadDateTime(const ReadTable& t, Key key, DateTime fallback);
    static std::string LoadString(const ReadTable& t, Key key, const std::string& fallback);
    // An absent key or an empty text gives the fallback; an unreadable element throws.
    static std::vector<int> LoadIntArray(const ReadTable& t, Key key, const std::vector<int>& fallback);
    static std::vector<bool> LoadBoolArray(const ReadTable& t, Key key, const std::vector<bool>& fallback);
    // Defined below the class because it is a template and must be visible in the header to each
    // user. It accepts names and numbers, which is wider than what SaveEnum writes.
    template <class E> static E LoadEnum(const ReadTable& t, Key key, E fallback);
    static std::string GetStringFromRewards(const std::vector<CelebrationRewardNew>& rewards);
    // The inverse of GetStringFromRewards. Whatever one writes about a reward the other must read
    // back, so a new reward field that should survive a restart has to be handled in both.
    static std::vector<CelebrationRewardNew> GetRewardsFromString(const std::string& text);
    static std::string FormatDateTime(DateTime value);
    // Returns an empty optional for text that is not a date, not 0, because 0 is itself a valid
    // DateTime. The caller can then tell an unreadable date from one that was never set.
    static std::optional<DateTime> ParseDateTime(const std::string& text);

private:
    // Belongs to the object and not to the class, since the settings store can supply a salt that
    // takes the place of the built-in one.
    std::string salt_;
};

// Tries the name first, then the number, and otherwise gives the fallback; it reports no error.
// With E = Key, the texts "TutorialStep" and "13" both give TutorialStep, while "14" gives the
// fallback because no key has that number.
template <class E> E PlayerInfoNew::LoadEnum(const ReadTable& t, Key key, E fallback) {
    auto it = t.find(key);
    // Uses find so that looking up a missing key leaves the const table unchanged and is told
    // apart from a key with empty text.
    if (it == t.end()) {
        return fallback;
    }
    // The name goes first because that is the form SaveEnum writes; the numeric branch is reached
    // when the text matches no name.
    if (auto named = EnumText::parse<E>(it->second)) {
        return *named;
    }
    if (auto number = TextParse::parseInt(it->second)) {
        // The cast accepts any int, even one that no enumerator has. The membership test has to
        // follow before the value is returned, or a later switch or map lookup could receive a
        // value that it has no case for.
        E value = static_cast<E>(*number);
        if (EnumText::isMember(value)) {
            return value;
        }
    }
    // Reached for text that is neither a known name nor a member's number. Loading goes on with
    // the fallback, so one unknown value, such as an enumerator that has since been removed, does
    // not cost the player the rest of the profile.
    return fallback;
}
