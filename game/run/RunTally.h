#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

class GameNew;

// Stumbles and ended runs over the whole process, a player's as much as the bot's,
// for the runner's --report line. It follows whichever run controller the scenes hold.
class RunTally {
public:
    static RunTally& Instance();
    static void ResetInstance();

    // Subscribes to a new run controller (each one calls this as it wakes).
    void Follow(GameNew* game);
    int Stumbles() const { return stumbles_; }
    int Deaths() const { return deaths_; }
    // Runs started, and missions completed while this tally was following.
    int Runs() const { return runs_; }
    int MissionsCompleted() const { return missionsCompleted_; }
    // The profile's coins now less those it held when the first run controller woke
    // (0 while no profile is loaded).
    long long CoinsBanked() const;

private:
    void Leave();

    engine::Ref<GameNew> game_;
    std::uint64_t stumbleHandle_ = 0;
    std::uint64_t endHandle_ = 0;
    std::uint64_t startHandle_ = 0;
    // The missions of a fresh profile come with a new mission manager.
    engine::Subscription missions_;
    const void* missionsFollowed_ = nullptr;
    int runs_ = 0;
    long long startCoins_ = -1;
    int missionsCompleted_ = 0;
    int stumbles_ = 0;
    int deaths_ = 0;
};
