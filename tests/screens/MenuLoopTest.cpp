// The main menu in the game as `runner` starts it: "LoadingScene" loads "Merge" and the
// cities, the intro pan plays and "FrontUI" shows; its play button starts a run and the
// run's end comes back to it.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/DevicePerformanceEvaluator.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/CharacterModelSampleFactoryNew.h"
#include "game/run/GameNew.h"
#include "game/screens/MainScreenNew.h"
#include "game/track/SpawnUpgradeManagerNew.h"
#include "game/track/TrackSeams.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class MenuLoopTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    MenuLoopTest() {
        engine::PersistentData::setPath(dir.path());
        reset();
        engine::Random::seed(3);
        Global::DeviceFacts facts;
        facts.systemMemoryMB = 8000;
        facts.processorCount = 8;
        Global::DevicePerformanceEvaluator::setFacts(facts);
        input = &engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
    }
    ~MenuLoopTest() override {
        engine.shutdown();
        reset();
        engine::PersistentData::resetPath();
    }
    static void reset() {
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        TrackSeams::reset();
        SpawnUpgradeManagerNew::ResetInstance();
        CharacterModelSampleFactoryNew::ResetInstance();
    }

    template <class F> bool stepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) {
            engine.step(kDt);
        }
        return done();
    }

    std::string top() const { return UIScreenControllerNew::Instance()->GetTopScreenName(); }

    TempDir dir;
    engine::Engine engine;
    engine::InputSystem* input = nullptr;
};

TEST_F(MenuLoopTest, TheStartLandsOnTheMenuWhosePlayButtonStartsRunsThatEndBackInIt) {
    engine::LogCapture log;
    ASSERT_NE(engine.loadScene("LoadingScene"), nullptr);
    ASSERT_TRUE(stepUntil([] { return LoadSceneBase::finished; }, 20));
    ASSERT_NE(UIScreenControllerNew::Instance(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return top() == MainScreenNew::kName; }, 15))
        << "the intro pan ends in the menu";
    GameNew* game = GameNew::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsInTopMenu.Value());
    EXPECT_FALSE(log.contains("Screen prefab not found: FrontUI"));
    // Past the tutorial, so a crash ends the run instead of going back to a check point.
    PlayerInfoNew::Instance().tutorialStep(1);

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Return presses the menu's main button, its play button.
        input->synthetic().key(engine::KeyCode::Return);
        ASSERT_TRUE(stepUntil([&] { return game->IsInGame.Value(); }, 1));
        ASSERT_TRUE(stepUntil([&] { return top() == "IngameUI"; }, 2));
        ASSERT_TRUE(stepUntil([&] { return game->IsInRunningMode() && game->IsIntroEnd; }, 10));
        game->WillDie();
        ASSERT_TRUE(stepUntil([&] { return top() == MainScreenNew::kName && game->IsInTopMenu.Value(); }, 15))
            << "the run's end comes back to the menu";
        // Past the tutorial's first run the menu may open the sign-in: it is collected.
        if (UIScreenControllerNew::Instance()->isShowingPopup()) {
            input->synthetic().key(engine::KeyCode::Return);
            stepUntil([] { return UIScreenControllerNew::Instance()->IsPopupQueueEmpty(); }, 3);
        }
    }
    EXPECT_EQ(PlayerInfoNew::Instance().numberOfRuns(), 2);
    EXPECT_FALSE(log.contains("Screen prefab not found: FrontUI"));
}

} // namespace
