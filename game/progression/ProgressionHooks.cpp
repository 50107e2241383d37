// What the progression gives the core: its tables for the start-up, its data model,
// the missions' counting and the tables the profile reads.
#include "game/core/CoreHooks.h"
#include "game/core/SatIntNew.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/DailyLandingAwardsNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/InAppManagerNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/NotificationsObserverNew.h"
#include "game/progression/PrizeModel.h"
#include "game/progression/RedPointModel.h"
#include "game/progression/TasksDataNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/progression/UpgradesNew.h"

namespace {

using Table = CoreHooks::Table;

// Each entry pairs a table's id and name with a loader that returns a bool. The missions, prizes
// and in-app loaders are wrapped to return true, so a failure inside them does not show in that
// result; PrizeModel, for one, only logs it.
void addTables() {
    CoreHooks::AddTable({Table::missions, "missions", [] {
                             TasksDataNew::LoadFiles();
                             return true;
                         }});
    CoreHooks::AddTable({Table::upgrades, "upgrades", [] { return UpgradesNew::LoadFile(); }});
    CoreHooks::AddTable({Table::prizes, "prizes", [] {
                             PrizeModel::LoadFile();
                             return true;
                         }});
    CoreHooks::AddTable(
        {Table::dailyLanding, "daily sign-in awards", [] { return DailyLandingAwardsNew::LoadFile(); }});
    // This loader returns an optional, of which only the presence of a value is passed on.
    CoreHooks::AddTable(
        {Table::achievements, "achievements", [] { return AchievementsNew::LoadFile().has_value(); }});
    CoreHooks::AddTable(
        {Table::levelExperience, "level experience", [] { return LevelExpManagerNew::LoadFile(); }});
    CoreHooks::AddTable({Table::inAppProducts, "in-app products", [] {
                             InAppManagerNew::Init();
                             return true;
                         }});
}

// Three outcomes are kept apart: 0 for a kind with no upgrade row, no value for a row without a
// duration list, and otherwise the tier's own entry.
std::optional<float> powerupDuration(PropTypeNew kind, int tier) {
    const UpgradeNew* row = UpgradesNew::Find(kind);
    if (!row) {
        return 0.0f;
    }
    if (!row->durations) {
        return std::nullopt;
    }
    // With durations 10, 15 and 20, tier 2 gives 20, while tiers 3 and -1 give 0. The sign is
    // tested before the cast because a negative tier would turn into a huge index.
    const auto& list = *row->durations;
    // A tier beyond the list (a table shorter than the shop) reads as no duration.
    return tier >= 0 && static_cast<std::size_t>(tier) < list.size() ? list[static_cast<std::size_t>(tier)]
                                                                     : 0.0f;
}

void payDailyAward(int day, int multiple, float x, float y, float z, std::function<void()> callback) {
    // The award is a copy, so multiplying it leaves the table as it was. at() throws
    // std::out_of_range for a day outside the table, and a negative day, cast to a huge index,
    // throws as well.
    DailyLandingAwardNew award = DailyLandingAwardsNew::awards.at(static_cast<std::size_t>(day));
    // The product is formed in 64 bits because it may not fit an int: 2,000,000,000 times 2 is
    // 4,000,000,000. It is narrowed only afterwards.
    award.Amount = SatIntNew::narrow(static_cast<std::int64_t>(award.Amount) * multiple);
    FreeRewardManagerNew::Instance().SetFreeRewardType(award, x, y, z, std::move(callback));
}

CoreHooks::Progression progression() {
    CoreHooks::Progression p;
    p.count = [](TaskTargetNew target, int amount) {
        TasksManagerNew::Instance().PlayerDidThis(target, amount, -1);
    };
    p.forget = [](TaskTargetNew target) { TasksManagerNew::Instance().RemoveProgressForThis(target); };
    p.achievementCount = [] { return AchievementsNew::NUMBER_OF_ACHIEVEMENTS; };
    p.achievementsComplete = [] {
        const auto& tasks = TasksManagerNew::Instance();
        std::vector<bool> complete;
        // Achievements follow the missions in the task numbering, so achievement i is task i +
        // kTasksPerSet. The result holds one flag per achievement, in order.
        for (int i = 0; i < AchievementsNew::NUMBER_OF_ACHIEVEMENTS; ++i) {
            complete.push_back(tasks.GetTaskInfo(i + TasksManagerNew::kTasksPerSet).complete);
        }
        return complete;
    };
    p.expToNextLevel = [](int level) { return LevelExpManagerNew::Instance().GetToNextLevelExp(level); };
    // An unknown kind costs -1, a price that PurchaseHandlerNew::Charge refuses. The two speeds
    // below fall back to 0 instead.
    p.upgradePrice = [](PropTypeNew kind, int tier) {
        const UpgradeNew* row = UpgradesNew::Find(kind);
        return row ? row->getPrice(tier) : -1;
    };
    p.powerupDuration = powerupDuration;
    p.powerupSpeed = [](PropTypeNew kind) {
        const UpgradeNew* row = UpgradesNew::Find(kind);
        return row ? row->speed : 0.0f;
    };
    p.powerupLandSpeed = [](PropTypeNew kind) {
        const UpgradeNew* row = UpgradesNew::Find(kind);
        return row ? row->landSpeed : 0.0f;
    };
    p.dailyAwardCount = [] {
        // The size is capped before the cast so that the count stays within an int.
        return static_cast<int>(
            std::min<std::size_t>(DailyLandingAwardsNew::awards.size(), std::numeric_limits<int>::max()));
    };
    p.payDailyAward = payDailyAward;
    p.achievementRewardChanged = [] {
        NotificationsObserverNew::Instance().NotifyNotificationDataChange(
            NotificationTypeNew::AchiementFinished);
    };
    p.dailyRewardReady = [] {
        RedPointModel::Instance().ChangeRedPointState(RedPointType::DailyReward, true);
    };
    return p;
}

void fill() {
    addTables();
    CoreHooks::SetProgression(progression());
    // What is registered is a factory: each call makes a new model, owned by whoever receives the
    // pointer.
    CoreHooks::AddModel(DataModel::ModelType::ChallengeActivityModel,
                        [] { return std::make_unique<DataModel::ChallengeActivityModel>(); });
    CoreHooks::AddTestReset(TasksManagerNew::ResetInstance);
}

// Constructing this object during static initialization is what hands `fill` to the core; nothing
// else here refers to it. Since everything in this file is local to it, a linker taking it from a
// static library would drop it unless told to keep it.
const CoreHooks::Filler filler(fill);

} // namespace
