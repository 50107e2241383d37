/*
 * Checks the run camera's flash, shake, wobble and fisheye, first through the numbers the
 * components hold and then through pixels of an off-screen render. The numeric tests build a bare
 * camera or load the camera rig, start an effect and step the engine in fixed frames. The pixel
 * tests draw a red box on blue and sample one point after a frame. The follow camera's instance,
 * the screen size and the render settings outlive a single engine, so the fixtures reset or
 * restore them.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/run/CameraCullingNew.h"
#include "game/run/CameraShakeControllerNew.h"
#include "game/run/CameraWobbleControllerNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/ConcavePostTreatment.h"
#include "support/OffscreenRender.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// At this step 0.3 s is 18 frames, and a tolerance of 0.04 s is a little over two frames.
constexpr float kDt = 1.0f / 60.0f;

class CameraEffectsTest : public ::testing::Test {
protected:
    CameraEffectsTest() { CharacterCameraNew::ResetInstance(); }
    ~CameraEffectsTest() override {
        // The instance is cleared after the engine has finished with the rig, so the next test
        // does not find a camera that belonged to this engine.
        engine.shutdown();
        CharacterCameraNew::ResetInstance();
    }

    // The shipped camera rig, started by one frame.
    CharacterCameraNew& rig() {
        engine::GameObject* object = engine.instantiate("prefabs/character/CameraRig");
        EXPECT_NE(object, nullptr);
        auto* camera = object->getComponentInChildren<CharacterCameraNew>(true);
        EXPECT_NE(camera, nullptr);
        engine.step(kDt);
        return *camera;
    }

    // The single step lets the component start up. Tests rely on the state it leaves: disabled,
    // with its material present and no fade running.
    CameraCullingNew& flash() {
        auto& object = engine.createObject("Camera");
        object.addComponent<engine::Camera>();
        auto& culling = object.addComponent<CameraCullingNew>();
        engine.step(kDt);
        return culling;
    }

    engine::Engine engine;
};

TEST_F(CameraEffectsTest, AFlashFadesToItsColourHoldsAndComesBackInAboutNineTenthsOfASecond) {
    CameraCullingNew& culling = flash();
    EXPECT_FALSE(culling.enabled()) << "no image pass before the first flash";
    ASSERT_NE(culling.mat, nullptr) << "the fade shader is an asset";
    culling.SetToAndThenBack(engine::Color(1, 1, 1, 1), 0.3f, 0.3f, 0.3f);
    EXPECT_EQ(culling.mat->getColor("_Color").r, 1.0f);
    // -1 marks a moment not seen yet. Each is stored once, and the start of uncovering is looked
    // for only after full cover, since Tint is above 0 during the fade-in as well.
    float fullyCovered = -1, uncoverStarts = -1, off = -1;
    for (int frame = 1; frame <= 90 && off < 0; ++frame) {
        engine.step(kDt);
        const float t = static_cast<float>(frame) * kDt;
        // Tint runs from 1 for the plain image to 0 for full cover. The exact comparison requires
        // the fade to arrive at 0 itself and not merely near it.
        if (fullyCovered < 0 && culling.Tint() == 0) {
            fullyCovered = t;
        }
        if (fullyCovered >= 0 && uncoverStarts < 0 && culling.Tint() > 0) {
            uncoverStarts = t;
        }
        if (!culling.enabled()) {
            off = t;
        }
    }
    EXPECT_NEAR(fullyCovered, 0.3f, 0.04f);
    EXPECT_NEAR(uncoverStarts, 0.6f, 0.04f);
    EXPECT_NEAR(off, 0.9f, 0.05f);
    EXPECT_EQ(culling.Tint(), 1.0f) << "the plain image is back";
    EXPECT_EQ(culling.state, CameraCullingBase::FadeState::None);
}

TEST_F(CameraEffectsTest, ANewFlashRestartsFromTheFadeInAndPhasesWithoutLengthEndAtOnce) {
    CameraCullingNew& culling = flash();
    culling.SetToAndThenBack(engine::Color(0, 0, 0, 1), 0.3f, 0.3f, 0.3f);
    // 45 frames are 0.75 s, past the 0.6 s of fade-in and hold, so the flash is caught partly
    // uncovered. The restart must then begin near the plain image and not carry on from that
    // half-covered tint.
    engine.stepFrames(45, kDt);
    ASSERT_EQ(culling.state, CameraCullingBase::FadeState::FadeOut);
    culling.SetToAndThenBack(engine::Color(0, 0, 0, 1), 0.3f, 0.3f, 0.3f);
    EXPECT_EQ(culling.state, CameraCullingBase::FadeState::FadeIn);
    EXPECT_GT(culling.Tint(), 0.9f);

    // With three phases of zero length the whole flash has to be over within four frames and leave
    // the plain image behind.
    culling.SetToAndThenBack(engine::Color(0, 0, 0, 1), 0, 0, 0);
    engine.stepFrames(4, kDt);
    EXPECT_FALSE(culling.enabled());
    EXPECT_EQ(culling.Tint(), 1.0f);
}

TEST_F(CameraEffectsTest, TheFlashRecordOfTheCameraIsUsedAndHandedBack) {
    CameraCullingNew& culling = flash();
    culling.defaultFadeData.color = engine::Color(0.2f, 0.4f, 0.6f, 1);
    culling.defaultFadeData.fadeInDuration = 0.5f;
    // Without arguments the call takes colour and durations from the component's own record and
    // returns that record, so a caller can read the timing of the flash it started.
    const FadeDataNew used = culling.SetToAndThenBack();
    EXPECT_EQ(used.fadeInDuration, 0.5f);
    EXPECT_EQ(culling.fadeup, 0.5f);
    EXPECT_FLOAT_EQ(culling.mat->getColor("_Color").b, 0.6f);
}

TEST_F(CameraEffectsTest, TheTransparentEffectsLayerGetsItsOwnCullDistance) {
    CameraCullingNew& culling = flash();
    // The distances are kept as 32 entries, one for each layer, where 0 leaves a layer on the far
    // plane. Setting layer 1 must fill the list without giving another layer a distance.
    culling.TransparentFXCullingDistance(350);
    auto* camera = culling.getComponent<engine::Camera>();
    EXPECT_EQ(camera->layerCullDistance(1), 350);
    ASSERT_EQ(camera->layerCullDistances.size(), 32u);
    EXPECT_EQ(camera->layerCullDistances[0], 0) << "the other layers keep the far plane";
    EXPECT_EQ(camera->layerCullDistances[16], 0);
}

TEST_F(CameraEffectsTest, AShakeFadesOutOverItsLengthAndARestartClearsIt) {
    auto& object = engine.createObject("Camera");
    auto& shake = object.addComponent<CameraShakeControllerNew>();
    engine.step(kDt);
    EXPECT_EQ(shake.UpdateShakeController(), glm::vec3(0)) << "idle: no offset";
    shake.Shake();
    // Counts the frames that have an offset: 0.5 s at 60 frames a second is 30, give or take one
    // at the ends. The loop runs twice as long so that the return to zero is covered too.
    int moving = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.step(kDt);
        if (shake.UpdateShakeController() != glm::vec3(0)) {
            ++moving;
        }
    }
    EXPECT_NEAR(moving, 30, 1) << "0.5 s of shaking";
    EXPECT_EQ(shake.AnimationTime, 1.0f);

    shake.Shake();
    shake.UpdateShakeController();
    shake.UpdateShakeController();
    // Two frames of 1/60 s are about 0.07 of a 0.5 s shake, so the normalised time must still be
    // below 0.1 when the restart puts it back to 0.
    EXPECT_LT(shake.AnimationTime, 0.1f);
    shake.Shake();
    EXPECT_EQ(shake.AnimationTime, 0.0f);
    EXPECT_EQ(shake.diff, glm::vec3(0)) << "a restart begins at full strength from the centre";
}

TEST_F(CameraEffectsTest, AWobbleFollowsItsCurvesAndRestsAtTheirEnd) {
    auto& object = engine.createObject("Camera");
    auto& wobble = object.addComponent<CameraWobbleControllerNew>();
    // Both curves are multiplied by the intensity and x is negated. At the end of the curves that
    // gives -(0.5 * 2) = -1 and 0.25 * 2 = 0.5; at their start it gives -(1 * 2) = -2 and 0. Rest
    // is the curves' end value, not a zero offset.
    wobble.WobbleIntensity = 2;
    wobble.WobbleX_AC = engine::AnimationCurve::linear(0, 1, 1, 0.5f);
    wobble.WobbleY_AC = engine::AnimationCurve::linear(0, 0, 1, 0.25f);
    engine.step(kDt);
    EXPECT_EQ(wobble.UpdateWobbleController(), glm::vec3(-1, 0.5f, 0)) << "at rest: the curves at 1";
    wobble.Wobble();
    // The first update after Wobble() must return the starting values themselves, not those of one
    // frame later.
    EXPECT_EQ(wobble.UpdateWobbleController(), glm::vec3(-2, 0, 0)) << "the curves at 0";
    engine.stepFrames(40, kDt);
    for (int i = 0; i < 40; ++i) {
        wobble.UpdateWobbleController();
    }
    EXPECT_EQ(wobble.UpdateWobbleController(), glm::vec3(-1, 0.5f, 0));
}

TEST_F(CameraEffectsTest, TheFollowCameraAddsTheShakeUntilItHasFadedOut) {
    CharacterCameraNew& camera = rig();
    ASSERT_NE(camera.ShakeController(), nullptr) << "the rig carries its effects";
    const glm::vec3 runner(0, 0, 500);
    camera.StartRun(runner, glm::quat(1, 0, 0, 0));
    // With an identity rotation and a runner that stands still, the camera's place is the runner
    // plus the configured offset, so a distance from it comes from the shake.
    const glm::vec3 rest = runner + camera.CurrentCameraConfig.PositionOffset;
    camera.ShakeController()->Shake();
    engine.step(kDt);
    camera.UpdatePosition(runner, glm::quat(1, 0, 0, 0), kDt, true);
    EXPECT_GT(glm::length(camera.transform().position() - rest), 0.0f);
    // 40 frames are about 0.67 s, longer than the 0.5 s shake. The small limit below leaves room
    // for rounding.
    engine.stepFrames(40, kDt);
    for (int i = 0; i < 40; ++i) {
        camera.UpdatePosition(runner, glm::quat(1, 0, 0, 0), kDt, true);
    }
    EXPECT_LT(glm::length(camera.transform().position() - rest), 1e-3f);
}

TEST_F(CameraEffectsTest, TheFisheyeIsSwitchedAndScaledThroughTheFollowCamera) {
    CharacterCameraNew& camera = rig();
    auto* fisheye = camera.concavePostTreatment.get();
    ASSERT_NE(fisheye, nullptr);
    EXPECT_FALSE(fisheye->enabled()) << "off until a user switches it on";
    ASSERT_NE(fisheye->Material(), nullptr);
    const float created = fisheye->orginDistortion;
    EXPECT_EQ(created, 0.2f);

    camera.SetConcavePostTreatmentEnable(true);
    camera.SetConcavePostTreatmentPercent(0);
    EXPECT_TRUE(fisheye->enabled());
    EXPECT_EQ(fisheye->distortion, 0.0f);
    // Asking for the effect's material writes the current distortion into it, so this call has to
    // come before the shader value is read.
    fisheye->imageEffectMaterial();
    EXPECT_EQ(fisheye->Material()->getFloat("_Distortion"), 0.0f);

    // The argument scales the strength the component was created with, not the current one: after
    // 0 was set, 1 still brings back 0.2.
    fisheye->SetDistortion(1);
    EXPECT_EQ(fisheye->distortion, created);
    fisheye->imageEffectMaterial();
    EXPECT_EQ(fisheye->Material()->getFloat("_Distortion"), created);
    camera.SetConcavePostTreatmentEnable(false);
    EXPECT_FALSE(fisheye->enabled());
}

// The passes drawn for real on the off-screen GL driver: a blue background and a small
// red box in the middle.
class CameraEffectsOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything can fail or change the size, because gtest runs TearDown even
        // after a fatal failure in SetUp.
        screenWidth = engine::Screen::width();
        screenHeight = engine::Screen::height();
        std::string error;
        auto system = test_support::offscreenRenderSystem(160, 120, error);
        ASSERT_NE(system, nullptr) << "no off-screen GL context: " << error;
        // The plain pointer is taken before the move gives the system to the engine, which owns it
        // from then on.
        render = system.get();
        engine.addSystem(std::move(system));
        camera = &engine.createObject("Camera");
        camera->transform().setPosition({0, 0, -10});
        auto& view = camera->addComponent<engine::Camera>();
        view.setClearFlags(engine::ClearFlags::SolidColor);
        view.backgroundColor = engine::Color(0, 0, 1);
        auto& box = engine.createObject("Box");
        box.transform().setLocalScale({2, 2, 2});
        auto& renderer = box.addComponent<engine::MeshRenderer>();
        renderer.setSharedMaterial(std::make_shared<engine::Material>(engine::Shader::find("Unlit")));
        renderer.material()->setColor(engine::Color(1, 0, 0));
    }

    // The screen size is the process's; the other suites expect theirs back.
    void TearDown() override {
        engine.shutdown();
        engine::Screen::setSize(screenWidth, screenHeight);
        engine::RenderSettings::reset();
    }

    engine::Color pixelAfterFrame(int x, int y) {
        engine.step(kDt);
        auto image = render->screenshot();
        // A missing screenshot reads as transparent black, which fails the checks for a full
        // colour channel instead of dereferencing null.
        return image ? image->getPixel(x, y) : engine::Color(0, 0, 0, 0);
    }

    engine::Engine engine;
    engine::RenderSystem* render = nullptr;
    engine::GameObject* camera = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
};

TEST_F(CameraEffectsOnScreenTest, TheFlashCoversTheImageWithItsColourAndGivesItBack) {
    auto& culling = camera->addComponent<CameraCullingNew>();
    EXPECT_EQ(pixelAfterFrame(2, 2).b, 1.0f) << "no pass before a flash";
    // With no fade-in the very next frame is fully covered. Hold and fade-out take 0.7 s, so the
    // 60 frames below, one second, outlast them. Pixel (2, 2) lies in the corner, away from the
    // box.
    culling.SetToAndThenBack(engine::Color(0, 1, 0, 1), 0, 0.5f, 0.2f);
    const engine::Color covered = pixelAfterFrame(2, 2);
    EXPECT_NEAR(covered.g, 1.0f, 0.03f);
    EXPECT_NEAR(covered.b, 0.0f, 0.03f);
    engine.stepFrames(60, kDt);
    ASSERT_FALSE(culling.enabled());
    EXPECT_NEAR(pixelAfterFrame(2, 2).b, 1.0f, 0.03f) << "the plain image is back";
}

TEST_F(CameraEffectsOnScreenTest, TheFisheyeMagnifiesTheMiddleByItsStrength) {
    auto& fisheye = camera->addComponent<ConcavePostTreatment>();
    fisheye.setEnabled(false);
    // Just right of the box: background on the plain image.
    EXPECT_NEAR(pixelAfterFrame(96, 60).b, 1.0f, 0.03f);
    fisheye.setEnabled(true);
    fisheye.distortion = 0;
    EXPECT_NEAR(pixelAfterFrame(96, 60).b, 1.0f, 0.03f) << "no strength, no change";
    // The centre of the 160 by 120 image is (80, 60), so the sampled pixel is 16 to its right,
    // outside the plain box. Magnifying the middle pushes the box's edge past it and turns blue to
    // red.
    fisheye.distortion = 0.5f;
    EXPECT_NEAR(pixelAfterFrame(96, 60).r, 1.0f, 0.03f) << "the box grows over it";
}

} // namespace
