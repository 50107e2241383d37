/*
 * Runs the in-run mission list: a start request waits, asks the task manager whether there is
 * something to show, then slides the rows in, holds them and slides them out. playing_ holds the
 * id of the running show and is zero when there is none. If the object is disabled during a show,
 * interrupted_ makes the next enable finish with the exit alone.
 */
#include "game/progression/GamingTaskList.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/progression/GamingTaskItem.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(GamingTaskList);

void GamingTaskList::fields(engine::FieldVisitor& v) {
    v("lstItem", lstItem);
    v("showOnRunStart", showOnRunStart);
}

void GamingTaskList::awake() {
    if (GameNew* game = showOnRunStart ? GameNew::Instance() : nullptr) {
        // Subscribes before the object hides itself below, so the run's start can bring it back.
        runStarted_ = {game->OnGameStarted, game->OnGameStarted.subscribe([this] { ShowTaskList(); })};
    }
    gameObject().setActive(false);
}

void GamingTaskList::ShowTaskList() {
    // The object is activated before the routine starts, since the list spends its idle time
    // inactive.
    if (!gameObject().activeSelf()) {
        gameObject().setActive(true);
    }
    startRoutine(showRoutine());
}

engine::Routine GamingTaskList::showRoutine() {
    co_await engine::seconds(1.5);
    // The answer comes through a callback, which either hides the list or starts the show.
    TasksManagerNew::Instance().CheckGetNextTask([this](bool show) { RefreshContents(show); });
}

void GamingTaskList::RefreshContents(bool bCanShowTask) {
    if (!bCanShowTask) {
        gameObject().setActive(false);
        return;
    }
    // Stops a show still in progress so that two routines don't move the same rows.
    if (playing_) {
        stopRoutine(playing_);
    }
    playing_ = startRoutine(playRoutine());
}

engine::Routine GamingTaskList::playRoutine() {
    auto& tasks = TasksManagerNew::Instance();
    // Bounded by both the assigned rows and the size of a task set, so neither is indexed past its
    // end.
    const int rows = std::min(static_cast<int>(lstItem.size()), TasksManagerNew::kTasksPerSet);
    for (int i = 0; i < rows; ++i) {
        if (lstItem[static_cast<std::size_t>(i)]) {
            lstItem[static_cast<std::size_t>(i)]->RefreshShow(tasks.GetTaskInfo(i));
            lstItem[static_cast<std::size_t>(i)]->PlayEnterAnim();
        }
    }
    co_await engine::seconds(2);
    co_await exitRoutine();
}

engine::Routine GamingTaskList::exitRoutine() {
    const int rows = std::min(static_cast<int>(lstItem.size()), TasksManagerNew::kTasksPerSet);
    // Rows leave last to first, 0.3 seconds apart; three rows take 0.9 seconds, and an unassigned
    // slot still waits its turn.
    for (int i = rows - 1; i >= 0; --i) {
        if (lstItem[static_cast<std::size_t>(i)]) {
            lstItem[static_cast<std::size_t>(i)]->PlayExitAnim();
        }
        co_await engine::seconds(0.3);
    }
    // Cleared before deactivating: otherwise onDisable would take this normal end for an
    // interruption and the next enable would replay the exit.
    playing_ = 0;
    gameObject().setActive(false);
}

void GamingTaskList::onDisable() {
    if (playing_) {
        interrupted_ = true;
        playing_ = 0;
    }
}

void GamingTaskList::onEnable() {
    if (interrupted_) {
        interrupted_ = false;
        // Slides out the rows left on screen by the cut-off show, then hides the list as usual.
        playing_ = startRoutine(exitRoutine());
    }
}
