/*
 * Holds one source object per red-dot type and passes queries, listeners and state changes on to
 * it. Asking for a source builds it when absent, so callers need no set-up. HasRedPoint recomputes
 * the state without telling listeners, whereas ChangeRedPointState sets it from outside and raises
 * the source's event.
 */
#include "game/progression/RedPointModel.h"

#include "engine/core/Log.h"
#include "game/progression/ChallengeActivityRedPoint.h"
#include "game/progression/CharacterRedPoint.h"
#include "game/progression/DailyRewardRedPoint.h"
#include "game/progression/PropUpgrageRedPoint.h"
#include "game/progression/TaskRedPoint.h"

#include <string>

namespace {

std::unique_ptr<RedPointModel>& slot() {
    static std::unique_ptr<RedPointModel> instance;
    return instance;
}

std::unique_ptr<RedPointObjBase> makeSource(RedPointType type) {
    switch (type) {
    case RedPointType::Task:
        return std::make_unique<TaskRedPoint>();
    case RedPointType::Character:
        return std::make_unique<CharacterRedPoint>();
    case RedPointType::PropUpgrage:
        return std::make_unique<PropUpgrageRedPoint>();
    case RedPointType::DailyReward:
        return std::make_unique<DailyRewardRedPoint>();
    case RedPointType::ChallengeActivity:
        return std::make_unique<ChallengeActivityRedPoint>();
    }
    // Reached for a value outside the enum, such as one cast from a number; callers must handle
    // the null.
    return nullptr;
}

} // namespace

RedPointModel& RedPointModel::Instance() {
    if (!slot()) {
        slot() = std::make_unique<RedPointModel>();
    }
    return *slot();
}

// Drops the sources together with their listeners, so handles taken before the reset no longer
// belong to a live source.
void RedPointModel::ResetInstance() {
    slot().reset();
}

bool RedPointModel::CreateRedPointObj(RedPointType type) {
    auto source = makeSource(type);
    if (!source) {
        engine::Log::error("未知的红点类型: " + std::to_string(static_cast<int>(type)));
        return false;
    }
    source->RedType = type;
    // Calling this again for a type replaces its source, and the old one's listeners and ban go
    // with it; GetRedPointObj calls it only for an absent type.
    dicType2RedPoint[type] = std::move(source);
    return true;
}

RedPointObjBase* RedPointModel::GetRedPointObj(RedPointType type) {
    auto it = dicType2RedPoint.find(type);
    if (it == dicType2RedPoint.end()) {
        if (!CreateRedPointObj(type)) {
            return nullptr;
        }
        it = dicType2RedPoint.find(type);
    }
    return it->second.get();
}

engine::EventHandle RedPointModel::AddListener(RedPointType type, RedPointObjBase::Listener listener) {
    RedPointObjBase* source = GetRedPointObj(type);
    return source ? source->AddListener(std::move(listener)) : 0;
}

void RedPointModel::RemoveListener(RedPointType type, engine::EventHandle handle) {
    // Looks up without creating, since a source made just now could not hold the handle.
    auto it = dicType2RedPoint.find(type);
    if (it == dicType2RedPoint.end()) {
        engine::Log::error("未找到红点类型: " + std::to_string(static_cast<int>(type)));
        return;
    }
    it->second->RemoveListener(handle);
}

bool RedPointModel::HasRedPoint(RedPointType type) {
    RedPointObjBase* source = GetRedPointObj(type);
    return source && source->Check();
}

void RedPointModel::ChangeRedPointState(RedPointType type, bool hasRedPoint) {
    RedPointObjBase* source = GetRedPointObj(type);
    if (!source) {
        return;
    }
    // A banned source still tells its listeners of every "on", so a lifted ban shows it.
    if (source->bBanRedPoint) {
        if (hasRedPoint) {
            source->hasRedPoint = true;
            source->TriggerEvent();
        }
    } else if (hasRedPoint != source->hasRedPoint) {
        // Only a real change raises the event: from false, a call with true tells the listeners
        // once and a second true tells nobody. A new source starts at false, so a first false is
        // silent too.
        source->hasRedPoint = hasRedPoint;
        source->TriggerEvent();
    }
}
