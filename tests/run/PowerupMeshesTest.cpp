/*
 * Checks that the runner's power-up meshes are shown while their power-up is active, and that they
 * sit where the body holds them. The checking tests start from a mesh that is not drawn, give the
 * power-up through the game, step the engine, and look again once the power-up is over. A null
 * renderer is enough for that; a derived fixture swaps in an offscreen one through addRender to
 * keep pictures. SetUp depends on its order: profile and upgrades first, then the renderer, then
 * the run.
 */
#include "ShippedRunFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunningNew.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/SuperShoesNew.h"
#include "support/OffscreenRender.h"

#include <gtest/gtest.h>

namespace {

// A missing renderer counts as not drawn, so only a check that expects true proves that the mesh
// exists.
bool drawn(const engine::Renderer* renderer) {
    return renderer && renderer->isActiveAndEnabled();
}

// The shipped runner in a run of the shipped cities: its power-up meshes come and go with
// the power-ups themselves.
class PowerupMeshesTest : public ShippedRunFixture {
protected:
    ~PowerupMeshesTest() override { PlayerInfoNew::ResetInstance(); }

    void SetUp() override {
        PlayerInfoNew::ResetInstance();
        // Power-up durations come from the upgrade tiers, so the file has to be loaded before
        // anything asks for one.
        ASSERT_TRUE(UpgradesNew::LoadFile());
        // A virtual call, so the derived fixture decides what is drawn with; a skip here returns
        // before the run is set up.
        if (!addRender()) {
            GTEST_SKIP() << renderError;
        }
        ShippedRunFixture::SetUp();
        model = CharacterRenderingNew::Instance()->characterModel.get();
        ASSERT_NE(model, nullptr);
        runner->StopStumble();
    }

    // The power-up's whole time with the runner standing still, so nothing on the track
    // ends the run meanwhile.
    void outlast(PropTypeNew kind) {
        game->running->Pause(true);
        // The division is cut to whole frames and 10 more are added, so that the time is surely
        // over: 10 seconds in steps of 1/60 come to 610 frames. Only the running state is paused,
        // so the power-up's timer counts on.
        engine.stepFrames(static_cast<int>(PlayerInfoNew::Instance().GetPowerupDuration(kind) / kDt) + 10,
                          kDt);
        game->running->Pause(false);
        engine.step(kDt);
    }

    // Drawn headless, as `runner` draws: skinned meshes are posed for every frame.
    virtual bool addRender() {
        render = test_support::addNullRender(engine);
        return true;
    }

    CharacterModelNew* model = nullptr;
    engine::RenderSystem* render = nullptr;
    std::string renderError;
};

// The same run drawn off screen at the phone's size, to look at.
class PowerupMeshesLookTest : public PowerupMeshesTest {
protected:
    // The tests after this one read the screen at the size they expect.
    ~PowerupMeshesLookTest() override {
        engine::Screen::setSize(screenWidth, screenHeight);
        engine::RenderSettings::reset();
    }

    bool addRender() override {
        // A null result makes SetUp skip the test with the reason left in renderError.
        render = test_support::addOffscreenRender(engine, 540, 960, renderError);
        return render != nullptr;
    }

    const int screenWidth = engine::Screen::width();
    const int screenHeight = engine::Screen::height();
};

TEST_F(PowerupMeshesTest, TheMagnetIsHeldUpInTheHandWhileItRuns) {
    EXPECT_FALSE(drawn(model->meshCoinMagnet.get()));
    game->Attachment().Add(CoinMagnetNew::Instance());
    engine.step(kDt);
    ASSERT_TRUE(CoinMagnetNew::Instance().IsActive);
    EXPECT_TRUE(drawn(model->meshCoinMagnet.get()));
    engine::AnimationState* hold = model->characterAnimation->state("hold_magnet");
    ASSERT_NE(hold, nullptr);
    EXPECT_TRUE(hold->enabled());
    // The hold has a layer of its own, which lets the run clip play on beneath it.
    EXPECT_EQ(hold->layer, 3);
    EXPECT_TRUE(model->characterAnimation->isPlaying("run")) << "the legs keep running under the raised arm";

    outlast(PropTypeNew::coinmagnet);
    EXPECT_FALSE(CoinMagnetNew::Instance().IsActive);
    EXPECT_FALSE(drawn(model->meshCoinMagnet.get()));
    EXPECT_FALSE(hold->enabled());
}

TEST_F(PowerupMeshesTest, TheSuperShoesAreOnTheFeetWhileTheyRun) {
    engine::SkinnedMeshRenderer* shoes = model->meshSuperShoes.get();
    ASSERT_NE(shoes, nullptr);
    EXPECT_FALSE(drawn(shoes));
    game->Attachment().Add(SuperShoesNew::Instance());
    engine.stepFrames(10, kDt);
    ASSERT_TRUE(SuperShoesNew::Instance().IsActive);
    ASSERT_TRUE(drawn(shoes));
    // Each shoe sits under its foot as the legs swing through the run.
    for (std::size_t leg = 0; leg < 2; ++leg) {
        glm::vec3 sum(0);
        int count = 0;
        const auto& posed = shoes->mesh()->positions;
        // Averages the vertices that hang on this leg's bone, numbered 0 for the left and 1 for
        // the right. The positions are those of the posed mesh in the renderer's own space, so the
        // centre is turned into a world position before it is compared with the foot.
        for (std::size_t v = 0; v < posed.size(); ++v) {
            if (shoes->vertexBones()[v] == leg) {
                sum += posed[v];
                ++count;
            }
        }
        // Also keeps the division below from dividing by zero.
        ASSERT_GT(count, 0);
        const glm::vec3 centre = shoes->transform().transformPoint(sum / static_cast<float>(count));
        engine::GameObject* foot = model->gameObject().findPath(leg == 0 ? "root/pelvis/LegL/leftFoot"
                                                                         : "root/pelvis/LegR/rightFoot");
        ASSERT_NE(foot, nullptr);
        EXPECT_LT(glm::distance(centre, foot->transform().position()), 0.5f) << "leg " << leg;
    }

    outlast(PropTypeNew::supershoes);
    EXPECT_FALSE(SuperShoesNew::Instance().IsActive);
    EXPECT_FALSE(drawn(shoes));
}

TEST_F(PowerupMeshesTest, TheBoardHangsFromTheMountWhichShowsOnlyDuringTheRide) {
    ASSERT_NE(model->BoneHelmet(), nullptr);
    EXPECT_FALSE(drawn(model->meshHelmet.get()));
    PlayerInfoNew::Instance().tutorialStep(1);
    game->running->HandleDoubleTap();
    engine.step(kDt);
    HelmetNew& helmet = HelmetNew::Instance();
    ASSERT_TRUE(helmet.IsActive);
    EXPECT_TRUE(drawn(model->meshHelmet.get()));
    ASSERT_NE(helmet.helm.get(), nullptr);
    EXPECT_EQ(helmet.helm->parent(), model->BoneHelmet()) << "the board rides on the board bone";

    // The hit ends the ride, yet the board stays through the crash sequence, so 120 frames pass
    // with the runner held still before the mesh is expected gone.
    game->running->HandleCriticalHit(true);
    game->running->Pause(true);
    engine.stepFrames(120, kDt);
    game->running->Pause(false);
    engine.step(kDt);
    EXPECT_FALSE(helmet.IsActive);
    EXPECT_FALSE(drawn(model->meshHelmet.get()));
}

TEST_F(PowerupMeshesTest, TheFlypackIsOnTheBackFromLiftOffToLanding) {
    // The list must not be empty, since the next line reads its first mesh.
    ASSERT_FALSE(model->meshFlypack.empty());
    EXPECT_FALSE(drawn(model->meshFlypack.front().get()));
    game->PickupFlypack();
    engine.step(kDt);
    ASSERT_FALSE(game->IsInRunningMode());
    for (auto& mesh : model->meshFlypack) {
        EXPECT_TRUE(drawn(mesh.get()));
    }
    // The flight is stepped until it lands, with 2400 frames as a limit so that a flight that
    // never lands fails the assertion below and does not hang.
    for (int frame = 0; frame < 60 * 40 && !game->IsInRunningMode(); ++frame) {
        engine.step(kDt);
    }
    ASSERT_TRUE(game->IsInRunningMode()) << "the flight lands";
    for (auto& mesh : model->meshFlypack) {
        EXPECT_FALSE(drawn(mesh.get()));
    }
}

TEST_F(PowerupMeshesLookTest, ARunWithTheMagnetAndTheSuperShoes) {
    game->Attachment().Add(CoinMagnetNew::Instance());
    game->Attachment().Add(SuperShoesNew::Instance());
    engine.stepFrames(20, kDt);
    // Asserted before the picture is taken, so none is kept with a power-up missing.
    ASSERT_TRUE(drawn(model->meshCoinMagnet.get()));
    ASSERT_TRUE(drawn(model->meshSuperShoes.get()));
    auto image = render->screenshot();
    ASSERT_NE(image, nullptr);
    test_support::keepScreenshot(*render, "run_magnet_shoes");
}

TEST_F(PowerupMeshesLookTest, ARunOnAHoverboard) {
    PlayerInfoNew::Instance().tutorialStep(1);
    game->running->HandleDoubleTap();
    engine.stepFrames(20, kDt);
    ASSERT_TRUE(drawn(model->meshHelmet.get()));
    ASSERT_NE(render->screenshot(), nullptr);
    test_support::keepScreenshot(*render, "run_hoverboard");
}

} // namespace
