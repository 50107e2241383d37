/*
 * Builds the mission rows, fills them, and pays rewards claimed directly or earned by a video.
 * Show and the end of each reward flight ask the tasks manager whether missions can be shown, and
 * RefreshContents then draws either the rows or a countdown. A claim updates the profile first,
 * then hides the claim buttons while the flight runs. Videos are told apart by a request number,
 * so that only the first answer to the latest request counts.
 */
#include "game/progression/TaskListNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/platform_sdk/AdType.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TaskListItem.h"
#include "game/progression/TasksManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "game/ui_framework/UIScreenTool.h"

#include <algorithm>
#include <cstdint>

ENGINE_REGISTER_COMPONENT(TaskListNew);

void TaskListBase::fields(engine::FieldVisitor& v) {
    v("waitNextTaskTime", waitNextTaskTime);
    v("waitNextTaskDescription", waitNextTaskDescription);
    v("itemBeginPos", itemBeginPos);
    v("taskItemSpace", taskItemSpace);
    v("coinPart", coinPart);
    v("expPart", expPart);
    v("fly", fly);
    v("videoTimeout", videoTimeout);
}

void TaskListNew::awake() {
    if (waitNextTaskDescription) {
        waitNextTaskDescription->setText(Strings::Get(LanguageKey::TASK_POPUP_NEXT_MISSION_IN));
    }
    CreateTaskItem(TasksManagerNew::kTasksPerSet);
}

// Adds only the rows still lacking, so a repeated call creates no duplicates. A missing template
// or row component is logged and ends the building.
void TaskListNew::CreateTaskItem(int All) {
    if (!taskItemPrefab) {
        taskItemPrefab = engine::Resources::loadTemplate(kTaskItemTemplate);
    }
    if (!taskItemPrefab || !itemBeginPos) {
        engine::Log::error("The mission list has no row template or first row position");
        return;
    }
    // Rows become siblings of the first-row marker, because its local position is used for them
    // below.
    engine::GameObject* parent = itemBeginPos->transform().parent()
                                     ? &itemBeginPos->transform().parent()->gameObject()
                                     : &gameObject();
    while (static_cast<int>(lstTaskItem.size()) < All) {
        engine::GameObject* row = engine::Engine::current().instantiate(*taskItemPrefab, parent);
        TaskListItem* item = row ? row->getComponent<TaskListItem>() : nullptr;
        if (!item) {
            engine::Log::error("The mission row template holds no row");
            return;
        }
        // Measured once from the first row's "bg" sprite. Without that sprite the height stays 0
        // and the spacing alone separates the rows.
        if (taskItemHeight <= 0) {
            engine::GameObject* bg = row->findChild("bg");
            auto* sprite = bg ? bg->getComponent<engine::UISprite>() : nullptr;
            taskItemHeight = sprite ? static_cast<float>(sprite->height()) : 0.0f;
        }
        // Rows run downwards from the marker: with height 100 and space 10, the third row (two
        // already built) lies 220 below it.
        const float step = (taskItemHeight + taskItemSpace) * static_cast<float>(lstTaskItem.size());
        glm::vec3 at = itemBeginPos->transform().localPosition();
        at.y -= step;
        row->transform().setLocalPosition(at);
        row->setActive(true);
        item->SetGetRewardCB([this](TaskListItem& r) { OnClickGetReward(r); },
                             [this](TaskListItem& r) { OnClickAd(r); });
        lstTaskItem.emplace_back(item);
    }
}

void TaskListNew::Show() {
    const UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    // Set before the manager is asked, because RefreshContents hands it to the rows to decide on
    // their buttons. Without a screen controller it is false and no row offers a button.
    bInHome = controller && controller->GetTopScreenName() == UIScreenControllerNew::kFrontUI;
    TasksManagerNew::Instance().CheckGetNextTask([this](bool show) { RefreshContents(show); });
}

void TaskListNew::showRows(bool visible) {
    for (auto& row : lstTaskItem) {
        if (row) {
            row->gameObject().setActive(visible);
        }
    }
}

void TaskListNew::setWaitPanel(bool visible) {
    if (!waitNextTaskTime) {
        return;
    }
    // The time label's parent is switched as the panel; a label without a parent is switched
    // itself.
    engine::Transform* panel = waitNextTaskTime->transform().parent();
    (panel ? panel->gameObject() : waitNextTaskTime->gameObject()).setActive(visible);
}

void TaskListNew::RefreshContents(bool bCanShowTask) {
    // The former countdown is stopped first, so repeated refreshes never leave two of them writing
    // the label. A handle of 0 means none is running.
    if (refreshCoolTime) {
        stopRoutine(refreshCoolTime);
        refreshCoolTime = 0;
    }
    if (!bCanShowTask) {
        setWaitPanel(true);
        showRows(false);
        refreshCoolTime = startRoutine(waitRoutine());
        return;
    }
    _currentTasks = TasksManagerNew::Instance().GetTaskInfo();
    showRows(true);
    setWaitPanel(false);
    // The amounts depend on the player's level and are kept in members, so that a claim pays the
    // same numbers the rows show.
    const auto rewards =
        LevelExpManagerNew::GetTaskLevelRewards(PlayerInfoNew::Instance().GetTaskPlayerLevel());
    if (auto it = rewards.find(LevelAwardType::Exp); it != rewards.end()) {
        rewardExpNum = it->second;
    }
    if (auto it = rewards.find(LevelAwardType::CoinNew); it != rewards.end()) {
        rewardCoinNum = it->second;
    }
    // Takes the smaller count, so neither spare rows nor spare missions are read past the end.
    const std::size_t rows = std::min(lstTaskItem.size(), _currentTasks.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (lstTaskItem[i]) {
            lstTaskItem[i]->InitTaskInfo(static_cast<int>(i), _currentTasks[i], rewardCoinNum, rewardExpNum,
                                         bInHome);
        }
    }
}

engine::Routine TaskListNew::waitRoutine() {
    // Stops when the list is disabled, with the screen that holds it.
    while (true) {
        if (waitNextTaskTime) {
            waitNextTaskTime->setText(LevelExpManagerNew::Instance().GetCoolingDownTime());
        }
        co_await engine::nextFrame();
    }
}

// Marks the slot paid, adds coins and experience, then starts the effects. All of the payment is
// done before the flight begins, so an interrupted animation costs the player nothing.
void TaskListNew::OnClickGetReward(TaskListItem& row) {
    auto& profile = PlayerInfoNew::Instance();
    profile.SetCurrentTaskReward(row.Index(), true);
    // Paid straight into the profile: these coins are no mission progress.
    profile.AddCoins(rewardCoinNum);
    // The values from before the experience is added are kept in oriExp and oriLevel.
    oriExp = profile.AmountOfExp();
    oriLevel = profile.AmountOfLevel();
    // Added in 64 bits and then clamped, as the sum may leave the int range: 2147483600 plus 100
    // becomes 2147483647 instead of overflowing.
    const std::int64_t exp = static_cast<std::int64_t>(oriExp) + rewardExpNum;
    profile.AmountOfExp(static_cast<int>(std::clamp<std::int64_t>(exp, 0, INT32_MAX)));
    if (row.FlyPos) {
        const glm::vec3 from = row.FlyPos->transform().position();
        for (auto* ps : {coinPart.get(), expPart.get()}) {
            if (ps) {
                ps->transform().setPosition(from);
            }
        }
        if (fly) {
            fly->transform().setPosition(from);
        }
    }
    // Takes the claim buttons away until flight() restores them, so no second claim can start
    // meanwhile.
    SetRewardButtomEnable(false);
    startRoutine(flight());
}

// Waits for the flying effect when there is one, then redraws the list, restores the claim buttons
// and plays the coin and experience particles.
engine::Routine TaskListNew::flight() {
    if (fly) {
        co_await fly->Begain();
    }
    // Asked again because this claim may have been the last one open. It precedes the enabling so
    // that a row already redrawn as Received does not get its claim button back.
    TasksManagerNew::Instance().CheckGetNextTask([this](bool show) { RefreshContents(show); });
    SetRewardButtomEnable(true);
    for (auto* ps : {coinPart.get(), expPart.get()}) {
        if (ps) {
            ps->play();
        }
    }
}

void TaskListNew::SetRewardButtomEnable(bool enable) {
    for (auto& row : lstTaskItem) {
        if (row) {
            row->SetRewardBtnEnable(enable);
        }
    }
}

// Starts a video whose success completes the mission and claims it in one go. The number and the
// pending flag are set before the video is triggered, so even an immediate answer is recognised.
void TaskListNew::OnClickAd(TaskListItem& row) {
    const std::uint64_t request = ++videoRequest_;
    videoPending_ = true;
    engine::Ref<TaskListNew> me(this);
    engine::Ref<TaskListItem> target(&row);
    auto success = [me, target, request] {
        // Answers may come late: if video 1 is still open when video 2 starts, an answer carrying
        // 1 is ignored. The references are tested because the list or the row may be gone by then.
        if (!me || !target || !me->videoPending_ || me->videoRequest_ != request) {
            return;
        }
        me->videoPending_ = false;
        const int aim = target->taskInfo.task.aim;
        // Both the row's copy and the profile are raised to the aim, so the row and later
        // refreshes agree.
        target->taskInfo.progress = aim;
        target->taskInfo.complete = true;
        PlayerInfoNew::Instance().SetCurrentTaskProgress(target->Index(), aim);
        // Complete hides the video button, and the claim below hides the claim button, so the row
        // has nothing to press during the flight.
        target->RefreshTaskState(TaskState::Complete, me->bInHome);
        me->OnClickGetReward(*target);
    };
    auto failure = [me, request] {
        if (me) {
            me->videoFailed(request);
        }
    };
    startRoutine(videoClock(request));
    UIScreenExtend::UIScreenTool::Instance().TriggerAd(AdType::RewardedVideo, success, failure);
}

// Reached from both the failure answer and the clock. Whichever comes first clears the flag, so
// the popup appears once per request and a success arriving afterwards pays nothing.
void TaskListNew::videoFailed(std::uint64_t request) {
    if (!videoPending_ || videoRequest_ != request) {
        return;
    }
    videoPending_ = false;
    UIScreenExtend::UIScreenTool::Instance().PushPopup(UIScreenType::TipPopup);
}

// Some channels never answer a failed video: the row must not wait for ever.
engine::Routine TaskListNew::videoClock(std::uint64_t request) {
    co_await engine::realSeconds(videoTimeout);
    // Carries its own request number, so the clock of an answered video cannot fail a newer one.
    videoFailed(request);
}
