/*
 * Plays one start from the keyboard: the scene loads over an empty scratch profile, the menu
 * settles, a synthetic Return is sent, and the runner must have moved. Input and physics are added
 * before the scene is loaded.
 */
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/RemoteManager.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The test track has the main menu too: for a new player (no popups yet) Return presses
// its play button.
TEST(KeyboardStartTest, ReturnPressesTheMenusPlayButtonOnTheTestTrack) {
    TempDir data;
    // Set before the profile is reset, so that the next one is created over the scratch folder.
    engine::PersistentData::setPath(data.path());
    GameNew::ResetRunState();
    PlayerInfoNew::ResetInstance();
    {
        // The inner scope destroys the engine before the static instances are reset and the data
        // path is restored.
        engine::Engine engine;
        auto& input = engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
        ASSERT_NE(engine.loadScene("TestTrack"), nullptr);
        engine.stepFrames(30, 1.0f / 60);
        ASSERT_NE(GameNew::Instance(), nullptr);
        EXPECT_FALSE(GameNew::Instance()->IsInGame.Value()) << "waits in the top menu";
        engine.stepFrames(600, 1.0f / 60);
        ASSERT_NE(UIScreenControllerNew::Instance(), nullptr);
        EXPECT_EQ(UIScreenControllerNew::Instance()->GetTopScreenName(), "FrontUI");
        input.synthetic().key(engine::KeyCode::Return);
        // Four seconds, which must cover the start of the run and the runner's first 10 units.
        engine.stepFrames(240, 1.0f / 60);
        EXPECT_TRUE(GameNew::Instance()->IsInGame.Value());
        EXPECT_GT(CharacterNew::Instance()->transform().position().z, 10.0f) << "the runner is under way";
        engine.shutdown();
    }
    GameNew::ResetInstance();
    CharacterNew::ResetInstance();
    PlayerInfoNew::ResetInstance();
    engine::PersistentData::resetPath();
}

} // namespace
