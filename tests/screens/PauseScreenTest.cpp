#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Resources.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/GamingTaskItem.h"
#include "game/progression/GamingTaskList.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TaskListItem.h"
#include "game/progression/TaskListNew.h"
#include "game/progression/TasksDataNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/IngameScreenNew.h"
#include "game/screens/PauseScreenNew.h"
#include "game/ui_framework/UIComfirmPopup.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "run/ShippedRunFixture.h"

#include <string>
#include <vector>

namespace {

// A run in the shipped scenes, under the shipped screen controller and its templates,
// with the analytics the game sends caught on their way out.
class PauseScreenTest : public ShippedRunFixture {
protected:
    struct Sent {
        std::string name;
        Zenpa::KVItems items;
    };

    void SetUp() override {
        engine::Screen::setSize(540, 960);
        PauseScreenNew::ResetPauseCount();
        // The start-up of the loading scene reads these; the run's scenes alone do not.
        TasksDataNew::LoadFiles();
        AchievementsNew::LoadFile();
        LevelExpManagerNew::LoadFile();
        TasksManagerNew::ResetInstance();
        ShippedRunFixture::SetUp();
        // A new player is given the first mission set by the start-up.
        PlayerInfoNew::Instance().InitCurrentTaskSet(0, TasksManagerNew::kTasksPerSet, true);
        if (HasFatalFailure()) {
            return;
        }
        SDKManager::ResetForTests();
        auto& sdk = SDKManager::Instance();
        sdk.TrackEventHandler = [this](const std::string& name, const Zenpa::KVItems& items, EventLevel) {
            sent.push_back({name, items});
        };
        sdk.TrackSingleEventHandler = [this](const std::string& name, const std::string& field,
                                             const Zenpa::SdkValue& value, EventLevel) {
            sent.push_back({name, Zenpa::KVItems{{field, value}}});
        };
        controller = UIScreenControllerNew::Instance();
        ASSERT_NE(controller, nullptr);
        // The fixture starts the run as the bot does; a tap on play also brings the display.
        controller->PushScreen("IngameUI");
        engine.step(kDt);
        ASSERT_EQ(controller->GetTopScreenName(), "IngameUI");
        ingame = dynamic_cast<IngameScreenNew*>(controller->GetScreenFromCache("IngameUI"));
        ASSERT_NE(ingame, nullptr);
        input = engine.system<engine::InputSystem>();
        ASSERT_NE(input, nullptr);
        stepSeconds(0.5f);
    }

    void TearDown() override {
        PauseScreenNew::ResetPauseCount();
        TasksManagerNew::ResetInstance();
        TasksDataNew::Reset();
        AchievementsNew::Reset();
    }

    void stepSeconds(float seconds) { engine.stepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    void pressKey(engine::KeyCode key) {
        input->keyEvent(key, true);
        engine.step(kDt);
        input->keyEvent(key, false);
        engine.stepFrames(2, kDt);
    }

    // A touch where the button is drawn: world positions under the interface root are
    // pixels from the centre of the screen.
    void tap(engine::GameObject& button) {
        const glm::vec3 at = button.transform().position();
        input->synthetic().tap(
            {engine::Screen::width() / 2.0f + at.x, engine::Screen::height() / 2.0f + at.y});
        engine.stepFrames(6, kDt);
    }

    PauseScreenNew* pauseScreen() const {
        return dynamic_cast<PauseScreenNew*>(controller->GetScreenFromCache("PauseUI"));
    }

    // The queued events, sent at once rather than one a frame.
    void drain() {
        auto& sdk = SDKManager::Instance();
        while (sdk.QueuedEvents() > 0) {
            sdk.SendNextEvent();
        }
    }

    bool sentValue(const std::string& name, const std::string& field, const std::string& value) {
        drain();
        for (const Sent& s : sent) {
            const Zenpa::SdkValue* v = s.items.Find(field);
            if (s.name == name && v && v->ToString() == value) {
                return true;
            }
        }
        return false;
    }

    UIScreenControllerNew* controller = nullptr;
    IngameScreenNew* ingame = nullptr;
    engine::InputSystem* input = nullptr;
    std::vector<Sent> sent;
};

} // namespace

// The button drawn on the in-run display opens the pause screen, which stops the game;
// continue goes back to the display, whose count-down, not the continue itself, resumes.
TEST_F(PauseScreenTest, ThePauseButtonPausesAndContinueResumesOnlyAfterTheCountDown) {
    ASSERT_TRUE(ingame->pauseButton);
    tap(*ingame->pauseButton);
    ASSERT_EQ(controller->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(game->isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(PauseScreenNew::PauseCount(), 1);
    EXPECT_TRUE(sentValue("UE", "view_show", "暂停界面"));

    pressKey(engine::KeyCode::Return); // the continue button
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
    EXPECT_TRUE(game->isPaused()) << "continue leaves the resuming to the count-down";
    EXPECT_TRUE(ingame->_isCountingDown);
    EXPECT_TRUE(sentValue("UE", "button", "继续游戏"));
    const double realStart = engine::Time::realtimeSinceStartup();
    for (int frame = 0; frame < 600 && game->isPaused(); ++frame) {
        engine.step(kDt);
    }
    EXPECT_FALSE(game->isPaused());
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - realStart, 3.0 / 1.75, 4 * kDt);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Escape, the phone's back key, pauses too; and a second pause is counted.
    pressKey(engine::KeyCode::Escape);
    EXPECT_EQ(controller->GetTopScreenName(), "PauseUI");
    EXPECT_EQ(PauseScreenNew::PauseCount(), 2);
    pressKey(engine::KeyCode::Escape); // back on the pause screen resumes as continue does
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
}

// Leaving asks first; declining keeps the run paused under the pause screen. Confirming
// goes to the menu without paying the run or showing the game over, and the "game" event
// has the time and frame rate but no status.
TEST_F(PauseScreenTest, LeavingAsksThenEndsTheRunUnpaidWithoutAGameOver) {
    GameStatsNew::Instance().coins(77);
    const int coinsBefore = PlayerInfoNew::Instance().amountOfCoins();
    controller->PushScreen("PauseUI");
    engine.stepFrames(3, kDt);
    PauseScreenNew* pause = pauseScreen();
    ASSERT_NE(pause, nullptr);

    pause->OnMenuClick();
    engine.step(kDt);
    ASSERT_EQ(controller->GetCurrentPopupName(), "ComfirmPopup");
    auto* question = dynamic_cast<UIComfirmPopup*>(controller->GetTopPopup());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleLabel->text(), "Quit");
    pressKey(engine::KeyCode::Escape); // cancel
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_EQ(controller->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(game->isPaused());
    EXPECT_TRUE(sentValue("UE", "button", "确认继续"));

    pause->OnMenuClick();
    engine.step(kDt);
    pressKey(engine::KeyCode::Return); // confirm
    stepSeconds(0.5f);
    EXPECT_TRUE(sentValue("UE", "button", "确认离开"));
    drain();
    const Sent* gameEvent = nullptr;
    for (const Sent& s : sent) {
        if (s.name == "game" && s.items.ContainsKey("level_time")) {
            gameEvent = &s;
        }
    }
    ASSERT_NE(gameEvent, nullptr);
    EXPECT_TRUE(gameEvent->items.ContainsKey("level_fps"));
    EXPECT_FALSE(gameEvent->items.ContainsKey("game_status"));
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(game->IsInGame.Value());
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coinsBefore);
    EXPECT_NE(controller->GetTopScreenName(), "GameoverUI");
    if (engine::Resources::find("Prefabs/screens/FrontUI")) {
        EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
    }
}

// The figures are those of the moment the screen was first loaded (kept as the game
// does); with the last mission set reached the list is hidden.
TEST_F(PauseScreenTest, FiguresAreTakenOnceAndTheLastSetHidesTheMissions) {
    auto& profile = PlayerInfoNew::Instance();
    controller->PushScreen("PauseUI");
    engine.stepFrames(3, kDt);
    PauseScreenNew* pause = pauseScreen();
    ASSERT_NE(pause, nullptr);
    const std::string level = "lv." + std::to_string(profile.AmountOfLevel());
    EXPECT_EQ(pause->lvLabel->text(), level);
    EXPECT_EQ(pause->multipleLabel->text(), std::to_string(profile.scoreBaseMultiplier()) + "/999");
    EXPECT_TRUE(pause->taskList->gameObject().activeSelf());

    pause->OnContinueClick();
    for (int frame = 0; frame < 300 && game->isPaused(); ++frame) {
        engine.step(kDt);
    }
    profile.AmountOfLevel(profile.AmountOfLevel() + 3);
    profile.InitCurrentTaskSet(29, TasksManagerNew::kTasksPerSet, false);
    ASSERT_EQ(profile.rawMultiplier(), PauseScreenNew::kLastSetMultiplier);
    controller->PushScreen("PauseUI");
    engine.stepFrames(3, kDt);
    EXPECT_EQ(pause->lvLabel->text(), level) << "stale after a level-up";
    EXPECT_FALSE(pause->taskList->gameObject().activeSelf());
}

// Opened over a run the list only shows: a complete mission offers neither claim nor
// skip. "One of each power-up" counts the kinds picked in this run, and 0 after it.
TEST_F(PauseScreenTest, MissionRowsOverARunOnlyShowAndCountThisRunsPowerUpKinds) {
    const TaskInfoNew first = TasksManagerNew::Instance().GetTaskInfo(0);
    ASSERT_GT(first.task.aim, 0);
    PlayerInfoNew::Instance().SetCurrentTaskProgress(0, first.task.aim);
    controller->PushScreen("PauseUI");
    engine.stepFrames(3, kDt);
    PauseScreenNew* pause = pauseScreen();
    ASSERT_NE(pause, nullptr);
    ASSERT_EQ(pause->taskList->lstTaskItem.size(), 3u);
    EXPECT_FALSE(pause->taskList->bInHome);
    TaskListItem& row = *pause->taskList->lstTaskItem[0];
    EXPECT_EQ(row.taskState, TaskState::Complete);
    EXPECT_FALSE(row.btn_reward->activeInHierarchy());
    EXPECT_FALSE(row.btn_ad->activeInHierarchy());
    EXPECT_TRUE(row.gameObject().activeInHierarchy());

    TaskInfoNew oneOfEach;
    oneOfEach.task = TaskNew(TaskTypeNew::OneOfEachPowerup, 4);
    oneOfEach.progress = 3;
    auto& stats = GameStatsNew::Instance();
    stats.superShoesPickups(2);
    stats.coinMagnetsPickups(1);
    row.InitTaskInfo(0, oneOfEach, 0, 0, false);
    EXPECT_EQ(row.label_taskProgress->text(), "2/4");
    game->StartTopMenu();
    EXPECT_EQ(oneOfEach.ShownProgress(), 0) << "between runs";
}

// The display's own mission list slides in after a run starts and leaves by itself, also
// when a pause hid the display while the rows were up.
TEST_F(PauseScreenTest, TheInRunMissionListLeavesEvenWhenAPauseCutsItShort) {
    auto* list = ingame->gameObject().getComponentInChildren<GamingTaskList>(true);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->lstItem.size(), 3u);
    EXPECT_TRUE(list->showOnRunStart);
    list->ShowTaskList();
    stepSeconds(2.0f);
    ASSERT_TRUE(list->gameObject().activeInHierarchy());
    EXPECT_FALSE(list->lstItem[0]->taskContent->text().empty());
    EXPECT_NEAR(list->lstItem[0]->transform().localPosition().x, list->lstItem[0]->tweenPosition->to.x, 0.5f)
        << "the rows are in";

    controller->PushScreen("PauseUI");
    engine.stepFrames(3, kDt);
    pauseScreen()->OnContinueClick();
    for (int frame = 0; frame < 300 && game->isPaused(); ++frame) {
        engine.step(kDt);
    }
    stepSeconds(1.5f);
    EXPECT_FALSE(list->gameObject().activeSelf());
}
