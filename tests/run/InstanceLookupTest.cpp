/*
 * Checks what GameNew::Instance() remembers, on an engine with no game scene loaded. Each test
 * asks once to fix an answer, changes the engine's contents, then asks again. Two of them also
 * compare Engine::contentGeneration() around the change: a new scene must alter it, a mere move
 * between scenes must not.
 */
#include "engine/core/Engine.h"
#include "game/run/GameNew.h"

#include <gtest/gtest.h>

namespace {

// The run controller's lookup remembers that there is none; whatever could make one
// findable must end that.
class InstanceLookupTest : public ::testing::Test {
protected:
    // The remembered answer is static, while the controllers belong to this fixture's engine, so
    // it is cleared on both sides of a test.
    void SetUp() override { GameNew::ResetInstance(); }
    void TearDown() override { GameNew::ResetInstance(); }

    // Inactive, so that it is found without waking up the whole run.
    GameNew& addController(engine::Scene& scene) {
        return engine.createObjectIn(scene, "Game", nullptr, false).addComponent<GameNew>();
    }

    engine::Engine engine;
};

TEST_F(InstanceLookupTest, ControllerMadeAfterAFailedLookupIsFound) {
    EXPECT_EQ(GameNew::Instance(), nullptr);
    EXPECT_EQ(GameNew::Instance(), nullptr);
    GameNew& game = addController(engine.activeScene());
    EXPECT_EQ(GameNew::Instance(), &game);
}

TEST_F(InstanceLookupTest, DestroyedControllerIsForgottenAndTheNextFound) {
    GameNew& first = addController(engine.activeScene());
    EXPECT_EQ(GameNew::Instance(), &first);
    // The reference is dead after this line, and the lookup must not return its old address.
    engine.destroyImmediate(first.gameObject());
    EXPECT_EQ(GameNew::Instance(), nullptr);
    GameNew& second = addController(engine.activeScene());
    EXPECT_EQ(GameNew::Instance(), &second);
}

TEST_F(InstanceLookupTest, ObjectsMovingBetweenLoadedScenesKeepTheAnswer) {
    engine::GameObject& coin = engine.createObject("Coin");
    EXPECT_EQ(GameNew::Instance(), nullptr);
    const auto generation = engine::Engine::contentGeneration();
    engine.dontDestroyOnLoad(coin);
    EXPECT_EQ(engine::Engine::contentGeneration(), generation);
    EXPECT_EQ(GameNew::Instance(), nullptr);
}

TEST_F(InstanceLookupTest, NewSceneEndsTheAnswer) {
    EXPECT_EQ(GameNew::Instance(), nullptr);
    const auto generation = engine::Engine::contentGeneration();
    engine::Scene& scene = engine.createScene("Extra");
    EXPECT_NE(engine::Engine::contentGeneration(), generation);
    // The controller goes into the added scene, so the lookup has to search there too.
    GameNew& game = addController(scene);
    EXPECT_EQ(GameNew::Instance(), &game);
}

} // namespace
