/*
 * Runs the small components that steer a character's clips, plus the high-five collider on the
 * model's hand, each in an engine of its own. Clips are made in code with known lengths, so the
 * frame on which one ends can be counted. Requests go in through direct calls, messages or
 * synthetic touches, and the results are read back from the animation state or from event
 * counters.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "game/run/AnimationActivatorNew.h"
#include "game/run/AnimationCtrlNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/RightHandColliderNew.h"
#include "game/run/RunnerAnimationNew.h"
#include "game/track/TrackObjectNew.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The length is given solely as the time of the curve's last key. The empty path animates the
// object that holds the Animation itself.
std::shared_ptr<engine::AnimationClip> clipOf(const char* name, float length, engine::WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->addPositionCurve("", {{0.0f, glm::vec3(0)}, {length, glm::vec3(1)}});
    clip->setWrapMode(wrap);
    return clip;
}

TEST(AnimationComponentsTest, TheRunSpeedsUpOnlyAtTheFirstEventOfTheProcess) {
    engine::Engine engine;
    auto& runner = engine.createObject("Runner");
    auto& animation = runner.addComponent<engine::Animation>();
    runner.addComponent<RunnerAnimationNew>();
    engine.step(1.0f / 60);
    engine::AnimationState* run = animation.addClip(clipOf("run", 1, engine::WrapMode::Loop), "run");
    // The flag is static and outlives the engine, so it is cleared here to make the next event
    // count as the first, and again at the end so that later tests do not inherit it.
    RunnerAnimationNew::addedListeners = false;
    engine::AnimationEvent event;
    event.functionName = "SetAnimationSpeedEvent";
    event.animationState = run;
    // Any value other than 1 will do: it makes visible whether the event wrote the speed.
    run->speed = 3;
    // The handler is found by name and takes the event wrapped in std::any, and the clip state to
    // change travels inside the event.
    runner.sendMessage("SetAnimationSpeedEvent", std::any(event));
    // Without a run the speed ratio is 1, and the factor gives speed 1.
    EXPECT_FLOAT_EQ(run->speed, 1);
    run->speed = 3;
    runner.sendMessage("SetAnimationSpeedEvent", std::any(event));
    EXPECT_FLOAT_EQ(run->speed, 3) << "later events change nothing";
    RunnerAnimationNew::addedListeners = false;
}

// The quit clip lasts 0.5 s, which is 30 frames. A request made meanwhile is dropped and not
// queued: after 36 frames nothing holds the figure up, whereas a queued enter clip would still be
// running then.
TEST(AnimationComponentsTest, AMenuFigureFinishesItsQuitClipBeforeItHearsAnotherRequest) {
    engine::Engine engine;
    auto& figure = engine.createObject("Figure");
    auto& animation = figure.addComponent<engine::Animation>();
    animation.addClip(clipOf("enter", 0.5f, engine::WrapMode::Once), "enter");
    animation.addClip(clipOf("quit", 0.5f, engine::WrapMode::Once), "quit");
    animation.addClip(clipOf("idle", 1, engine::WrapMode::Loop), "idle");
    auto& ctrl = figure.addComponent<AnimationCtrlNew>();
    ctrl.enterName = "enter";
    ctrl.quitName = "quit";
    ctrl.idleName = "idle";
    // Names a clip that was not added, for the PlaySelectAni check below.
    ctrl.selectName = "missing";
    engine.step(1.0f / 60);
    ctrl.PlayQuitAni();
    EXPECT_TRUE(ctrl.IsInAnimation());
    ctrl.PlayEnterAni();
    // Six frames are 0.1 s, well inside the quit clip, so the enter clip would show here if it had
    // cut in.
    engine.stepFrames(6, 1.0f / 60);
    EXPECT_FALSE(animation.isPlaying("enter"));
    engine.stepFrames(30, 1.0f / 60);
    EXPECT_FALSE(ctrl.IsInAnimation());
    ctrl.PlaySelectAni(); // no such clip: ignored
    EXPECT_FALSE(ctrl.IsInAnimation());
    // IsInAnimation() tells whether a clip that ends is holding back other requests. A looping
    // clip has no end to wait for, so it must not count.
    ctrl.PlayIdleAni();
    EXPECT_FALSE(ctrl.IsInAnimation()) << "a looping clip holds nothing up";
    engine.step(1.0f / 60);
    EXPECT_TRUE(animation.isPlaying("idle"));
}

// Activating the object is not enough to run its clip: the Animation stays disabled until
// OnActivate(), and OnDeactivate() both disables and stops it.
TEST(AnimationComponentsTest, ATrackObjectsClipsRunWhileItsPieceIsLaid) {
    engine::Engine engine;
    auto& object = engine.createObject("Sign");
    // Kept inactive while it is put together, so that no component is active before the others are
    // there and the clip name is set.
    object.setActive(false);
    object.addComponent<TrackObjectNew>();
    auto& animation = object.addComponent<engine::Animation>();
    animation.clip = "spin";
    auto& activator = object.addComponent<AnimationActivatorNew>();
    object.setActive(true);
    animation.addClip(clipOf("spin", 1, engine::WrapMode::Loop), "spin");
    EXPECT_FALSE(animation.enabled());
    activator.OnActivate();
    EXPECT_TRUE(animation.enabled());
    EXPECT_TRUE(animation.isPlaying("spin"));
    activator.OnDeactivate();
    EXPECT_FALSE(animation.enabled());
    EXPECT_FALSE(animation.isPlaying());
}

} // namespace

namespace {

// A camera looking down +z at a model whose right hand holds the high-five collider.
class HighFiveTest : public ::testing::Test {
protected:
    // The camera sits at x = y = 0, so the middle of the screen looks straight along the z axis.
    // The hand is 0.8 to the side, and the collider starts as a separate object outside the model.
    // The closing step lets the components run once, after which the collider is hidden.
    HighFiveTest() {
        engine::Screen::setSize(720, 1280);
        input = &engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
        auto& cam = engine.createObject("Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -20});
        cam.addComponent<engine::Camera>();
        auto& model = engine.createObject("Model");
        auto& hand = engine.createObject("rightHand", &model);
        hand.transform().setLocalPosition({-0.8f, 0, 0});
        characterModel = &model.addComponent<CharacterModelNew>();
        characterModel->rightHand = &hand;
        auto& hi5 = engine.createObject("Hi5");
        hi5.addComponent<engine::BoxCollider>().setSize({3, 3, 3});
        collider = &hi5.addComponent<RightHandColliderNew>();
        collider->_characterModel = characterModel;
        // Presses and releases are counted separately, so that a touch held down can be told from
        // a finished one.
        collider->OnHi5Pressed.subscribe([this] { ++pressed; });
        collider->OnHi5Released.subscribe([this] { ++released; });
        engine.step(kDt);
    }

    static constexpr float kDt = 1.0f / 60;
    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    CharacterModelNew* characterModel = nullptr;
    RightHandColliderNew* collider = nullptr;
    int pressed = 0;
    int released = 0;
};

TEST_F(HighFiveTest, TheHandWaitsHiddenThenAnswersAPressOnItsColliderOnly) {
    EXPECT_FALSE(collider->gameObject().activeSelf()) << "hidden until a menu enables it";
    // While the collider is hidden a tap must not reach it; four frames leave the tap time to
    // begin and end.
    input->synthetic().tap();
    engine.stepFrames(4, kDt);
    EXPECT_EQ(pressed, 0);

    // Enable() shows the collider and hangs it under the right hand. The hand is at x = -0.8 and
    // the collider 0.8 further along, which cancels out to the origin.
    collider->Enable();
    EXPECT_EQ(collider->gameObject().parent(), characterModel->rightHand.get());
    EXPECT_EQ(collider->transform().position(), glm::vec3(0)) << "0.8 along the bone puts it at the centre";
    // {360, 640} is the middle of the 720 by 1280 screen, so the ray meets the box at the origin.
    // The touch stays down, so a press is due but no release yet.
    input->synthetic().press({360, 640});
    engine.stepFrames(2, kDt);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 0);
    input->synthetic().release();
    engine.stepFrames(2, kDt);
    EXPECT_EQ(released, 1);

    // The ray through this corner passes the box by, so the count must stay at 1.
    input->synthetic().tap({40, 40}); // far from the hand
    engine.stepFrames(4, kDt);
    EXPECT_EQ(pressed, 1);
}

} // namespace
