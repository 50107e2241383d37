/*
 * Keeps the revive offer's static counters and a small state machine for the trip to the coin
 * shop. Each key revive doubles the price from 2, and ResetSaveMeForNewRun puts it back together
 * with the video count. LeaveForShop starts a trip, and FollowShopTrip, polled each frame, ends it
 * by reopening the offer or by skipping the revive.
 */
#include "game/screens/SaveMeManagerNew.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/run/ReviveNew.h"
#include "game/screens/SaveMePopupNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <climits>

void SaveMeManagerNew::ResetSaveMeForNewRun() {
    numberOfUsedKeys_ = 2;
    videoRelifeCount_ = 0;
}

void SaveMeManagerNew::IncrementNumberOfUsedKeys() {
    if (numberOfUsedKeys_ <= 0) {
        numberOfUsedKeys_ = 2;
    } else {
        // Doubling stops at INT_MAX instead of overflowing: 536870912 becomes 1073741824, which is
        // above INT_MAX / 2, so the next step gives INT_MAX.
        numberOfUsedKeys_ = numberOfUsedKeys_ > INT_MAX / 2 ? INT_MAX : numberOfUsedKeys_ * 2;
    }
}

void SaveMeManagerNew::AddVideoRelifeCount() {
    if (videoRelifeCount_ < INT_MAX) {
        ++videoRelifeCount_;
    }
}

void SaveMeManagerNew::CountRevive() {
    if (revivesThisProcess_ < INT_MAX) {
        ++revivesThisProcess_;
    }
}

void SaveMeManagerNew::SkipReviveIfPurchaseFailed() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        engine::Log::warning("SaveMeManagerNew: UIScreenControllerNew instance null");
        return;
    }
    if (controller->GetTopScreenName() == UIScreenControllerNew::kIngameUI) {
        IS_PURCHASE_RUNNING_INGAME = false;
        if (!ReviveNew::Instance()) {
            engine::Log::warning("SaveMeManagerNew: reviveInstance is null");
        }
        ReviveNew::SendSkipRevive();
    }
    engine::Time::setTimeScale(1);
}

void SaveMeManagerNew::LeaveForShop() {
    trip_ = Trip::Leaving;
}

void SaveMeManagerNew::EndTrip() {
    trip_ = Trip::None;
}

void SaveMeManagerNew::FollowShopTrip() {
    if (trip_ == Trip::None) {
        return;
    }
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        EndTrip();
        return;
    }
    const std::string top = controller->GetTopScreenName();
    const UIBaseScreenNew* ingame = controller->GetScreenFromCache(UIScreenControllerNew::kIngameUI);
    const bool ingameShown = top == UIScreenControllerNew::kIngameUI && ingame && ingame->isActive;
    if (trip_ == Trip::Leaving) {
        // The in-run display can still be on top just after leaving, so the trip counts as Away
        // only once it has gone. Otherwise that first frame would pass for a return.
        if (!ingameShown) {
            trip_ = Trip::Away;
        } else if (!controller->GetScreenFromCache(kCoinShop)) {
            // The shop could not be shown: the player never left the run.
            EndTrip();
            SaveMePopupNew::ReopenOffer();
        }
        return;
    }
    if (ingameShown) {
        // Popups still queued go first; the trip stays open and is tested again next frame.
        if (controller->IsPopupQueueEmpty()) {
            EndTrip();
            SaveMePopupNew::ReopenOffer();
        }
        return;
    }
    if (!top.empty() && top != kCoinShop) {
        // Gone elsewhere: the run ends, so that the game over records and pays it.
        EndTrip();
        IS_PURCHASE_RUNNING_INGAME = false;
        ReviveNew::SendSkipRevive();
        ResetSaveMeForNewRun();
    }
}

void SaveMeManagerNew::ResetForTests() {
    ResetSaveMeForNewRun();
    IS_PURCHASE_RUNNING_INGAME = false;
    revivesThisProcess_ = 0;
    trip_ = Trip::None;
}
