/*
 * Builds the player, guard and camera rig from their prefabs and drives them by hand through a
 * short run, then compares a barrier from a real scene with the runner's collider. The objects
 * find each other through static instances, and the run state reaches them through callbacks in
 * CharacterNeighboursNew::Current(). That state outlives a single test, so the fixture resets it
 * on both sides. Within a test the order is instantiate, step once, fetch the instances, install
 * the callbacks, then Initialize and Restart.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/LayersNew.h"
#include "game/run/BossNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/track/TrackPieceNew.h"

#include <gtest/gtest.h>
#include <string_view>

// The shipped runner, guard and camera rig build, wire up and run a few seconds.
class TemplatesTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the physics system goes into a finished engine.
    // The resets drop whatever an earlier test in the same process left in the static instances
    // and callbacks.
    TemplatesTest() {
        engine.addSystem<engine::PhysicsSystem>();
        engine::Layers::loadProjectLayers();
        LayersNew::Init();
        CharacterNeighboursNew::Reset();
        CharacterNew::ResetInstance();
        BossNew::ResetInstance();
        CharacterCameraNew::ResetInstance();
    }
    // The body of a destructor runs before the members are destroyed, so the static instances are
    // let go while the engine and its objects still exist.
    ~TemplatesTest() override {
        CharacterNeighboursNew::Reset();
        CharacterNew::ResetInstance();
        BossNew::ResetInstance();
        CharacterCameraNew::ResetInstance();
    }
    // Declared before the engine, so it is built first and destroyed last and also captures what
    // the engine logs while starting up.
    engine::LogCapture log;
    engine::Engine engine;
};

TEST_F(TemplatesTest, RunnerGuardAndCameraRigBuildAndRun) {
    auto* player = engine.instantiate("prefabs/character/Player");
    auto* guardObject = engine.instantiate("prefabs/character/Guard");
    auto* rig = engine.instantiate("prefabs/character/CameraRig");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(guardObject, nullptr);
    ASSERT_NE(rig, nullptr);
    engine.step(1.0f / 60);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), engine::Layers::nameToLayer("Character"));

    auto* character = CharacterNew::Instance();
    auto* guard = BossNew::Instance();
    auto* camera = CharacterCameraNew::Instance();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(character->characterModel.get(), nullptr);
    ASSERT_NE(character->characterCollider.get(), nullptr);
    EXPECT_TRUE(character->characterCollider->isTrigger);
    ASSERT_NE(camera->Animation(), nullptr);
    EXPECT_NE(camera->Animation()->state("introPan"), nullptr);
    EXPECT_NE(camera->Animation()->state("startPan"), nullptr);
    EXPECT_FLOAT_EQ(camera->currentCameraFollowPlayerConfig.NormalConfig.PositionOffset.y, 30);

    // These callbacks stand in for the rest of the game. The constant speed of 90 makes the
    // distance covered predictable.
    auto& w = CharacterNeighboursNew::Current();
    w.isInGame = [] { return true; };
    w.currentSpeed = [] { return 90.0f; };
    character->Initialize();
    guard->Initialize();
    EXPECT_EQ(guard->enemies.size(), 2u);
    ASSERT_NE(guard->guardAnimation.get(), nullptr);
    // Clips are looked up by name, so one renamed in the asset shows up here as null, with its
    // name in the message.
    for (const char* clip :
         {"runGuard", "jumpGuard", "rollGuard", "catchupGuard", "Guard_catch", "FallIntoWater"}) {
        EXPECT_NE(guard->guardAnimation->getClip(clip), nullptr) << clip;
    }
    auto* runnerAnimation = character->characterModel->getComponentInChildren<engine::Animation>(true);
    ASSERT_NE(runnerAnimation, nullptr);
    EXPECT_NE(runnerAnimation->getClip("caught"), nullptr);

    character->Restart();
    // Off and on again makes the guard go through its disable and enable callbacks after the
    // runner has restarted.
    guard->setEnabled(false);
    guard->setEnabled(true);
    camera->StartRun(character->transform().position(), glm::quat(1, 0, 0, 0));
    // 180 steps of 1/60 s make 3 s. Gravity, forward motion and camera are called here by hand
    // after each step, and the camera comes after MoveForward so that it follows the position of
    // this frame.
    for (int i = 0; i < 180; ++i) {
        engine.step(1.0f / 60);
        character->ApplyGravity();
        character->MoveForward();
        camera->UpdatePosition(character->transform().position(), glm::quat(1, 0, 0, 0), 1.0f / 60, true);
        character->CheckInAirJump();
        if (i == 30) {
            character->Jump();
            character->ChangeTrack(-1, 0.2f);
        }
        if (i == 100) {
            character->Roll();
        }
        // Ten frames after Roll, about 0.17 s, the 0.7 s clip is still playing. By the last frame
        // 79 steps, about 1.3 s, have passed.
        if (i == 110) {
            EXPECT_TRUE(character->IsRolling());
            EXPECT_TRUE(runnerAnimation->isPlaying("roll"));
        }
    }
    // The roll clip is 0.7 s long; the roll ends with it.
    EXPECT_FALSE(character->IsRolling());
    // 3 s at speed 90 is 270 along z. The tolerance of 5 is less than four frames of travel at 1.5
    // each.
    EXPECT_NEAR(character->z, 3 * 90.0f, 5);
    EXPECT_EQ(character->trackIndex, 0);
    // The run goes toward +z, so a smaller z means behind: the camera ends above and behind the
    // runner, and the guard behind him.
    EXPECT_GT(camera->transform().position().y, character->transform().position().y);
    EXPECT_LT(camera->transform().position().z, character->transform().position().z);
    EXPECT_LT(guard->transform().position().z, character->transform().position().z);
    EXPECT_NE(camera->Camera(), nullptr);
    // Counts renderers by type name, which spares the test from including their class. The
    // comparison adds 1 or 0.
    auto drawn = [](engine::GameObject& root) {
        int n = 0;
        for (auto* c : root.getComponentsInChildren<engine::Component>()) {
            n += std::string_view(c->typeName()) == "MeshRenderer";
        }
        return n;
    };
    EXPECT_GT(drawn(*player), 0);
    EXPECT_GT(drawn(*guardObject), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    // The count above only says that errors exist; this puts their text into the test output.
    for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Error) {
            ADD_FAILURE() << line.text;
        }
    }
}

// Both heights are taken relative to an origin, the barrier's from its piece and the collider's
// from the player, so they can be compared although the two stand in different places. The
// barrier's underside must lie between the top of the rolling collider and the top of the standing
// one.
TEST_F(TemplatesTest, ShippedHighBarrierStopsAStandingRunnerAndClearsARollingOne) {
    ASSERT_NE(engine.loadScene("Bangkok"), nullptr);
    engine::GameObject* barrier = nullptr;
    for (auto* c : engine.findObjectsOfType<engine::BoxCollider>(true)) {
        if (c->gameObject().name() == "barrierHigh") {
            barrier = &c->gameObject();
            break;
        }
    }
    ASSERT_NE(barrier, nullptr);
    // Pieces wait below the world until they are laid: measure from the piece.
    auto* piece = barrier->getComponentInParent<TrackPieceNew>();
    ASSERT_NE(piece, nullptr);
    const float barrierBottom =
        barrier->getComponent<engine::BoxCollider>()->bounds().min.y - piece->transform().position().y;

    auto* player = engine.instantiate("prefabs/character/Player");
    ASSERT_NE(player, nullptr);
    engine.step(1.0f / 60);
    auto* character = CharacterNew::Instance();
    ASSERT_NE(character, nullptr);
    CharacterNeighboursNew::Current().isInGame = [] { return true; };
    character->Initialize();
    character->Restart();
    const float standingTop = character->characterCollider->bounds().max.y - player->transform().position().y;
    // No step runs between Roll and the next measurement, so the collider has to shrink within the
    // call itself.
    character->Roll();
    const float rollingTop = character->characterCollider->bounds().max.y - player->transform().position().y;
    EXPECT_GT(standingTop, barrierBottom);
    EXPECT_LT(rollingTop, barrierBottom);
}
