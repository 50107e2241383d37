/*
 * Scans the current set for a mission that is complete but whose reward is not marked paid,
 * stopping at the first.
 */
#include "game/progression/TaskRedPoint.h"

#include "game/core/PlayerInfoNew.h"
#include "game/progression/TasksManagerNew.h"

bool TaskRedPoint::CheckHasRedPoint() {
    auto& profile = PlayerInfoNew::Instance();
    for (int i = 0; i < TasksManagerNew::kTasksPerSet; ++i) {
        if (TasksManagerNew::Instance().GetTaskInfo(i).complete && !profile.GetIndexTaskRewardPayedOut(i)) {
            return true;
        }
    }
    return false;
}
