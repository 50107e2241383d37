/*
 * Tests how an Animation component times, blends, queues and loads its clips. Apart from the
 * resource test, they put clips on an AnimRig, start them, move time on and read back positions,
 * weights or playing states. A clip held at one x shows its weight in the position, while a moving
 * clip shows its time, so the numbers are picked to make each expected blend easy to work out.
 * rig.engine.step runs a whole frame and rig.anim.step advances the component alone. Clips made
 * without a wrap mode end after one pass, which the queue tests rely on.
 */
#include "AnimRig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::AnimationState;
using engine::WrapMode;

// Tolerance for values that gather rounding error over repeated steps, since 0.1 has no exact
// binary form.
constexpr float kEps = 1e-4f;

TEST(AnimationTest, CrossFadeMovesWeightsOverTheFade) {
    AnimRig rig;
    rig.anim.addClip(moveClip("a", {"Body"}, 1, 1, 1, WrapMode::Loop), "a");
    rig.anim.addClip(moveClip("b", {"Body"}, 3, 3, 1, WrapMode::Loop), "b");
    ASSERT_TRUE(rig.anim.play("a"));
    rig.engine.step(0.1f);
    ASSERT_TRUE(rig.anim.crossFade("b", 0.3f));
    struct Row {
        float weightA, weightB;
        // Each 0.1 s step moves a third of the 0.3 s fade, so the first row puts the body at 2/3 *
        // 1 + 1/3 * 3 = 5/3. The last row checks that nothing moves on after the fade is over.
        bool aPlaying;
    } rows[] = {{2.0f / 3, 1.0f / 3, true}, {1.0f / 3, 2.0f / 3, true}, {0, 1, false}, {0, 1, false}};
    for (const auto& r : rows) {
        rig.engine.step(0.1f);
        EXPECT_NEAR(rig.anim["a"]->weight, r.weightA, kEps);
        EXPECT_NEAR(rig.anim["b"]->weight, r.weightB, kEps);
        EXPECT_EQ(rig.anim.isPlaying("a"), r.aPlaying);
        EXPECT_NEAR(rig.x(rig.body), r.weightA * 1 + r.weightB * 3, kEps) << "the pose blends by weight";
    }
    EXPECT_NEAR(rig.anim["b"]->time(), 0.4f, kEps) << "a clip that was not playing starts from its beginning";
}

TEST(AnimationTest, CrossFadeKeepsTheTimeOfAPlayingClip) {
    AnimRig rig;
    rig.anim.addClip(moveClip("a", {"Body"}, 0, 1, 1, WrapMode::Loop), "a");
    rig.anim.addClip(moveClip("b", {"Body"}, 0, 1, 1, WrapMode::Loop), "b");
    rig.anim.play("a");
    rig.engine.step(0.25f);
    rig.anim.crossFade("b", 0.5f);
    rig.engine.step(0.25f);
    // At this point a is half faded out but still enabled, with 0.25 + 0.25 = 0.5 s on its clock.
    // Fading back to it must keep that time; a restart would make the character's stride jump.
    rig.anim.crossFade("a", 0.5f);
    EXPECT_NEAR(rig.anim["a"]->time(), 0.5f, kEps)
        << "a was still fading out, so it goes on from where it is";
    rig.engine.step(0.25f);
    EXPECT_NEAR(rig.anim["a"]->time(), 0.75f, kEps);
}

TEST(AnimationTest, PlayStopsOnlyItsOwnLayerUnlessAskedForAll) {
    AnimRig rig;
    rig.anim.addClip(moveClip("run", {"Body"}, 0, 0, 1, WrapMode::Loop), "run");
    rig.anim.addClip(moveClip("jump", {"Body"}, 0, 0, 1), "jump");
    AnimationState* top = rig.anim.addClip(moveClip("wave", {"Head"}, 0, 0, 1), "wave");
    // Only wave leaves the default layer, so run and jump compete with each other while wave plays
    // on beside them until StopAll.
    top->layer = 1;
    rig.anim.play("run");
    rig.anim.play("wave");
    EXPECT_TRUE(rig.anim.isPlaying("run"));
    rig.anim.play("jump");
    EXPECT_FALSE(rig.anim.isPlaying("run"));
    EXPECT_TRUE(rig.anim.isPlaying("wave"));
    rig.anim.play("jump", engine::PlayMode::StopAll);
    EXPECT_FALSE(rig.anim.isPlaying("wave"));
}

TEST(AnimationTest, QueuedPlayStartsWhenTheCurrentClipEnds) {
    AnimRig rig;
    rig.anim.addClip(moveClip("jump", {"Body"}, 0, 5, 0.5f), "jump");
    rig.anim.addClip(moveClip("run", {"Body"}, 1, 1, 1, WrapMode::Loop), "run");
    rig.anim.play("jump");
    // The queue plays a separate clone state, so the caller can hold and adjust this one pass
    // without touching the run state itself.
    AnimationState* clone = rig.anim.playQueued("run");
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isQueuedClone());
    // Four steps reach 0.4 s of the 0.5 s jump, so run has to keep waiting. The fifth step ends
    // the jump and starts run within the same frame, which is why the body is already at run's 1
    // and not at the jump's final 5.
    for (int i = 0; i < 4; ++i) {
        rig.engine.step(0.1f);
        EXPECT_FALSE(rig.anim.isPlaying("run")) << "step " << i;
        EXPECT_TRUE(rig.anim.isPlaying("jump"));
    }
    rig.engine.step(0.1f);
    EXPECT_TRUE(rig.anim.isPlaying("run"));
    EXPECT_FALSE(rig.anim.isPlaying("jump"));
    EXPECT_NEAR(rig.x(rig.body), 1, kEps);
    EXPECT_NE(rig.anim.state("run - Queued Clone"), nullptr);
    rig.anim.stop();
    EXPECT_EQ(rig.anim.state("run - Queued Clone"), nullptr) << "a stopped clone goes away";
    // The clone was a state but not a clip of its own, so the count stays at the two that were
    // added.
    EXPECT_EQ(rig.anim.getClipCount(), 2);
}

TEST(AnimationTest, QueuedCrossFadeFadesFromTheEndPose) {
    AnimRig rig;
    rig.anim.addClip(moveClip("dodge", {"Body"}, 0, 4, 0.5f), "dodge");
    rig.anim.addClip(moveClip("run", {"Body"}, 0, 0, 1, WrapMode::Loop), "run");
    rig.anim.play("dodge");
    AnimationState* clone = rig.anim.crossFadeQueued("run", 0.2f);
    // Five steps bring the dodge exactly to its end at 0.5 s. The clone is enabled there with
    // weight 0, so the body still shows the dodge's last x of 4.
    rig.engine.stepFrames(5, 0.1f);
    EXPECT_TRUE(clone->enabled());
    EXPECT_NEAR(clone->weight, 0, kEps) << "the fade starts once the dodge has ended";
    EXPECT_NEAR(rig.x(rig.body), 4, kEps);
    // Half of the 0.2 s fade gives 0.5 * 4 + 0.5 * 0 = 2, which holds only if the finished dodge
    // keeps contributing its end pose.
    rig.engine.step(0.1f);
    EXPECT_NEAR(clone->weight, 0.5f, kEps);
    EXPECT_NEAR(rig.x(rig.body), 2, kEps) << "the dodge holds its last pose while it fades out";
    rig.engine.step(0.1f);
    EXPECT_FALSE(rig.anim.isPlaying("dodge"));
    EXPECT_NEAR(rig.x(rig.body), 0, kEps);
}

TEST(AnimationTest, QueueWaitsForTheEndOfALoopAndPlayNowDoesNot) {
    AnimRig rig;
    rig.anim.addClip(moveClip("run", {"Body"}, 0, 0, 1, WrapMode::Loop), "run");
    rig.anim.addClip(moveClip("jump", {"Body"}, 0, 0, 5), "jump");
    rig.anim.play("run");
    rig.anim.step(0.5f);
    rig.anim.playQueued("jump");
    // The run is at 0.75 s of its 1 s pass here; the next 0.3 s takes it to 1.05 s, over the loop
    // boundary the queue waits for.
    rig.anim.step(0.25f);
    EXPECT_FALSE(rig.anim.isPlaying("jump"));
    rig.anim.step(0.3f);
    EXPECT_TRUE(rig.anim.isPlaying("jump")) << "the run finished its pass";
    rig.anim.stop();
    rig.anim.play("run");
    rig.anim.playQueued("jump", engine::QueueMode::PlayNow);
    EXPECT_TRUE(rig.anim.isPlaying("jump"));
    EXPECT_FALSE(rig.anim.isPlaying("run"));
}

// At 1.25 s, Loop is a quarter into its second pass, 0.25 * 4 = 1, and PingPong is a quarter of
// the way back, 0.75 * 4 = 3. Once and ClampForever both show the end value 4 and differ in
// whether the state still counts as playing.
TEST(AnimationTest, WrapModesAtAndAfterTheEnd) {
    struct Case {
        WrapMode mode;
        bool stillPlaying;
        float x; // after 1.25 s of a 1 s clip from 0 to 4
    } cases[] = {{WrapMode::Once, false, 4},
                 {WrapMode::ClampForever, true, 4},
                 {WrapMode::Loop, true, 1},
                 {WrapMode::PingPong, true, 3}};
    for (const auto& c : cases) {
        AnimRig rig;
        rig.anim.addClip(moveClip("m", {"Body"}, 0, 4, 1), "m")->wrapMode = c.mode;
        rig.anim.play("m");
        rig.engine.stepFrames(5, 0.25f);
        EXPECT_EQ(rig.anim.isPlaying("m"), c.stillPlaying) << static_cast<int>(c.mode);
        EXPECT_NEAR(rig.x(rig.body), c.x, kEps) << static_cast<int>(c.mode);
    }
}

TEST(AnimationTest, ClampForeverHoldsTheLastPoseOverOtherLayers) {
    AnimRig rig;
    rig.anim.addClip(moveClip("run", {"Body"}, 0, 0, 1, WrapMode::Loop), "run");
    AnimationState* caught =
        rig.anim.addClip(moveClip("caught", {"Body"}, 0, 7, 0.5f, WrapMode::ClampForever), "caught");
    caught->layer = 4;
    rig.anim.play("run");
    rig.anim.play("caught");
    // Twenty steps make 2 s, four lengths of the 0.5 s clip, hence a normalized time of 4. The
    // body stays at 7 because the upper layer takes the full weight before run's 0 is considered.
    rig.engine.stepFrames(20, 0.1f);
    EXPECT_TRUE(caught->enabled());
    EXPECT_NEAR(caught->normalizedTime(), 4.0f, 1e-3f) << "time goes on while the pose is held";
    EXPECT_NEAR(rig.x(rig.body), 7, kEps);
}

// A held pose writes nothing once it is in place, so the transforms under it keep their
// versions; code that moves a driven bone is still overruled, to the bit (-0 for 0 too).
TEST(AnimationTest, AHeldPoseLeavesTheTransformsAloneUntilCodeMovesThem) {
    struct Case {
        float end;
        float moved;
    };
    for (const Case c : {Case{7, 3}, Case{0, -0.0f}}) {
        SCOPED_TRACE(c.moved);
        AnimRig rig;
        rig.anim.addClip(moveClip("caught", {"Body"}, 1, c.end, 0.5f, WrapMode::ClampForever), "caught");
        rig.anim.play("caught");
        // Six steps run to 0.6 s, past the clip's end at 0.5 s, so the final pose has been written
        // before the versions are noted.
        rig.engine.stepFrames(6, 0.1f);
        const unsigned body = rig.body.transform().version();
        const unsigned head = rig.head.transform().version();
        rig.engine.stepFrames(3, 0.1f);
        EXPECT_EQ(rig.body.transform().version(), body);
        EXPECT_EQ(rig.head.transform().version(), head);
        // Moving the body by hand changes the transform behind the animation's back, and the next
        // frame must notice and restore the held value.
        rig.body.transform().setLocalPosition({c.moved, 0, 0});
        rig.engine.step(0.1f);
        EXPECT_EQ(rig.x(rig.body), c.end);
        // Equality treats -0 and 0 as the same number, so only the sign bit shows that the -0 was
        // really overwritten.
        EXPECT_FALSE(std::signbit(rig.x(rig.body)));
    }
}

// The start event sits at 0 and counts again at each loop boundary reached. Twelve steps of 0.25 s
// end at 3.0 s, giving starts at 0, 1, 2 and 3 and steps at 0.5, 1.5 and 2.5. Three steps of 0.7 s
// end at 2.1 s, giving three starts and two steps. The single 2.6 s step must deliver the events
// of all the passes it crosses.
TEST(AnimationTest, ClipEventsOncePerLoop) {
    struct Case {
        const char* what;
        float dt;
        int frames;
        int starts, steps;
    } cases[] = {
        {"small steps over three loops", 0.25f, 12, 4, 3},
        {"steps that jump over the loop boundary", 0.7f, 3, 3, 2},
        {"one step over several loops", 2.6f, 1, 3, 3},
    };
    for (const auto& c : cases) {
        AnimRig rig;
        auto& recorder = rig.root.addComponent<EventRecorder>();
        auto clip = moveClip("run", {"Body"}, 0, 0, 1, WrapMode::Loop);
        clip->addEvent({0.0f, "OnStart", "", 0, 0, nullptr, nullptr});
        clip->addEvent({0.5f, "OnStep", "left", 0, 0, nullptr, nullptr});
        rig.anim.addClip(clip, "run");
        rig.anim.play("run");
        // Stepped directly: the engine caps a frame's time, and these steps are long on purpose.
        for (int i = 0; i < c.frames; ++i) {
            rig.anim.step(c.dt);
        }
        EXPECT_EQ(recorder.count("OnStart"), c.starts) << c.what;
        EXPECT_EQ(recorder.count("OnStep"), c.steps) << c.what;
        ASSERT_FALSE(recorder.events.empty());
        EXPECT_EQ(recorder.events.back().animationState, rig.anim["run"]);
    }
}

TEST(AnimationTest, EventAtTheEndOfAOnceClipFiresOnce) {
    AnimRig rig;
    auto& recorder = rig.root.addComponent<EventRecorder>();
    auto clip = moveClip("hit", {"Body"}, 0, 0, 0.5f);
    // The event lies exactly on the clip's length. Steps of 0.2 s go from 0.4 s to beyond 0.5 s,
    // so it has to be delivered as the clip stops, and the remaining frames must not repeat it.
    clip->addEvent({0.5f, "OnDone", "", 0, 0, nullptr, nullptr});
    rig.anim.addClip(clip, "hit");
    rig.anim.play("hit");
    rig.engine.stepFrames(10, 0.2f);
    EXPECT_EQ(recorder.count("OnDone"), 1);
    EXPECT_EQ(recorder.events.front().clip, rig.anim.getClip("hit"));
}

TEST(AnimationTest, MixingTransformsLimitAStateToPartOfTheBody) {
    struct Case {
        const char* what;
        std::string path;
        bool recursive;
        float body, head, legs;
    } cases[] = {
        {"a branch with its children", "Body", true, 5, 5, 1},
        {"one transform alone", "Body", false, 5, 1, 1},
        {"another branch", "Legs", true, 1, 1, 5},
    };
    for (const auto& c : cases) {
        AnimRig rig;
        rig.anim.addClip(moveClip("idle", {"Body", "Body/Head", "Legs"}, 1, 1, 1, WrapMode::Loop), "idle");
        AnimationState* wave = rig.anim.addClip(
            moveClip("wave", {"Body", "Body/Head", "Legs"}, 5, 5, 1, WrapMode::Loop), "wave");
        wave->layer = 2;
        // Wave sits on a higher layer at full weight, so a bone it may drive reads 5 and a bone
        // outside its mixing set falls through to idle's 1. Head separates the recursive case from
        // the plain one.
        wave->addMixingTransform(c.path, c.recursive);
        rig.anim.play("idle");
        rig.anim.play("wave");
        rig.engine.step(0.1f);
        EXPECT_NEAR(rig.x(rig.body), c.body, kEps) << c.what;
        EXPECT_NEAR(rig.x(rig.head), c.head, kEps) << c.what;
        EXPECT_NEAR(rig.x(rig.legs), c.legs, kEps) << c.what;
    }
    // The overload that takes a transform is tried without a lower clip, so the excluded body
    // keeps its starting x of 0.
    AnimRig rig;
    AnimationState* s = rig.anim.addClip(moveClip("wave", {"Body", "Legs"}, 5, 5, 1, WrapMode::Loop), "wave");
    s->addMixingTransform(rig.legs.transform());
    rig.anim.play("wave");
    rig.engine.step(0.1f);
    EXPECT_NEAR(rig.x(rig.body), 0, kEps) << "mixing by transform";
    EXPECT_NEAR(rig.x(rig.legs), 5, kEps);
}

// An upper layer takes its weight and passes on the remainder: at 0.25 the result is 0.25 * 9 +
// 0.75 * 1 = 3.
TEST(AnimationTest, HigherLayersTakeWeightFirst) {
    struct Case {
        const char* what;
        float hitWeight;
        float body;
    } cases[] = {
        {"full weight overrides", 1, 9},
        {"a quarter leaves the rest to the lower layer", 0.25f, 0.25f * 9 + 0.75f * 1},
        {"none leaves the lower layer alone", 0, 1},
    };
    for (const auto& c : cases) {
        AnimRig rig;
        rig.anim.addClip(moveClip("run", {"Body"}, 1, 1, 1, WrapMode::Loop), "run");
        AnimationState* hit = rig.anim.addClip(moveClip("hit", {"Body"}, 9, 9, 1, WrapMode::Loop), "hit");
        hit->layer = 3;
        rig.anim.play("run");
        rig.anim.play("hit");
        hit->weight = c.hitWeight;
        rig.engine.step(0.1f);
        EXPECT_NEAR(rig.x(rig.body), c.body, kEps) << c.what;
    }
}

TEST(AnimationTest, WeightsInOneLayerAreNormalisedAndBlendAddsWithoutStopping) {
    AnimRig rig;
    rig.anim.addClip(moveClip("a", {"Body"}, 2, 2, 1, WrapMode::Loop), "a");
    rig.anim.addClip(moveClip("b", {"Body"}, 4, 4, 1, WrapMode::Loop), "b");
    rig.anim.play("a");
    // Unlike crossFade, blend raises b without lowering a. Halfway the weights are 1 and 0.5,
    // which add up to 1.5, so the sum is divided by that: (2 + 2) / 1.5 is about 2.67. At full
    // weight it is (2 + 4) / 2 = 3.
    rig.anim.blend("b", 1, 0.2f);
    rig.engine.step(0.1f);
    EXPECT_NEAR(rig.anim["a"]->weight, 1, kEps);
    EXPECT_NEAR(rig.anim["b"]->weight, 0.5f, kEps);
    EXPECT_NEAR(rig.x(rig.body), (2 * 1 + 4 * 0.5f) / 1.5f, kEps);
    rig.engine.step(0.1f);
    EXPECT_NEAR(rig.x(rig.body), 3, kEps);
}

TEST(AnimationTest, RotationsSlerpAndBlendTheShortWay) {
    AnimRig rig;
    auto clip = std::make_shared<engine::AnimationClip>("turn");
    // From 170 to -170 degrees is 20 degrees through 180, or 340 through 0. Halfway along the
    // short way the body faces 180.
    clip->addRotationCurve("Body", {{0.0f, engine::Transform::euler({0, 170, 0})},
                                    {1.0f, engine::Transform::euler({0, -170, 0})}});
    rig.anim.addClip(clip, "turn");
    rig.anim.play("turn");
    rig.anim.step(0.5f);
    glm::quat q = rig.body.transform().localRotation();
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(q, engine::Transform::euler({0, 180, 0}))), 1, kEps);
}

// A missing clip must be harmless to callers: the calls that start at once return false, the
// queued ones return null, and the name asked for appears in the log.
TEST(AnimationTest, UnknownNamesAreReportedAndRefused) {
    AnimRig rig;
    engine::LogCapture log;
    EXPECT_FALSE(rig.anim.play("nope"));
    EXPECT_FALSE(rig.anim.crossFade("nope"));
    EXPECT_FALSE(rig.anim.blend("nope"));
    EXPECT_EQ(rig.anim.playQueued("nope"), nullptr);
    EXPECT_EQ(rig.anim.crossFadeQueued("nope"), nullptr);
    EXPECT_EQ(rig.anim["nope"], nullptr);
    EXPECT_FALSE(rig.anim.play()) << "no default clip";
    EXPECT_TRUE(log.contains("no clip named \"nope\""));
}

TEST(AnimationTest, UnscaledTimeRunsWhileThePauseHoldsScaledTime) {
    for (bool unscaled : {false, true}) {
        AnimRig rig;
        rig.anim.useUnscaledTime = unscaled;
        rig.anim.addClip(moveClip("m", {"Body"}, 0, 1, 1, WrapMode::Loop), "m");
        rig.anim.play("m");
        // A time scale of 0 stands for a paused game; the same 0.25 s frame then moves only the
        // clip that runs on unscaled time.
        rig.engine.time().timeScale = 0;
        rig.engine.step(0.25f);
        EXPECT_NEAR(rig.anim["m"]->time(), unscaled ? 0.25f : 0, kEps);
    }
}

TEST(AnimationTest, ClipsComeFromResourcesNamedInTheFields) {
    TempDir dir;
    // Each key is a time followed by x, y and z, so the body goes from 0 to 2 in one second. The
    // component asks for the file in lower case and without its extension.
    dir.write("Anim/Run.json", R"({"name": "run", "wrap": "Loop", "length": 1,
        "curves": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [1, 2, 0, 0]]}]})");
    engine::Resources::setRoot(dir.path());
    // Clips already cached are dropped so that this one is read from the temporary folder.
    engine::AnimationClip::clearCache();
    // The template below names its component by type, which works only if Animation is registered.
    ASSERT_TRUE(engine::ComponentRegistry::has("Animation"));
    engine::Engine e;
    engine::Template t("test", nlohmann::ordered_json::parse(R"({"name": "Runner",
        "components": [{"type": "Animation", "clips": [{"name": "", "path": "anim/run"}], "clip": "run"}],
        "children": [{"name": "Body"}]})"));
    engine::GameObject* runner = e.instantiate(t);
    ASSERT_NE(runner, nullptr);
    auto* anim = runner->getComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->getClip("run"), nullptr);
    // Two frames of 0.25 s reach the middle of the clip, x = 1, without any call to play.
    e.stepFrames(2, 0.25f);
    EXPECT_TRUE(anim->isPlaying("run")) << "plays its default clip by itself";
    EXPECT_NEAR(runner->findPath("Body")->transform().localPosition().x, 1, kEps);
    engine::GameObject& copy = e.instantiate(*runner);
    auto* copied = copy.getComponent<engine::Animation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->getClip("run"), nullptr) << "a copy reads the same clip list";
    // The resource root outlives this test, so it is pointed at the game's assets; otherwise later
    // tests would look in the temporary folder.
    engine::Resources::setRoot(RUNNER_SOURCE_DIR "/assets");
}

} // namespace

namespace {

TEST(AnimationTest, ObjectsThatAppearLaterAreFoundWhenAClipStartsAgain) {
    AnimRig rig;
    rig.anim.addClip(moveClip("ride", {"Board"}, 6, 6, 1, engine::WrapMode::Loop), "ride");
    rig.anim.play("ride");
    rig.engine.step(0.1f);
    // The clip looked up its paths when it started, so a board added now is not driven. Stopping
    // and playing again looks them up afresh, and the board moves to 6.
    auto& board = rig.engine.createObject("Board", &rig.root);
    rig.engine.step(0.1f);
    EXPECT_NEAR(rig.x(board), 0, 1e-4f) << "bound before the board existed";
    rig.anim.stop();
    rig.anim.play("ride");
    rig.engine.step(0.1f);
    EXPECT_NEAR(rig.x(board), 6, 1e-4f);
}

TEST(AnimationTest, SampleWritesThePoseAtTheStatesTime) {
    AnimRig rig;
    rig.anim.addClip(moveClip("m", {"Body"}, 0, 8, 1), "m");
    rig.anim.play("m");
    rig.anim["m"]->setNormalizedTime(0.25f);
    // Sampling applies the pose at once, with no step: a quarter of the way from 0 to 8 is 2, and
    // after the rewind it is 0.
    rig.anim.sample();
    EXPECT_NEAR(rig.x(rig.body), 2, 1e-4f);
    EXPECT_NEAR(rig.anim["m"]->time(), 0.25f, 1e-6f) << "sampling does not move time";
    rig.anim.rewind("m");
    rig.anim.sample();
    EXPECT_NEAR(rig.x(rig.body), 0, 1e-4f);
    rig.anim.stop("m");
    EXPECT_FALSE(rig.anim.isPlaying());
}

} // namespace

namespace {

TEST(AnimationTest, AdditiveStatesAddTheirChangeOnTop) {
    AnimRig rig;
    rig.anim.addClip(moveClip("run", {"Body"}, 1, 1, 1, WrapMode::Loop), "run");
    AnimationState* lean = rig.anim.addClip(moveClip("lean", {"Body"}, 0, 2, 1, WrapMode::Loop), "lean");
    lean->layer = 1;
    lean->blendMode = engine::AnimationBlendMode::Additive;
    rig.anim.play("run");
    rig.anim.play("lean");
    lean->weight = 0.5f;
    // At 0.5 s lean has moved 1 from its first key, and half of that on top of run's 1 gives 1.5.
    // Ordinary layer blending would give 0.5 * 1 + 0.5 * 1 = 1, so the result tells the two modes
    // apart.
    rig.anim.step(0.5f);
    EXPECT_NEAR(rig.x(rig.body), 1 + 0.5f * 1, 1e-4f) << "half of the lean's change since its first key";
}

TEST(AnimationTest, AnEnabledStateWithSpeedZeroHoldsAFrozenPose) {
    AnimRig rig;
    auto clip = moveClip("pose", {"Body"}, 0, 10, 2);
    clip->setFrameRate(30);
    AnimationState* s = rig.anim.addClip(clip, "pose");
    s->setEnabled(true);
    s->speed = 0;
    // This turns a frame number into normalized time: the clip has 30 * 2 = 60 frames, so frame 15
    // is 0.25 and x is 2.5. The state is enabled directly instead of played, and speed 0 keeps it
    // there through later frames.
    s->setNormalizedTime(15 / (clip->frameRate() * clip->length()));
    rig.anim.sample();
    EXPECT_NEAR(rig.x(rig.body), 2.5f, 1e-4f);
    rig.engine.stepFrames(3, 0.1f);
    EXPECT_NEAR(rig.x(rig.body), 2.5f, 1e-4f);
}

} // namespace

namespace {

TEST(AnimationTest, TheQueueDoesNotGrowWithoutEnd) {
    AnimRig rig;
    // The held clip lasts 100 s and the loop covers only 1 s of it, so none of the queued runs
    // gets its turn and requests pile up.
    rig.anim.addClip(moveClip("hold", {"Body"}, 0, 0, 100), "hold");
    rig.anim.addClip(moveClip("run", {"Body"}, 0, 0, 1, WrapMode::Loop), "run");
    rig.anim.play("hold");
    for (int i = 0; i < 100; ++i) {
        rig.anim.playQueued("run");
        rig.anim.step(0.01f);
    }
    // Two states belong to the added clips; the queue may add at most 16 clones, however often it
    // is asked.
    EXPECT_LE(rig.anim.states().size(), 2u + 16u);
}

} // namespace

namespace {

TEST(AnimationTest, OverlappingCrossFadesKeepTheWeightsWhole) {
    AnimRig rig;
    for (const char* n : {"a", "b", "c"}) {
        rig.anim.addClip(moveClip(n, {"Body"}, 1, 1, 1, WrapMode::Loop), n);
    }
    rig.anim.play("a");
    rig.anim.crossFade("b", 0.3f);
    rig.anim.step(0.1f);
    // The second fade starts while a is at 2/3 and b at 1/3, so both have to give way to c
    // together. The four steps cover 0.2 s of its 0.3 s, which keeps every check inside the fade.
    rig.anim.crossFade("c", 0.3f);
    for (int i = 0; i < 4; ++i) {
        rig.anim.step(0.05f);
        float sum = 0;
        for (auto& s : rig.anim.states()) {
            sum += s->enabled() ? s->weight : 0;
        }
        EXPECT_NEAR(sum, 1, 1e-4f) << "step " << i;
        // All three clips hold x at 1, so the position cannot depend on which one leads, and a
        // lower value would mean weight had been lost.
        EXPECT_NEAR(rig.x(rig.body), 1, 1e-4f) << "no dip towards the rest pose";
    }
}

} // namespace
