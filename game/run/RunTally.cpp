/*
 * Keeps process-wide counts by listening to the current GameNew and moving its subscriptions when
 * another one calls Follow, so the totals outlive any single controller.
 */
#include "game/run/RunTally.h"

#include "game/core/PlayerInfoNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameNew.h"

#include <memory>

namespace {

std::unique_ptr<RunTally>& slot() {
    static std::unique_ptr<RunTally> tally;
    return tally;
}

} // namespace

RunTally& RunTally::Instance() {
    if (!slot()) {
        slot() = std::make_unique<RunTally>();
    }
    return *slot();
}

void RunTally::ResetInstance() {
    // The handlers capture this tally, so they must be unsubscribed before it is destroyed.
    if (slot()) {
        slot()->Leave();
    }
    slot().reset();
}

void RunTally::Follow(GameNew* game) {
    // Following the same controller twice would count each of its events twice.
    if (!game || game_.get() == game) {
        return;
    }
    Leave();
    game_ = game;
    stumbleHandle_ = game->OnCharacterStumble.subscribe([this](const std::string&) { ++stumbles_; });
    endHandle_ = game->OnGameEnded.subscribe([this] { ++deaths_; });
    startHandle_ = game->OnGameStarted.subscribe([this] { ++runs_; });
    // -1 means no starting balance yet; a later Follow tries again if no profile was published.
    // Once taken, it stays fixed across controllers.
    if (startCoins_ < 0) {
        if (const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
            startCoins_ = profile->amountOfCoins();
        }
    }
    TasksManagerNew& tasks = TasksManagerNew::Instance();
    if (missionsFollowed_ != &tasks) {
        missionsFollowed_ = &tasks;
        missions_ = engine::Subscription(
            tasks.onTaskComplete,
            tasks.onTaskComplete.subscribe([this](const std::string&) { ++missionsCompleted_; }));
    }
}

void RunTally::Leave() {
    if (GameNew* game = game_.get()) {
        game->OnCharacterStumble.unsubscribe(stumbleHandle_);
        game->OnGameEnded.unsubscribe(endHandle_);
        game->OnGameStarted.unsubscribe(startHandle_);
    }
    game_.reset();
}

long long RunTally::CoinsBanked() const {
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    if (!profile || startCoins_ < 0) {
        return 0;
    }
    // Goes negative when more coins were spent than earned.
    return static_cast<long long>(profile->amountOfCoins()) - startCoins_;
}
