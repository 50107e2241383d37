#pragma once

// The revive offer's counters for the current run: the key price of the next revive,
// the video revives used, and whether a revive purchase holds the run's speed clock.
// It also follows the player's trip from the offer to the coin shop, so that the offer
// comes back when the in-run display does, or the run ends when the player goes elsewhere.
class SaveMeManagerNew {
public:
    static constexpr const char* kSaveMePopup = "SaveMePopup";
    static constexpr const char* kCoinShop = "CoinsUI_shop";

    static int NumberOfUsedKeysInCurrentRun() { return numberOfUsedKeys_; }
    static int NumberOfVideoRelifeCount() { return videoRelifeCount_; }

    // Set while the offer, or a key purchase made from it, is open.
    inline static bool IS_PURCHASE_RUNNING_INGAME = false;

    static void ResetSaveMeForNewRun();
    static int GetNumberOfKeysToSaveMe() { return numberOfUsedKeys_; }
    static void IncrementNumberOfUsedKeys();
    static void AddVideoRelifeCount();
    // The shortage popup's cancel over the offer: the revive is skipped.
    static void SkipReviveIfPurchaseFailed();

    // The player left the offer for the coin shop; the death state keeps waiting.
    static void LeaveForShop();
    static bool IsAwayInShop() { return trip_ != Trip::None; }
    // Called each frame while the death state waits: brings the offer back when the in-run
    // display shows again, or skips the revive when the player leaves the shop elsewhere.
    static void FollowShopTrip();

    // Revives granted from the offer since the process started (the run report's count).
    static int RevivesThisProcess() { return revivesThisProcess_; }
    static void CountRevive();

    // Every counter back to a new process (tests).
    static void ResetForTests();

private:
    enum class Trip { None, Leaving, Away };
    static void EndTrip();

    inline static int numberOfUsedKeys_ = 2;
    inline static int videoRelifeCount_ = 0;
    inline static int revivesThisProcess_ = 0;
    inline static Trip trip_ = Trip::None;
};
