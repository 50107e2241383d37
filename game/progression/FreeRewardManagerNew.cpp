/*
 * Turns rewards from several sources into popup data and keeps them in a queue whose front is the
 * reward on show. Each setter fills a record and hands it to Open, which adds it and raises the
 * popup if it is not already up or queued. When the popup closes, RewardPopupClosed drops the
 * front and queues the popup again for the next one.
 */
#include "game/progression/FreeRewardManagerNew.h"

#include "game/core/TextFormatNew.h"
#include "game/run/GameStatsNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <string>

namespace {

std::unique_ptr<FreeRewardManagerNew>& slot() {
    static std::unique_ptr<FreeRewardManagerNew> instance;
    return instance;
}

// Sets type, count and text together, so the number shown is the number stored.
void describe(FreeRewardPopupDataNew& data, RewardTypeNew type, int num, const char* pattern) {
    data.rewardType = type;
    data.num = num;
    data.popupDescription = TextFormatNew::Arg0(pattern, std::to_string(num));
}

} // namespace

FreeRewardManagerNew& FreeRewardManagerNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<FreeRewardManagerNew>();
    }
    return *slot();
}

// Waiting rewards and changed tuning amounts go with the instance, and references obtained earlier
// become invalid; the next Instance call starts afresh.
void FreeRewardManagerNew::ResetInstance() {
    slot().reset();
}

const FreeRewardPopupDataNew* FreeRewardManagerNew::GetRewardPopupData() const {
    // Points into the queue: adding a reward behind it leaves the pointer valid, but removing the
    // front ends its life.
    return _queue.empty() ? nullptr : &_queue.front();
}

// With A on show, opening B gives the queue A, B and leaves the popup alone; closing it drops A
// and shows B. If the popup went away without reporting its close, A is still at the front and is
// dropped here before B is added. Without a screen controller the record is stored but no popup is
// raised.
void FreeRewardManagerNew::Open(FreeRewardPopupDataNew data) {
    auto* ui = UIScreenControllerNew::Instance();
    // The shown reward stays until its popup is gone; once it is, its record is spent.
    if (!_queue.empty() && !(ui && ui->IsPopupAlreadyQueued(kPopup))) {
        _queue.pop_front();
    }
    _queue.push_back(std::move(data));
    if (ui && !ui->IsPopupAlreadyQueued(kPopup)) {
        ui->PushPopup(kPopup);
    }
}

void FreeRewardManagerNew::RewardPopupClosed() {
    if (!_queue.empty()) {
        _queue.pop_front();
    }
    // The finished reward is removed even when there is no controller to show the next one.
    auto* ui = UIScreenControllerNew::Instance();
    if (!_queue.empty() && ui) {
        ui->QueuePopup(kPopup);
    }
}

// payReward stays false for wheel prizes, so the popup data does not ask for a payment; the
// callback is still carried along.
void FreeRewardManagerNew::SetFreeRewardType(const WheelRewardNew& reward, std::function<void()> callback) {
    FreeRewardPopupDataNew data;
    data.getCallback = std::move(callback);
    using W = WheelRewardNew::Type;
    switch (reward.type) {
    case W::CoinNew:
        describe(data, RewardTypeNew::coins, reward.count, "{0} Coins Reward");
        break;
    case W::Key:
        describe(data, RewardTypeNew::keys, reward.count, "{0} Gems Reward");
        break;
    case W::Scorebooster:
        describe(data, RewardTypeNew::scorebooster, reward.count, "{0} Scoreboosters Reward");
        break;
    case W::Headstart:
        describe(data, RewardTypeNew::headstart2000, reward.count, "{0} Headstarts Reward");
        break;
    // Other prize types keep the default record, with type notset and count 0, and the popup is
    // opened all the same.
    default:
        break;
    }
    Open(std::move(data));
}

void FreeRewardManagerNew::SetFreeRewardType(const DailyLandingAwardNew& award, float x, float y, float z,
                                             std::function<void()> callback) {
    FreeRewardPopupDataNew data;
    data.getCallback = std::move(callback);
    data.payReward = true;
    // The position travels with the record to the popup; the other setters leave it at zero.
    data.targetPosition = {x, y, z};
    using A = DailyLandingAwardNew::AwardType;
    if (award.type == A::Keys) {
        describe(data, RewardTypeNew::dailykeys, award.Amount, " {0} Gems Reward");
    } else if (award.type == A::Coins) {
        // A Chest day matches neither branch, so its record keeps type notset and no text.
        describe(data, RewardTypeNew::dailycoins, award.Amount, " {0} Coins Reward");
    }
    Open(std::move(data));
}

void FreeRewardManagerNew::SetFreeRewardType(RewardTypeNew type, int amount, std::function<void()> callback) {
    FreeRewardPopupDataNew data;
    data.getCallback = std::move(callback);
    data.payReward = true;
    // Set before the switch so that a type without a case still reaches the popup, with count 0
    // and no text.
    data.rewardType = type;
    using R = RewardTypeNew;
    switch (type) {
    case R::coins:
        describe(data, type, amount, "{0} Coins Reward");
        break;
    case R::keys:
        describe(data, type, amount, "{0} Gems Reward");
        break;
    case R::doublecoins:
        // An amount of 0 means the coins of the current run: with 350 collected the record holds
        // 350 and reads "350 Coins Reward", while an amount of 80 is used as given.
        describe(data, type, amount != 0 ? amount : GameStatsNew::Instance().coins(), "{0} Coins Reward");
        break;
    case R::headstart2000:
        describe(data, type, amount, "{0} headstart2000s Reward");
        break;
    case R::scorebooster:
        describe(data, type, amount, "{0} scoreboosters Reward");
        break;
    case R::helmet:
        describe(data, type, amount, "{0} helmets Reward");
        break;
    default:
        break;
    }
    Open(std::move(data));
}

void FreeRewardManagerNew::SetFreeViewReward(RewardTypeNew type, std::function<void()> callback, int) {
    FreeRewardPopupDataNew data;
    data.getCallback = std::move(callback);
    data.payReward = true;
    // Types other than the two video rewards keep their type but get no count or text.
    data.rewardType = type;
    if (type == RewardTypeNew::viewkeys) {
        describe(data, type, freeViewGemReward, "{0} Gems Reward");
    } else if (type == RewardTypeNew::viewcoins) {
        describe(data, type, freeViewCoinReward, "{0} Coins Reward");
    }
    Open(std::move(data));
}
