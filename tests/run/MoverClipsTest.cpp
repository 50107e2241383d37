/*
 * Checks that trains, animals and crocodiles of the shipped cities carry clips that can move their
 * parts, and that trains and animals start and stop them when a run calls for it. The first test
 * only reads what the cities hold. The others lay a piece, place the runner at a chosen distance
 * from its mover and step the engine until the mover has reacted. The last fixture draws two such
 * scenes off screen and keeps a picture of each. The runner is placed relative to where the mover
 * stands, so the piece has to be laid first.
 */
#include "ShippedRunFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/run/RunningNew.h"
#include "game/track/MovingAnimalNew.h"
#include "game/track/MovingOCrocodileNew.h"
#include "game/track/MovingTrainNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackObjectNew.h"
#include "game/track/TrackPieceNew.h"
#include "support/OffscreenRender.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// The shipped cities' moving trains and animals in a run.
class MoverClipsTest : public ShippedRunFixture {
protected:
    // The runner standing `ahead` short of the mover's meeting point.
    void standBefore(const engine::Component& mover, float ahead) {
        // The runner keeps a z of its own beside the one in its transform, so both are set here
        // and must agree. A mover at z 1000 with 150 ahead puts the runner at 850, on the ground
        // and in the x it already had.
        runner->z = mover.transform().position().z - ahead;
        runner->transform().setPosition({runner->transform().position().x, 0, runner->z});
    }
};

// Every curve of every clip finds the part it moves under the animation's object.
::testing::AssertionResult clipsBind(const engine::Animation& animation) {
    for (const auto& state : animation.states()) {
        for (const auto& curve : state->clip()->curves()) {
            // A curve without a path names no part below the object, so there is nothing to look
            // up. The first path that leads nowhere ends the search, and the failure names that
            // one alone.
            if (!curve.path.empty() && !animation.gameObject().findPath(curve.path)) {
                return ::testing::AssertionFailure() << state->name() << " moves " << curve.path
                                                     << ", not under " << animation.gameObject().name();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

std::string cityOf(const engine::Component& mover) {
    return mover.gameObject().getComponentInParent<TrackNew>()->cityName;
}

// Every moving train, animal and crocodile of every shipped city carries the clips it
// names, each moving parts that are there, and every train its pass sound.
TEST_F(MoverClipsTest, EveryShippedMoverHasItsClipsAndEveryTrainItsPassSound) {
    std::map<std::string, int> trains;
    for (auto* train : engine.findObjectsOfType<MovingTrainNew>(true)) {
        ++trains[cityOf(*train)];
        SCOPED_TRACE(cityOf(*train) + " train at z " + std::to_string(train->transform().position().z));
        auto animations = train->gameObject().getComponentsInChildren<engine::Animation>(true);
        ASSERT_EQ(animations.size(), 1u);
        const engine::Animation& animation = *animations.front();
        EXPECT_FALSE(animation.playAutomatically);
        EXPECT_NE(animation.state(animation.clip), nullptr) << "the clip the train plays: " << animation.clip;
        EXPECT_TRUE(clipsBind(animation));
        engine::AudioSource* pass = train->trainPassSource.get();
        ASSERT_NE(pass, nullptr) << train->trianPassClip;
        ASSERT_NE(pass->clip(), nullptr);
        EXPECT_EQ(pass->clip()->name(), train->trianPassClip);
        EXPECT_TRUE(pass->loop);
        EXPECT_EQ(pass->spatialBlend, 1);
        EXPECT_EQ(pass->rolloffMode, engine::AudioRolloffMode::Linear);
        EXPECT_EQ(pass->minDistance, 0);
        EXPECT_EQ(pass->maxDistance, 200);
    }
    std::map<std::string, int> animals;
    for (auto* animal : engine.findObjectsOfType<MovingAnimalNew>(true)) {
        ++animals[cityOf(*animal)];
        auto* animation = animal->gameObject().getComponentInChildren<engine::Animation>(true);
        ASSERT_NE(animation, nullptr) << cityOf(*animal);
        EXPECT_NE(animation->state(animal->runClip), nullptr) << cityOf(*animal) << " " << animal->runClip;
        EXPECT_TRUE(clipsBind(*animation));
    }
    // Crocodiles are not counted, so this loop also passes when it finds none; that each city has
    // some is tested with the power-ups.
    for (auto* crocodile : engine.findObjectsOfType<MovingOCrocodileNew>(true)) {
        auto* animation = crocodile->gameObject().getComponentInChildren<engine::Animation>(true);
        ASSERT_NE(animation, nullptr) << cityOf(*crocodile);
        EXPECT_NE(animation->state(crocodile->runClip), nullptr);
        EXPECT_NE(animation->state(crocodile->attackClip), nullptr);
        EXPECT_TRUE(clipsBind(*animation));
    }
    for (const char* city : {"Bangkok", "NewYork", "Paris"}) {
        EXPECT_GT(trains[city], 0) << city;
        EXPECT_GT(animals[city], 0) << city;
    }
}

// A laid train starts its pass loop at once, with its own pitch and loudness; its clip
// waits until the train is 200 from the runner and then rocks the body and turns the
// axles. The run's pause holds both, and recycling the piece stops both.
TEST_F(MoverClipsTest, ATrainSoundsAsItIsLaidAndRocksOnceNearTheRunner) {
    auto* train = layPieceHolding<MovingTrainNew>();
    ASSERT_NE(train, nullptr);
    engine::AudioSource* pass = train->trainPassSource.get();
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->isPlaying()) << "asked for when the train was laid";
    EXPECT_GE(pass->pitch, 0.8f);
    EXPECT_LE(pass->pitch, 1.1f);
    EXPECT_GE(pass->volume, 0.1f);
    EXPECT_LE(pass->volume, 0.6f);
    auto* animation = train->gameObject().getComponentInChildren<engine::Animation>(true);
    ASSERT_NE(animation, nullptr);
    // Only beyond 200 does a clip that is not playing prove anything, so the distance is made sure
    // of first.
    ASSERT_GT(train->transform().position().z - runner->z, 200) << "laid well ahead";
    EXPECT_FALSE(animation->isPlaying());

    standBefore(*train, 150);
    engine.step(kDt);
    EXPECT_TRUE(animation->isPlaying(animation->clip));
    engine::GameObject* body = animation->gameObject().findPath("movingTrain/Body");
    engine::GameObject* axle = animation->gameObject().findPath("movingTrain/AxleFront");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(axle, nullptr);
    engine.stepFrames(6, kDt);
    // The remainder brings an angle to its nearest distance from a whole turn: 359.9 becomes -0.1
    // and fails, 359 becomes -1 and passes. Without it, a body that barely moved backwards would
    // read as almost 360.
    EXPECT_GT(std::abs(std::remainder(body->transform().localEulerAngles().z, 360.0f)), 0.3f) << "it rocks";
    EXPECT_GT(std::abs(std::remainder(axle->transform().localEulerAngles().x, 360.0f)), 20.0f) << "it rolls";

    // No step is taken between the pause and the checks, so the call itself has to reach both the
    // sound and the clip.
    game->TriggerPause(true);
    EXPECT_TRUE(pass->isPaused());
    EXPECT_FALSE(animation->isPlaying());
    game->TriggerPause(false);
    EXPECT_TRUE(pass->isPlaying());
    EXPECT_TRUE(animation->isPlaying(animation->clip));

    train->getComponent<TrackObjectNew>()->Deactivate();
    EXPECT_FALSE(pass->isPlaying());
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(animation->enabled());
}

// Clearing the track ahead (after a revive or a landing) lifts a train away whole: what
// the runner hits and what it sees go together, and the train moving on does not bring
// either back.
TEST_F(MoverClipsTest, AClearedTrainTakesItsLookWithItsBox) {
    auto* train = layPieceHolding<MovingTrainNew>();
    ASSERT_NE(train, nullptr);
    auto* piece = train->gameObject().getComponentInParent<TrackPieceNew>();
    piece->DeactivateObstacles(piece->EndZ() + 1000);
    // From 150 away the train is near enough to move, and the steps give it the chance to write
    // its position again after it was cleared.
    standBefore(*train, 150);
    engine.stepFrames(3, kDt);
    auto renderers = train->gameObject().getComponentsInChildren<engine::Renderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (auto* renderer : renderers) {
        EXPECT_LT(renderer->transform().position().y, -500) << renderer->gameObject().name();
    }
    auto* box = train->gameObject().getComponentInChildren<engine::Collider>(true);
    ASSERT_NE(box, nullptr);
    // The top of the box is measured, so no part of it can still reach up to the track.
    EXPECT_LT(box->bounds().max.y, -500);
    piece->RestoreHiddenObstacles();
    EXPECT_NEAR(box->bounds().min.y, 0, 0.01) << "on the rails again";
}

// An animal stands still where it waits and trots, legs swinging, once it sets off.
TEST_F(MoverClipsTest, AnAnimalTrotsInWithItsRunClip) {
    auto* animal = layPieceHolding<MovingAnimalNew>();
    ASSERT_NE(animal, nullptr);
    auto* animation = animal->gameObject().getComponentInChildren<engine::Animation>(true);
    ASSERT_NE(animation, nullptr);
    // Read before the animal moves: the child's local z is how far from the meeting point it
    // waits, and the distances below are worked out from it.
    const float waiting = animal->child->transform().localPosition().z;
    ASSERT_GT(animal->transform().position().z - runner->z, waiting / animal->speed) << "laid well ahead";
    EXPECT_FALSE(animation->isPlaying());

    // The animal sets off once the runner is within the waiting distance divided by its speed.
    // Waiting 100 away at a speed of 0.5 that is 200, and nine tenths of it, 180, is just inside.
    standBefore(*animal, 0.9f * waiting / animal->speed);
    engine.step(kDt);
    EXPECT_TRUE(animation->isPlaying(animal->runClip));
    engine::GameObject* leg = animal->child->findPath("animal/Torso/LegFL");
    ASSERT_NE(leg, nullptr);
    // The leg is compared with its angle after the first step and not with 0, because its resting
    // pose need not be 0.
    const float swing = leg->transform().localEulerAngles().x;
    engine.stepFrames(6, kDt);
    EXPECT_GT(std::abs(std::remainder(leg->transform().localEulerAngles().x - swing, 360.0f)), 10.0f);

    animal->getComponent<TrackObjectNew>()->Deactivate();
    EXPECT_FALSE(animation->isPlaying());
}

// The same run drawn off screen, to look at.
class MoverLookTest : public MoverClipsTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Screen size and render settings are shared by the whole process, and a destructor puts them
    // back even when the test was skipped or an assertion ended it early.
    ~MoverLookTest() override {
        engine::Screen::setSize(screenWidth, screenHeight);
        engine::RenderSettings::reset();
    }
    void SetUp() override {
        // The renderer is added before the run is set up. The skip returns from SetUp, so a
        // machine that cannot draw off screen leaves before the base fixture does its work.
        render = test_support::addOffscreenRender(engine, GetParam().first, GetParam().second, renderError);
        if (!render) {
            GTEST_SKIP() << renderError;
        }
        MoverClipsTest::SetUp();
    }

    // Both are read while the fixture is constructed, before SetUp can change the size for the
    // offscreen picture.
    const int screenWidth = engine::Screen::width();
    const int screenHeight = engine::Screen::height();
    engine::RenderSystem* render = nullptr;
    std::string renderError;
};

TEST_P(MoverLookTest, AMovingTrainComingDownItsLane) {
    auto* train = layPieceHolding<MovingTrainNew>();
    ASSERT_NE(train, nullptr);
    standBefore(*train, 60);
    engine.stepFrames(12, kDt);
    auto* animation = train->gameObject().getComponentInChildren<engine::Animation>(true);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isPlaying(animation->clip));
    ASSERT_NE(render->screenshot(), nullptr);
    test_support::keepScreenshot(*render, "run_moving_train");
}

TEST_P(MoverLookTest, AnAnimalTrottingIn) {
    auto* animal = layPieceHolding<MovingAnimalNew>();
    ASSERT_NE(animal, nullptr);
    standBefore(*animal, 60);
    engine.stepFrames(8, kDt);
    auto* animation = animal->gameObject().getComponentInChildren<engine::Animation>(true);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isPlaying(animal->runClip));
    ASSERT_NE(render->screenshot(), nullptr);
    test_support::keepScreenshot(*render, "run_animal");
}

// Each of the two scenes runs once upright and once wide, four tests in all.
INSTANTIATE_TEST_SUITE_P(Sizes, MoverLookTest, ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

} // namespace
