#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/fx/FlyNew.h"
#include "game/progression/TaskInfoNew.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class UILabel;
} // namespace engine
class TaskListItem;

// The fields of the mission list.
class TaskListBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    int oriLevel = 0;
    int oriExp = 0;
    int rewardCoinNum = 0;
    int rewardExpNum = 0;
    std::vector<TaskInfoNew> _currentTasks;
    engine::Ref<engine::UILabel> waitNextTaskTime;
    engine::Ref<engine::UILabel> waitNextTaskDescription;
    bool bInHome = false;
    std::vector<engine::Ref<TaskListItem>> lstTaskItem;
    std::shared_ptr<const engine::Template> taskItemPrefab;
    engine::Ref<engine::GameObject> itemBeginPos;
    engine::RoutineId refreshCoolTime = 0;
    float taskItemSpace = 12;
    float taskItemHeight = 0;
    engine::Ref<engine::ParticleSystem> coinPart;
    engine::Ref<engine::ParticleSystem> expPart;
    // The reward's particles flying to the counters after a claim.
    engine::Ref<FlyNew> fly;
    // Real seconds after which a video that never answered counts as failed.
    float videoTimeout = 15;
};

// The three current missions, with the claim and skip-by-video buttons (offered only over
// the main menu) and, between two sets, the wait panel counting down to the next one.
// Used by the mission popup and embedded in the pause screen.
class TaskListNew : public TaskListBase {
    ENGINE_COMPONENT(TaskListNew)

    static constexpr const char* kTaskItemTemplate = "prefabs/dynamicload/TaskItem";

    void awake() override;

    void Show();
    // false: every reward taken and the next set still cooling down.
    void RefreshContents(bool bCanShowTask);
    void OnClickGetReward(TaskListItem& row);
    void OnClickAd(TaskListItem& row);
    void SetRewardButtomEnable(bool enable);
    void CreateTaskItem(int All);
    void RefreshHeadUI() {}
    void OnClickSkipWaitTime() {}

private:
    void showRows(bool visible);
    void setWaitPanel(bool visible);
    void videoFailed(std::uint64_t request);
    engine::Routine waitRoutine();
    engine::Routine flight();
    engine::Routine videoClock(std::uint64_t request);

    std::uint64_t videoRequest_ = 0;
    bool videoPending_ = false;
};
