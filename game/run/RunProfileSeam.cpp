#include "game/run/RunProfileSeam.h"

#include <memory>

namespace {
std::unique_ptr<RunProfileSeam>& slot() {
    static std::unique_ptr<RunProfileSeam> instance;
    return instance;
}
} // namespace

RunProfileSeam& RunProfileSeam::Instance() {
    auto& instance = slot();
    if (!instance) {
        instance = std::make_unique<RunProfileSeam>();
    }
    return *instance;
}

void RunProfileSeam::ResetInstance() {
    slot().reset();
}

float RunProfileSeam::GetPowerupDuration(PropTypeNew kind) const {
    auto it = powerupDurations.find(kind);
    return it == powerupDurations.end() ? 0.0f : it->second;
}

int RunProfileSeam::GetUpgradeAmount(PropTypeNew kind) const {
    auto it = upgradeAmounts.find(kind);
    return it == upgradeAmounts.end() ? 0 : it->second;
}

bool RunProfileSeam::IsTaskTargetActive(TaskTargetNew target) const {
    return isTaskTargetActive ? isTaskTargetActive(target) : true;
}

void RunProfileSeam::SaveIfDirty() {
    ++saves;
    if (saveIfDirty) {
        saveIfDirty();
    }
}

void RunProfileSeam::TriggerOnScoreMultiplierChanged() {
    if (onScoreMultiplierChanged) {
        onScoreMultiplierChanged();
    }
}
