/*
 * Runs the challenge ladder from its level file to its payout. InitModel() reads the levels and
 * builds the two timers from the durations in the same file. BeginChallenge() sets level 1,
 * ReportPlayerGrades() climbs or ends the ladder, EndChallenge() starts the cool-down and keeps
 * the result, and SettlePreviousChallenge() pays it out. curLevel carries the state: 0 means no
 * challenge is running, and levels count from 1. The red point is switched along with these steps.
 */
#include "game/progression/ChallengeActivityModel.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/EnumNames.h"
#include "game/core/ModelCtr.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/core/TextFormatNew.h"
#include "game/core/TextParse.h"
#include "game/progression/RedPointModel.h"
#include "game/progression/TableJsonNew.h"

#include <exception>
#include <nlohmann/json.hpp>

// These strings are the values LevelTargetName may take in the level file, so changing one means
// changing the data too. The specialization has to stand before Init(), which uses it to parse.
template <> struct EnumNames<DataModel::LevelTarget> {
    using T = DataModel::LevelTarget;
    static constexpr EnumMember<T> members[] = {
        {"None", T::None}, {"Distance", T::Distance}, {"Score", T::Score},
        {"Coin", T::Coin}, {"Time", T::Time},
    };
};

namespace DataModel {

namespace {

using Json = nlohmann::ordered_json;

// A missing key counts as 0, but a key that is present must hold a number that toInt() accepts.
// Otherwise this throws, and readList() gives up the whole file: leaving out "RewardKeyNum" means
// no keys, while writing it as "5" in quotes empties the ladder.
int intField(const Json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end()) {
        return 0;
    }
    auto n = it->is_number() ? TableJsonNew::toInt(*it) : std::nullopt;
    if (!n) {
        throw std::runtime_error(std::string("\"") + name + "\" is not a number");
    }
    return *n;
}

// All or nothing: the first error drops the levels read so far and returns an empty list, so a
// half-read ladder is never played. MaxLevel() is then 0.
ChallengeLevelList readList(const std::string& path) {
    ChallengeLevelList list;
    try {
        auto text = engine::Resources::loadText(path);
        if (!text) {
            throw std::runtime_error("missing");
        }
        Json doc = Json::parse(*text);
        for (const auto& row : doc.at("LstLevel")) {
            ChallengeLevelObj level;
            level.LvID = intField(row, "LvID");
            level.LvMaxHuman = intField(row, "LvMaxHuman");
            level.LevelTargetName = row.value("LevelTargetName", std::string());
            level.LevelTargetValue = intField(row, "LevelTargetValue");
            list.LstLevel.push_back(level);
        }
        list.RewardCoinNum = intField(doc, "RewardCoinNum");
        list.RewardKeyNum = intField(doc, "RewardKeyNum");
        list.CoolDownSecond = intField(doc, "CoolDownSecond");
        list.ActivityDuration = intField(doc, "ActivityDuration");
    } catch (const std::exception& e) {
        engine::Log::warning("challenge levels cannot be read from " + path + ": " + e.what());
        return {};
    }
    return list;
}

} // namespace

void ChallengeLevelObj::Init() {
    if (auto target = EnumText::parse<::DataModel::LevelTarget>(LevelTargetName)) {
        LevelTarget = *target;
    } else {
        // A freshly read level keeps LevelTarget::None here. It can still be passed, because
        // CheckPassByTarget() compares only the value.
        engine::Log::error("关卡目标名字错误 unknown target " + LevelTargetName);
    }
}

ChallengeActivityModel* ChallengeActivityModel::Current() {
    return ModelCtr::Instance().GetModel<ChallengeActivityModel>(ModelType::ChallengeActivityModel);
}

void ChallengeActivityModel::InitModel(ModelType type) {
    DataModelBase::InitModel(type);
    chalList = readList(GetTextAssetPath());
    // Only a warning; the value is used as it is. 90000 seconds, for example, is a day and an
    // hour, and the clock would show just the hour.
    if (chalList.CoolDownSecond >= kMaxShownCoolDownSecond) {
        engine::Log::warning("challenge CoolDownSecond " + std::to_string(chalList.CoolDownSecond) +
                             " is a day or more: the menu's cool-down clock shows no days");
    }
    for (auto& level : chalList.LstLevel) {
        level.Init();
    }
    // The timers come after readList() because they take their lengths from it. Until then both
    // are empty, which is why the other methods test them before use.
    coolDown.emplace(ChallengeCoolDown, chalList.CoolDownSecond);
    activityTime.emplace(ActivityDurantion, chalList.ActivityDuration);
}

void ChallengeActivityModel::FromFile(const std::string& data) {
    // Unreadable text means no challenge is running. The level is not checked against the list:
    // one beyond the last level has no level object, so the next report ends the ladder as failed.
    // The field is set directly, as there is no need to save what was just loaded.
    curLevel = TextParse::parseInt(data).value_or(0);
}

// Changes of level during play go through here so that each is saved at once.
void ChallengeActivityModel::CurLevel(int value) {
    curLevel = value;
    SaveData();
}

// Levels are found by position, not by LvID: 3 gives LstLevel[2]. The pointer leads into chalList,
// so do not keep it across another InitModel().
const ChallengeLevelObj* ChallengeActivityModel::GetLevelObj(int lv) const {
    if (lv < 1 || lv > MaxLevel()) {
        return nullptr;
    }
    return &chalList.LstLevel[static_cast<std::size_t>(lv - 1)];
}

LevelTarget ChallengeActivityModel::CurLevelTarget() const {
    const auto* level = CurLevelObj();
    return level ? level->LevelTarget : LevelTarget::None;
}

int ChallengeActivityModel::AcitivityBeginHuman() const {
    const auto* first = GetLevelObj(1);
    return first ? first->LvMaxHuman : 0;
}

// An unknown level gives an empty text. A Coin level of 50 gives "50Coins", and one without a
// target gives the bare "50".
std::string ChallengeActivityModel::GetTargetString(int lv) const {
    const auto* level = GetLevelObj(lv);
    if (!level) {
        return {};
    }
    const std::string value = std::to_string(level->LevelTargetValue);
    switch (level->LevelTarget) {
    case LevelTarget::Distance:
    case LevelTarget::Score:
        return TextFormatNew::Meters(level->LevelTargetValue);
    case LevelTarget::Coin:
        return value + "Coins";
    case LevelTarget::Time:
        return value + "Sceonds";
    case LevelTarget::None:
        break;
    }
    return value;
}

// Refuses to restart a running ladder but does not look at the cool-down, so callers must ask
// IsInCoolDown() first. The level is set before the event is raised, so listeners already see
// level 1.
void ChallengeActivityModel::BeginChallenge() {
    if (curLevel != 0) {
        engine::Log::error("Challenge not over");
        return;
    }
    CurLevel(1);
    if (activityTime) {
        activityTime->SetCoolDownTime();
    }
    OnChallengeBegin.raise();
    RedPointModel::Instance().ChangeRedPointState(RedPointType::ChallengeActivity, false);
}

void ChallengeActivityModel::ReportPlayerGrades(int targetValue) {
    // Runs played outside a challenge also end here and change nothing.
    if (curLevel <= 0) {
        return;
    }
    const auto* level = CurLevelObj();
    // A ladder without this level cannot be passed: end it failed rather than climb
    // into levels that do not exist.
    if (!level || !level->CheckPassByTarget(targetValue)) {
        EndChallenge(false);
    } else if (curLevel == MaxLevel()) {
        // Passing is inclusive: with a target of 500, 499 fails and 500 passes. On a ladder of
        // three levels, a pass at level 2 moves to 3, and a pass at 3 wins.
        EndChallenge(true);
    } else {
        CurLevel(curLevel + 1);
    }
}

// The cool-down starts after a win as well as after a loss. Nothing is paid yet; the red point
// goes on because a result is waiting.
void ChallengeActivityModel::EndChallenge(bool isSuccess) {
    if (coolDown) {
        coolDown->SetCoolDownTime();
    }
    hasLastResult_ = true;
    isLastSuccess_ = isSuccess;
    CurLevel(0);
    RedPointModel::Instance().ChangeRedPointState(RedPointType::ChallengeActivity, true);
}

// Climbs without a result and without comparing against MaxLevel().
void ChallengeActivityModel::EnterNextLevel() {
    CurLevel(SatIntNew::add(curLevel, 1));
}

// Pays the rewards only for a won ladder, and only once, since the pending flag is cleared. That
// happens before the event is raised, so a listener that calls back in finds nothing left to
// settle.
void ChallengeActivityModel::SettlePreviousChallenge() {
    if (!hasLastResult_) {
        return;
    }
    if (isLastSuccess_) {
        auto& profile = PlayerInfoNew::Instance();
        profile.AddCoins(chalList.RewardCoinNum);
        profile.AddKeys(chalList.RewardKeyNum);
    }
    hasLastResult_ = false;
    RedPointModel::Instance().ChangeRedPointState(RedPointType::ChallengeActivity, false);
    OnSettleChallenge.raise();
}

// Before InitModel() there is no timer, and that counts as not cooling down.
bool ChallengeActivityModel::IsInCoolDown() const {
    return coolDown && !coolDown->IsCoolingDownOver();
}

std::string ChallengeActivityModel::GetCoolDownTime() const {
    return coolDown ? coolDown->GetCoolingDownTime3() : TextFormatNew::Clock3(0, 0, 0);
}

void ChallengeActivityModel::ForceOverCoolDown() {
    if (coolDown) {
        coolDown->ForceCoolingDownOver();
    }
    RedPointModel::Instance().ChangeRedPointState(RedPointType::ChallengeActivity, true);
}

} // namespace DataModel
