/*
 * Drives a runner built from its player prefab through an engine stepped by hand, and checks which
 * clips, meshes, particles and skins its rendering component shows. The fixture lays a ground,
 * instantiates the player, steps once and then picks up the character and rendering singletons. A
 * test calls a handler or raises an event, steps frames where the outcome needs animation time,
 * and reads back clip states or the name lists in rendering->animations. The singletons and the
 * power-up hooks are static, so they are reset on both sides of a test. Two tests build their own
 * engine, because their set-up has to be in place before the prefab is instantiated.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/DeviceInfoNew.h"
#include "game/core/LayersNew.h"
#include "game/fx/ParticleFollowNew.h"
#include "game/run/BossNew.h"
#include "game/run/CharacterCustomizationNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterModelSampleFactoryNew.h"
#include "game/run/CharacterModelSampleNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingEffectsNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/HelmetRenderingNew.h"
#include "game/screens/CustomizeControlNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"
#include "game/track/WaterBoardNew.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

using Stumble = CharacterBase::StumbleType;
using H = CharacterBase::StumbleHorizontalHit;
using V = CharacterBase::StumbleVerticalHit;

// The shipped runner on level ground: its driver builds the model and the effects.
class RenderingTest : public ::testing::Test {
protected:
    // At this frame length step(6) is 0.1 s and step(60) is one second, which is how the frame
    // counts below are to be read.
    static constexpr float kDt = 1.0f / 60.0f;

    // The order counts: physics and layers come before the first object, the ground before the
    // player, and the instances are read after a first step.
    RenderingTest() {
        engine.addSystem<engine::PhysicsSystem>();
        engine::Layers::loadProjectLayers();
        LayersNew::Init();
        // Has to run before the player is instantiated, so that the new runner does not meet state
        // from an earlier test.
        reset();
        auto& ground = engine.createObject("ground");
        ground.setTag("Ground");
        // The box is 2 high and centred at -1, so its top lies at y = 0, where the runner stands.
        ground.transform().setPosition({0, -1, 0});
        ground.addComponent<engine::BoxCollider>().setSize({200, 2, 4000});
        player = engine.instantiate("prefabs/character/Player");
        engine.step(kDt);
        character = CharacterNew::Instance();
        rendering = CharacterRenderingNew::Instance();
        // A constructor cannot use the ASSERT macros, so a missing character is passed over here
        // and reported in SetUp.
        if (character) {
            character->Initialize();
        }
    }
    // The engine is a member and would otherwise be destroyed after this body, with reset()
    // already done. The explicit shutdown makes the engine stop first and the statics clear
    // second.
    ~RenderingTest() override {
        engine.shutdown();
        reset();
    }
    // Shared by the constructor and the destructor. Assigning an empty value to powerups drops a
    // hoverboardActive hook that a test installed, so it cannot answer for the next test's runner.
    static void reset() {
        CharacterNeighboursNew::Reset();
        CharacterNew::ResetInstance();
        BossNew::ResetInstance();
        CharacterRenderingNew::ResetInstance();
        CharacterRenderingNew::powerups = {};
        DeviceInfoNew::ResetForTests();
    }

    // A failed assertion in SetUp keeps the test body from running, so the tests can use these
    // pointers without checking them again. The intro run comes last, and each test therefore
    // starts with the runner's own clip lists in place.
    void SetUp() override {
        ASSERT_NE(player, nullptr);
        ASSERT_NE(character, nullptr);
        ASSERT_NE(rendering, nullptr);
        ASSERT_TRUE(rendering->Initialized());
        ASSERT_NE(rendering->characterAnimation.get(), nullptr);
        ASSERT_NE(rendering->characterModel.get(), nullptr);
        rendering->OnIntroRun();
    }

    // Looks the component up through rendering on each call; valid once SetUp has checked
    // characterAnimation.
    engine::Animation& anim() { return *rendering->characterAnimation; }
    bool playing(const std::string& clip) { return anim().isPlaying(clip); }
    void step(int frames = 1) { engine.stepFrames(frames, kDt); }
    // Clips that hold weight this frame, queued copies by the name they were queued under.
    std::set<std::string> active() {
        // A clip and its queued copies share a source name, so they count once here.
        std::set<std::string> names;
        for (const auto& s : anim().states()) {
            if (s->enabled()) {
                names.insert(s->sourceName());
            }
        }
        return names;
    }

    // Declared before the engine, so it is built first and destroyed last and outlives all that
    // the engine may log.
    engine::LogCapture log;
    engine::Engine engine;
    engine::GameObject* player = nullptr;
    CharacterNew* character = nullptr;
    CharacterRenderingNew* rendering = nullptr;
};

TEST_F(RenderingTest, EveryNamedClipIsOnTheRunnerOnceAndTheListsComeFromTheClips) {
    // A fresh name list holds the defaults; the intro run puts the runner's own clips in.
    CharacterRenderingAnimations fresh;
    // JUMP keeps its defaults after the intro run, which is why the runner's list is compared with
    // the fresh one on the next line.
    EXPECT_EQ(fresh.JUMP, (std::vector<std::string>{"jump", "jump2", "jump_salto"}));
    EXPECT_EQ(rendering->animations.JUMP, fresh.JUMP);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"run"}));
    const auto& added = rendering->addedAnimClipsNames;
    // A set drops duplicates, so equal sizes mean that no clip name was added twice.
    EXPECT_EQ(std::set<std::string>(added.begin(), added.end()).size(), added.size());
    // The stumble clip stands in two lists and is added once.
    EXPECT_EQ(std::count(added.begin(), added.end(), "Animations/Character/stumble"), 1);
    // Looks up just the first name of each list; the list swap test walks whole lists.
    for (const auto& lists : {rendering->animations.HIT_MID, rendering->animations.FALLWATER,
                              rendering->animations.STUMBLE_RIGHT_CORNER, rendering->animations.PICKCHEST,
                              rendering->animations.DODGE_LEFT, rendering->animations.LAND,
                              rendering->animations.END_WALLRUN_RIGHT}) {
        ASSERT_FALSE(lists.empty());
        EXPECT_NE(anim().state(lists.front()), nullptr) << lists.front();
    }
    for (const char* clip : {"caught", "death_bounce", "death_moving", "hitMoving", "intoWater"}) {
        EXPECT_NE(anim().state(clip), nullptr) << clip;
    }
    // The caught clip sits on layer 4, above the stumble's layer 2, and stays disabled until
    // OnCatchPlayer starts it.
    EXPECT_EQ(anim().state("caught")->layer, 4);
    EXPECT_FALSE(anim().state("caught")->enabled());
    EXPECT_EQ(anim().state("stumble")->layer, 2);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

// One row of the stumble table: the three values handed to OnStumble, what the hoverboard hook
// answers, and the clip expected. With a null clip the run must be the one clip left active.
struct StumbleCase {
    Stumble type;
    H horizontal;
    V vertical;
    bool hoverboard;
    const char* clip; // what plays at once; none: nothing new
};

// Whatever set of lists a ride or power-up swaps in, every name in it is a clip the runner
// holds: a missing one would leave the runner in its last pose.
TEST_F(RenderingTest, EveryNameOfEveryListSwapIsAClipOfTheRunner) {
    // Reads the lists through a reference at the moment of the call, so the same lambda checks
    // whatever the latest swap left there. The text ends up in the failure message and names the
    // swap.
    auto expectAllOnRunner = [&](const char* after) {
        const auto& a = rendering->animations;
        // The lists are named one by one, so a list added to the animations struct is checked only
        // when it is added here too.
        for (const auto* list : {&a.RUN,
                                 &a.SUPERRUN,
                                 &a.START_WALLRUN_LEFT,
                                 &a.WALLRUN_LEFT,
                                 &a.END_WALLRUN_LEFT,
                                 &a.START_WALLRUN_RIGHT,
                                 &a.WALLRUN_RIGHT,
                                 &a.END_WALLRUN_RIGHT,
                                 &a.LAND,
                                 &a.JUMP,
                                 &a.HANGTIME,
                                 &a.ROLL,
                                 &a.DODGE_LEFT,
                                 &a.DODGE_RIGHT,
                                 &a.TURBO_HEADSTART,
                                 &a.HIT_MID,
                                 &a.HIT_UPPER,
                                 &a.HIT_LOWER,
                                 &a.HIT_MOVING,
                                 &a.FALLWATER,
                                 &a.PICKCHEST,
                                 &a.STUMBLE_MIX,
                                 &a.STUMBLE_LEFT_SIDE,
                                 &a.STUMBLE_RIGHT_SIDE,
                                 &a.STUMBLE_LEFT_CORNER,
                                 &a.STUMBLE_RIGHT_CORNER,
                                 &a.GET_ON,
                                 &a.STUMBLE}) {
            for (const std::string& name : *list) {
                EXPECT_NE(anim().state(name), nullptr) << name << " after " << after;
            }
        }
    };
    expectAllOnRunner("the intro run");
    // Each mode but the last is left through its own stop call before the next begins, so a
    // missing name can be traced to the mode in the message.
    rendering->OnSwitchToFlypack(false);
    expectAllOnRunner("the flypack");
    rendering->FlypackOnStop();
    rendering->SpringJumpOnStart();
    expectAllOnRunner("the spring jump");
    rendering->SpringJumpOnStop();
    rendering->OnGetOnWaterBoard(1);
    expectAllOnRunner("the water board");
    rendering->OnGetOffWaterBoard(1);
    rendering->OnSwitchToHelmet(engine.instantiate("prefabs/Helmets/DefaultBoard"));
    expectAllOnRunner("the hoverboard");
    rendering->OnSwitchToRunning();
    rendering->OnSwitchToRaft(engine.instantiate("prefabs/Raft/Raft"));
    expectAllOnRunner("the raft");
    EXPECT_NE(anim().state("hold_magnet"), nullptr);
}

TEST_F(RenderingTest, StumblesPlayTheClipOfWhereTheHitLands) {
    // Neighbouring rows often differ in one input, to show what decides. A normal hit on the left
    // plays the side clip on foot and the corner clip on a board. An upper centre hit plays
    // hitUpper, but the same hit from a bush plays the plain stumble. A side stumble plays nothing
    // new on a board or with a centre hit.
    const StumbleCase cases[] = {
        {Stumble::Normal, H::Left, V::Middle, false, "stumbleLeftSide"},
        {Stumble::Normal, H::Left, V::Middle, true, "stumbleLeftCorner"},
        {Stumble::Normal, H::LeftCorner, V::Middle, false, "stumbleLeftCorner"},
        {Stumble::Normal, H::Center, V::Upper, false, "hitUpper"},
        {Stumble::Normal, H::Center, V::Middle, false, "hitMid"},
        {Stumble::Normal, H::Center, V::Lower, false, "stumble"},
        {Stumble::Normal, H::RightCorner, V::Middle, false, "stumbleRightCorner"},
        {Stumble::Normal, H::Right, V::Middle, false, "stumbleRightSide"},
        {Stumble::Normal, H::Right, V::Middle, true, "stumbleRightCorner"},
        {Stumble::Side, H::Right, V::Middle, false, "stumbleRightSide"},
        {Stumble::Side, H::Left, V::Middle, true, nullptr},
        {Stumble::Side, H::Center, V::Middle, false, nullptr},
        {Stumble::Bush, H::Center, V::Upper, false, "stumble"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip ? c.clip : "none") + (c.hoverboard ? " on a board" : ""));
        // Clears the clip of the previous row and leaves the run alone, which the null rows rely
        // on when they expect exactly one active name.
        anim().stop();
        anim().play("run");
        // Set before OnStumble, since the choice between side and corner clips depends on its
        // answer.
        CharacterRenderingNew::powerups.hoverboardActive = [&c] { return c.hoverboard; };
        rendering->OnStumble(c.type, c.horizontal, c.vertical, "barrier");
        // A single frame is enough, because the table lists what plays at once and not what is
        // queued behind it.
        step();
        const auto now = active();
        if (c.clip) {
            EXPECT_TRUE(now.count(c.clip)) << *now.begin();
        } else {
            EXPECT_EQ(now, std::set<std::string>{"run"});
        }
    }
}

TEST_F(RenderingTest, ALaneChangeInTheAirDodgesNotAndALandingInARollOnlySetsTheRunSpeed) {
    // Presses the controller onto the ground; the assertion then makes sure it counts as grounded,
    // or the dodge check would prove nothing.
    character->characterController->Move({0, -0.5f, 0});
    ASSERT_TRUE(character->characterController->isGrounded());
    rendering->OnChangeTrack(CharacterBase::OnChangeTrackDirection::Left);
    step();
    EXPECT_TRUE(playing("dodgeLeft"));

    anim().stop();
    anim().play("hangtime");
    // The flag and the move 30 units up both put the runner in the air, so the result does not
    // hang on which of the two OnChangeTrack looks at.
    character->isJumping = true;
    character->characterController->Move({0, 30, 0});
    ASSERT_FALSE(character->characterController->isGrounded());
    rendering->OnChangeTrack(CharacterBase::OnChangeTrackDirection::Right);
    step();
    EXPECT_FALSE(playing("dodgeRight"));
    EXPECT_TRUE(playing("hangtime"));

    anim().stop();
    anim().play("roll");
    // Any speed other than 1 would do: it makes the reset by OnLanding visible.
    anim().state("run")->speed = 3;
    // Set on the character directly, without Roll(), so the roll clip played above is the one
    // already running when the landing comes.
    character->isRolling = true;
    rendering->OnLanding();
    step();
    EXPECT_FLOAT_EQ(anim().state("run")->speed, 1);
    EXPECT_FALSE(playing("landing"));
}

TEST_F(RenderingTest, ARollPlaysItsClipAndEndsTheCharactersRollWithIt) {
    step(10);
    character->Roll();
    // True before any frame is stepped, so the character's roll reaches the rendering within the
    // Roll() call itself.
    EXPECT_TRUE(rendering->isRolling);
    // Five frames in, about 0.08 s, the clip is still playing. After 60 more, about 1.08 s in all,
    // it has ended, both rolling flags are down and the run is back.
    step(5);
    EXPECT_TRUE(playing("roll"));
    EXPECT_TRUE(character->IsRolling());
    step(60);
    EXPECT_FALSE(rendering->isRolling);
    EXPECT_FALSE(character->IsRolling());
    EXPECT_TRUE(playing("run"));
}

TEST_F(RenderingTest, AWaterBoardEndsTheStumbleAndLeavingItsLaneRunsAgain) {
    // Set by hand, to show that getting on a water board clears a stumble under way.
    character->isStumbling = true;
    WaterBoardNew::GetOnWaterBoard.raise(1);
    EXPECT_FALSE(character->isStumbling);
    EXPECT_TRUE(rendering->isOnWaterBoard);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"waterboard_run"}));
    // The board was entered in lane 1, so lane 0 means leaving it and the run list returns. The
    // board of lane 1 stays noted, which is why going back to lane 1 gets on again without a new
    // event. The get-off event at the end clears that note.
    rendering->OnHandleWaterBoard(0);
    EXPECT_FALSE(rendering->isOnWaterBoard);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"run"}));
    rendering->OnHandleWaterBoard(1);
    EXPECT_TRUE(rendering->isOnWaterBoard);
    WaterBoardNew::GetOffWaterBoard.raise(1);
    EXPECT_FALSE(rendering->isOnWaterBoard);
    EXPECT_FALSE(rendering->waterBoards[1]);
}

// The power-ups' events, raised by hand until the power-ups are in.
TEST_F(RenderingTest, TheFlypackShowsItsMeshesAndExhaustAndTheSpringJumpItsPogoClips) {
    CharacterModelNew& model = *rendering->characterModel;
    CharacterRenderingEffectsNew& effects = *rendering->characterRenderingEffects;
    rendering->OnSwitchToFlypack(false);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"flypack"}));
    // Without this an empty mesh list would let the loops below pass with nothing checked.
    ASSERT_FALSE(model.meshFlypack.empty());
    for (auto& mesh : model.meshFlypack) {
        EXPECT_TRUE(mesh->enabled());
    }
    EXPECT_TRUE(effects.FlypackParticles()->activeSelf());
    // The exhaust has two stages: the start particles show first, and the end of the fly-ahead
    // swaps them for the ones that burn during the flight.
    EXPECT_TRUE(effects.flypackParticleStart->gameObject().activeSelf());
    EXPECT_FALSE(effects.flypackParticleIng->gameObject().activeSelf());
    rendering->FlypackOnFlyAheadEnd();
    EXPECT_TRUE(effects.flypackParticleIng->gameObject().activeSelf());
    EXPECT_FALSE(effects.flypackParticleStart->gameObject().activeSelf());
    // A third of a second is left for the change of clip before the flypack clip is asked for.
    step(20);
    EXPECT_TRUE(playing("flypack"));

    // Stopping has to undo all three changes: the meshes, the particle object and the run list.
    rendering->FlypackOnStop();
    for (auto& mesh : model.meshFlypack) {
        EXPECT_FALSE(mesh->enabled());
    }
    EXPECT_FALSE(effects.FlypackParticles()->activeSelf());
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"run"}));

    // The spring jump swaps the hangtime list, and its stop puts the runner's own clip back.
    rendering->SpringJumpOnStart();
    EXPECT_EQ(rendering->animations.HANGTIME, (std::vector<std::string>{"pogo_hangtime"}));
    rendering->SpringJumpOnStop();
    EXPECT_EQ(rendering->animations.HANGTIME, (std::vector<std::string>{"hangtime"}));

    rendering->OnSpeedupStart();
    EXPECT_TRUE(effects.speedup->activeSelf());
    rendering->OnSpeedupStop();
    EXPECT_FALSE(effects.speedup->activeSelf());
}

TEST_F(RenderingTest, TheGuardsCatchFadesTheCaughtClipInAfterTheCatchTime) {
    rendering->OnCatchPlayer("caught", 0.2f, 1.0f);
    engine::AnimationState* caught = anim().state("caught");
    ASSERT_NE(caught, nullptr);
    // The clip is enabled at once and only its weight waits, so being enabled does not yet mean
    // being seen.
    EXPECT_TRUE(caught->enabled());
    EXPECT_FLOAT_EQ(caught->weight, 0);
    // Six frames make 0.1 s, short of the 0.2 passed to OnCatchPlayer, so the weight is still 0.
    // With 24 more, 0.5 s have passed and the fade is complete.
    step(6);
    EXPECT_FLOAT_EQ(caught->weight, 0);
    step(24);
    EXPECT_FLOAT_EQ(caught->weight, 1);
    // A revive must disable the clip, or the runner would go on in the caught pose at full weight.
    rendering->OnRevive();
    EXPECT_FALSE(caught->enabled());
}

TEST_F(RenderingTest, ABoardReplacesTheNamesWithItsRunnerClips) {
    auto& board = engine.createObject("Board");
    auto& boardAnimation = board.addComponent<engine::Animation>();
    auto& set = board.addComponent<HelmetRenderingNew>();
    // In each pair the second path is the runner's clip. The name lists hold just the last part of
    // a path, so "Animations/Character/hover_run" becomes "hover_run" in RUN.
    set.runAnimations = {{"Animations/Character/run", "Animations/Character/hover_run"}};
    set.jumpAnimations = {{"", "Animations/Character/hover_jump"}};
    set.hangtimeAnimations = {{"", "Animations/Character/hover_hangtime"}};
    set.rollAnimations = {{"", "Animations/Character/hover_jump"}};
    set.getOnHelmAnimations = {{"", "Animations/Character/hover_getOn"}};
    set.defaultHelmetAnimation = "Animations/Character/run";
    // The default board lists fill what a board leaves empty.
    rendering->defaultHelmetAnimationList.landAnimations = {{"", "Animations/Character/hover_land"}};
    // The swap does two things: it replaces the names in rendering->animations, and it adds the
    // clips to the runner and to the board, so that the new names can be played.
    rendering->ToggleCustomHelmet(&board);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"hover_run"}));
    EXPECT_EQ(rendering->animations.LAND, (std::vector<std::string>{"hover_land"}));
    EXPECT_EQ(rendering->animations.ROLL, (std::vector<std::string>{"hover_jump"}));
    EXPECT_EQ(rendering->animations.DEFAULT_ANIMATION, "run");
    EXPECT_NE(anim().state("hover_run"), nullptr);
    EXPECT_NE(boardAnimation.state("run"), nullptr) << "the board plays its own clip";
    // The same clip for jump and roll is added to the runner once.
    const auto& added = rendering->addedAnimClipsNames;
    EXPECT_EQ(std::count(added.begin(), added.end(), "Animations/Character/hover_jump"), 1);
    // A board without the clip asked for plays its default one.
    EXPECT_EQ(rendering->GetHelmetAnimationName("hover_grind"), "run");

    auto& broken = engine.createObject("BrokenBoard");
    broken.addComponent<engine::Animation>();
    auto& bad = broken.addComponent<HelmetRenderingNew>();
    bad.runAnimations = {{"", "Animations/Character/superRun"}};
    bad.jumpAnimations = {{"", ""}};
    bad.hangtimeAnimations = {{"", "Animations/Character/hangtime"}};
    rendering->ToggleCustomHelmet(&broken);
    // The capture has been running since the fixture was built, so a count of one also covers the
    // set-up and the first board.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("character cannot be null."));
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"superRun"})) << "set before the bad pair";
}

TEST_F(RenderingTest, EachCharacterHasItsOwnBodyAndEachThemeItsSkin) {
    CharacterModelNew& model = *rendering->characterModel;
    auto& controls = model.characterCustomization->Controls();
    // Fatal on purpose: controls[1] is used further down and must exist.
    ASSERT_EQ(controls.size(), 5u);
    // Counts over all the characters, not just the chosen one. A part left showing from the
    // previous character makes the sum larger than the chosen body's own number of parts.
    auto shownParts = [&] {
        int n = 0;
        for (const auto& c : controls) {
            for (auto& part : c.customSets->parts) {
                n += part->activeInHierarchy();
            }
        }
        return n;
    };
    for (const auto& c : controls) {
        model.ChangeCharacterModel(c.name, 0);
        EXPECT_EQ(model.currentRender.get(), c.customSets->body.get()) << c.name;
        EXPECT_EQ(shownParts(), static_cast<int>(c.customSets->parts.size())) << c.name;
        ASSERT_FALSE(c.customSets->Skins.empty()) << c.name;
        EXPECT_TRUE(c.customSets->Skins[0]->gameObject().activeInHierarchy()) << c.name;
    }
    // Every outfit the shop sells has its skin, and no two of a character look alike.
    ASSERT_TRUE(CharacterThemesNew::LoadFile());
    for (const auto& c : controls) {
        const auto type = CharactersNew::ParseCharacterType(c.name);
        ASSERT_TRUE(type) << c.name;
        const auto* themes = CharacterThemesNew::TryGetCustomThemesForChar(*type);
        // Outfit 0 is the look without a custom theme, so a character with two themes has three
        // outfits, numbered 0 to 2, and one without themes has a single outfit.
        const std::size_t outfits = 1 + (themes ? themes->size() : 0);
        CustomizeControlNew& body = *c.customSets;
        ASSERT_EQ(body.Skins.size(), outfits) << c.name;
        // A look is the material's address together with the tint. Two skins may therefore share a
        // material as long as their red, green or blue differs.
        std::set<std::tuple<const void*, float, float, float>> looks;
        for (std::size_t theme = 0; theme < outfits; ++theme) {
            SCOPED_TRACE(c.name + " outfit " + std::to_string(theme));
            model.ChangeCharacterModel(c.name, static_cast<int>(theme));
            for (std::size_t skin = 0; skin < outfits; ++skin) {
                // Walks all skins for each theme, so a skin left on from the previous theme fails
                // here as well as one that is not shown.
                EXPECT_EQ(body.Skins[skin]->gameObject().activeSelf(), skin == theme) << skin;
            }
            const auto& material = body.Skins[theme]->sharedMaterial();
            // The body wears the material of the chosen skin, so the two have to change together.
            EXPECT_EQ(body.body->sharedMaterial(), material);
            const engine::Color tint = body.Skins[theme]->color;
            looks.insert({material.get(), tint.r, tint.g, tint.b});
        }
        // Two outfits that look the same collapse into one entry and leave the set smaller than
        // the number of outfits.
        EXPECT_EQ(looks.size(), outfits) << c.name;
    }
    // The theme table is static and reset() does not touch it, so the test empties what it loaded.
    CharacterThemesNew::characterCustomThemes.clear();
    CustomizeControlNew& frog = *controls[1].customSets;
    // A theme past the last skin hides every skin and keeps the body.
    model.ChangeCharacterModel("FrogMan", 5);
    EXPECT_TRUE(frog.gameObject().activeSelf());
    for (auto& skin : frog.Skins) {
        EXPECT_FALSE(skin->gameObject().activeSelf());
    }
    // A name without a body hides all and keeps the body renderer.
    model.ChangeCharacterModel("Nobody", 0);
    EXPECT_EQ(shownParts(), 0);
    // FrogMan was the last name that had a body, so its renderer is the one that stays.
    EXPECT_EQ(model.currentRender.get(), frog.body.get());
}

TEST_F(RenderingTest, PreviewCopiesAreMadeOncePerModelAndReskinned) {
    auto& host = engine.createObject("Factory");
    auto& factory = host.addComponent<CharacterModelSampleFactoryNew>();
    engine::GameObject* first = factory.GetCharacterModelSample("MissCup", 0);
    ASSERT_NE(first, nullptr);
    // The same pointer for another theme shows that copies are kept by model name, with the theme
    // applied to the existing copy.
    EXPECT_EQ(factory.GetCharacterModelSample("MissCup", 1), first);
    auto* sample = first->getComponent<CharacterModelSampleNew>();
    ASSERT_NE(sample, nullptr);
    EXPECT_NE(sample->BoneHead(), nullptr);
    for (auto& control : sample->Customs) {
        EXPECT_EQ(control->gameObject().activeSelf(), control->gameObject().name() == "MissCup");
    }
    // A sample that is built directly must not hang below the kept copy.
    EXPECT_NE(factory.BuildCharacterModelSample("MissCup", 0)->gameObject().parent(), first);
}

TEST_F(RenderingTest, SnowPlaysOnceAndStopsFallingUnderground) {
    CharacterRenderingEffectsNew& effects = *rendering->characterRenderingEffects;
    ASSERT_NE(effects._currentSnow.get(), nullptr);
    // Taken before the snow starts, to compare with the rate after the runner comes back up.
    const float rate = effects._originalEmissionRate;
    EXPECT_GT(rate, 0);
    // Both calls are made twice, since turning the snow on or off again must leave it as it is.
    rendering->ActivateSnow(true);
    rendering->ActivateSnow(true);
    EXPECT_TRUE(effects.SnowActive());
    EXPECT_TRUE(effects._currentSnow->isPlaying());
    // The flag is set with no event raised, and the next step brings the rate to 0, so the effects
    // follow it frame by frame. The snow stays active meanwhile, and its old rate returns once the
    // flag drops.
    character->isInsideUndertrack = true;
    step();
    EXPECT_FLOAT_EQ(effects._currentSnow->emissionRate, 0);
    character->isInsideUndertrack = false;
    step();
    EXPECT_FLOAT_EQ(effects._currentSnow->emissionRate, rate);
    rendering->ActivateSnow(false);
    rendering->ActivateSnow(false);
    EXPECT_FALSE(effects.SnowActive());
}

// The runner's default board lists are read off the first board on sale, without making
// a board for it.
TEST(DefaultBoardListsTest, TheRunnerTakesTheFirstBoardOnSalesListsForItsDefaults) {
    engine::Engine engine;
    engine.addSystem<engine::PhysicsSystem>();
    engine::Layers::loadProjectLayers();
    LayersNew::Init();
    // This test is not built on the fixture, so it brings its own reset, which also covers the
    // board factory.
    auto reset = [] {
        CharacterNeighboursNew::Reset();
        CharacterNew::ResetInstance();
        BossNew::ResetInstance();
        CharacterRenderingNew::ResetInstance();
        HelmetModelPreviewFactoryNew::ResetForTests();
    };
    reset();
    // Kept asleep: the catalogue is all the driver reads.
    auto& host = engine.createObject("BoardFactory");
    host.setActive(false);
    auto& factory = host.addComponent<HelmetModelPreviewFactoryNew>();
    // Two entries, so that the check for DefaultBoard really tells the first from the rest. The
    // catalogue is filled before the player exists, because the driver reads it while it sets
    // itself up.
    factory.HelmetSelector = {{HelmetsBase::HelmType::normal, "prefabs/Helmets/DefaultBoard"},
                              {HelmetsBase::HelmType::bouncer, "prefabs/helmets/boards/Freestyler"}};
    ASSERT_NE(engine.instantiate("prefabs/character/Player"), nullptr);
    engine.step(1.0f / 60);
    CharacterRenderingNew* rendering = CharacterRenderingNew::Instance();
    ASSERT_NE(rendering, nullptr);
    ASSERT_TRUE(rendering->Initialized());
    // The component can be read although the search below finds no such board in the scene.
    const HelmetRenderingNew* board = rendering->defaultHelmetRendering.get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->gameObject().name(), "DefaultBoard");
    EXPECT_EQ(engine.findObjectOfType<HelmetRenderingNew>(true), nullptr) << "no board was made";
    const auto& lists = rendering->defaultHelmetAnimationList;
    EXPECT_TRUE(lists.defaultHelmetAnimation.empty()) << "a board's default clip is its own";
    ASSERT_EQ(lists.runAnimations.size(), 1u);
    EXPECT_EQ(lists.runAnimations[0].characterAnimationClip, "Animations/Character/hover_run");
    ASSERT_EQ(lists.grindLandAnimations.size(), 1u);
    EXPECT_EQ(lists.grindLandAnimations[0].helmetAnimationClip, "Animations/Board/hover_grind_land");
    engine.shutdown();
    reset();
}

TEST(RenderingEffectsTest, AMediumDeviceHidesBothSnowSystems) {
    engine::Engine engine;
    DeviceInfoNew::ResetForTests();
    // Set before the prefab is instantiated, as the effects decide on their snow while they are
    // being set up.
    DeviceInfoNew::Instance().performanceLevel = DeviceInfoNew::PerformanceLevel::Medium;
    auto* effects = engine.instantiate("prefabs/character/CharacterRenderingEffects");
    ASSERT_NE(effects, nullptr);
    auto* fx = effects->getComponent<CharacterRenderingEffectsNew>();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->_snow->gameObject().activeSelf());
    EXPECT_FALSE(fx->_snowLow->gameObject().activeSelf());
    // Activating still leaves a current snow system to point to, but its object stays hidden, so
    // callers need no check for the device.
    fx->ActivateSnow();
    EXPECT_FALSE(fx->_currentSnow->gameObject().activeInHierarchy()) << "no snow is seen";
    engine.shutdown();
    // The level lives in a singleton and would otherwise stay at Medium for a later test.
    DeviceInfoNew::ResetForTests();
}

} // namespace

namespace {

TEST_F(RenderingTest, TheShippedBoardAndRaftBringTheirOwnRideClips) {
    engine::GameObject* board = engine.instantiate("prefabs/Helmets/DefaultBoard");
    ASSERT_NE(board, nullptr);
    // The board's clips are tried with the hook reporting an active hoverboard, as it would during
    // a ride.
    CharacterRenderingNew::powerups.hoverboardActive = [] { return true; };
    rendering->OnSwitchToHelmet(board);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"hover_run"}));
    EXPECT_EQ(rendering->animations.GET_ON, (std::vector<std::string>{"hover_getOn"}));
    EXPECT_EQ(rendering->animations.DEFAULT_ANIMATION, "board_idle");
    ASSERT_NE(rendering->helmetAnimation.get(), nullptr);
    // Gives the runner two thirds of a second to get on the board and settle into its run.
    step(40);
    EXPECT_TRUE(playing("hover_run"));
    EXPECT_TRUE(rendering->helmetAnimation->isPlaying("hover_run"))
        << "the board plays its clip of the runner's name";
    rendering->OnJump();
    step();
    EXPECT_TRUE(rendering->helmetAnimation->isPlaying("hover_jump"));
    // Cleared before the switch back, so that the runner is no longer told of an active board when
    // it returns to its own lists.
    CharacterRenderingNew::powerups.hoverboardActive = nullptr;
    rendering->OnSwitchToRunning();
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"run"}));
    EXPECT_EQ(rendering->currentHelmet.get(), nullptr);

    engine::GameObject* raft = engine.instantiate("prefabs/Raft/Raft");
    ASSERT_NE(raft, nullptr);
    // A copy and not a reference, because the raft rewrites the very lists it is compared with.
    const auto superRun = rendering->animations.SUPERRUN;
    rendering->OnSwitchToRaft(raft);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"raft_run"}));
    EXPECT_EQ(rendering->animations.SUPERRUN, superRun) << "a raft keeps the super run";
    // An unknown name falls back to the raft's default clip. That gives the loop below its
    // meaning: a missing landing clip would come back as "raft_float" and not under its own name.
    EXPECT_EQ(rendering->GetRaftAnimationName("nothing"), "raft_float");
    // A landing from high up asks for the grind's landing clip on the runner and the raft.
    ASSERT_FALSE(rendering->animations.GRIND.empty());
    for (const std::string& grind : rendering->animations.GRIND) {
        EXPECT_NE(anim().state(grind + "_land"), nullptr) << grind;
        EXPECT_EQ(rendering->GetRaftAnimationName(grind + "_land"), grind + "_land");
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

} // namespace
