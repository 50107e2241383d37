/*
 * Keeps a circular list of rewards and pays single entries into the player profile.
 * GetUpdateRewardInfo reads the profile's stored index, copies out that entry and its successor,
 * and returns the successor's index; it does not store it, so moving the profile on is left to the
 * caller. GetReward is static and uses no list: it multiplies the entry's number and sends the
 * amount to coins, keys or a consumable.
 */
#include "game/screens/UpdateRewardManagerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/TasksManagerNew.h"

#include <algorithm>
#include <climits>
#include <optional>

ENGINE_REGISTER_COMPONENT(UpdateRewardManagerNew);

namespace {
std::optional<PropTypeNew> ConsumableOf(UpdateRewardTypeNew type) {
    switch (type) {
    case UpdateRewardTypeNew::HeadSprint:
        return PropTypeNew::headstart2000;
    case UpdateRewardTypeNew::ScoreBooster:
        return PropTypeNew::scorebooster;
    case UpdateRewardTypeNew::HelmetNew:
        return PropTypeNew::helmet;
    case UpdateRewardTypeNew::ChestNew:
        return PropTypeNew::chest;
    default:
        return std::nullopt;
    }
}

// Adds in 64 bits before clamping, so a balance of 2147483647 plus 5 stays at 2147483647 instead
// of overflowing.
int saturatedSum(int a, long long b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}
} // namespace

UpdateRewardManagerNew* UpdateRewardManagerNew::Instance() {
    return engine::Engine::hasCurrent()
               ? engine::Engine::current().findObjectOfType<UpdateRewardManagerNew>(true)
               : nullptr;
}

void UpdateRewardManagerNew::fields(engine::FieldVisitor& v) {
    v("updateRewards", updateRewards);
}

int UpdateRewardManagerNew::GetUpdateRewardInfo(UpdateRewardNew& first, UpdateRewardNew& second) const {
    // Signed, so that a negative index leaves a negative remainder which adding n can lift: with 5
    // entries, -1 becomes 4.
    const long long n = static_cast<long long>(updateRewards.size());
    if (n == 0) {
        return -1;
    }
    // A stored index may be anything: take it into the list, negative ones too.
    const long long i = ((PlayerInfoNew::Instance().updateRewardIndex() % n) + n) % n;
    first = updateRewards[static_cast<std::size_t>(i)];
    // The last entry is paired with the first, and a list of one gives the same reward twice.
    second = updateRewards[static_cast<std::size_t>((i + 1) % n)];
    return static_cast<int>((i + 1) % n);
}

void UpdateRewardManagerNew::GetReward(const UpdateRewardNew* reward, int multiple) {
    // Relies on the enum's order: whatever is declared after ChestNew, Notset included, pays
    // nothing.
    if (!reward || reward->rewardType > UpdateRewardTypeNew::ChestNew) {
        return;
    }
    const long long amount = static_cast<long long>(multiple) * reward->number;
    const int clamped = static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    switch (reward->rewardType) {
    case UpdateRewardTypeNew::Coins:
        profile.amountOfCoins(saturatedSum(profile.amountOfCoins(), amount));
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::EarnCoin, clamped, -1);
        break;
    case UpdateRewardTypeNew::Keys:
        profile.amountOfKeys(saturatedSum(profile.amountOfKeys(), amount));
        break;
    default:
        // The four item kinds are held as consumables.
        if (const auto kind = ConsumableOf(reward->rewardType)) {
            profile.IncreaseUpgradeAmount(*kind, clamped);
        }
        break;
    }
}
