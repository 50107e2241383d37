/*
 * Runs audio sources inside an engine whose audio system has the null back end, so play heads move
 * by engine steps alone and the expected times can be worked out exactly. The first tests follow
 * one source through play, pause, seek, loop, one-shots and deactivation, reading its head after a
 * known number of steps. Later ones route sources through mixers built from JSON or code, and load
 * clips and templates from a temporary folder. The resource root and the clip and mixer caches are
 * shared by the whole process, so the tests that load files put the root back and clear the caches
 * before they end.
 */
#include "engine/audio/AudioSource.h"

#include "audio/WavBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::AudioClip;
using engine::AudioSource;

namespace {

// 1/8 s frames add up exactly, so play-head ends fall on known frames.
constexpr float kDt = 0.125f;

// Each test gets a fresh engine with its own audio system, so no source carries over from one test
// to the next.
class NullAudioTest : public ::testing::Test {
protected:
    // The null back end is passed in directly instead of going through AudioSystem::create, so the
    // result does not depend on the devices of the machine.
    NullAudioTest() {
        engine.addSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    }

    // Makes a silent clip at 1000 samples a second, so one kDt step at pitch 1 is exactly 125
    // samples. playOnAwake is cleared so that the source is silent until a test starts it. The
    // reference is good only as long as the engine keeps the object.
    AudioSource& source(float seconds, float pitch = 1) {
        auto& go = engine.createObject("speaker");
        auto& s = go.addComponent<AudioSource>();
        s.playOnAwake = false;
        s.setClip(AudioClip::silence("beep", seconds, 1000));
        s.pitch = pitch;
        return s;
    }

    engine::Engine engine;
};

// A step moves the head by kDt times the pitch, so the clip lasts length / (pitch * kDt) steps: 1
// s at pitch 2 moves 0.25 s a step and ends on step 4, and 1 s at pitch 0.5 ends on step 16.
TEST_F(NullAudioTest, NonLoopingSourceStopsAtLengthOverPitch) {
    struct Case {
        float length;
        float pitch;
        int framesPlaying;
    };
    for (const Case c : {Case{1, 1, 8}, Case{1, 2, 4}, Case{1, 0.5f, 16}, Case{0.25f, 1, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.length << " s at pitch " << c.pitch);
        auto& s = source(c.length, c.pitch);
        s.play();
        // Stops one step short of the end, so that the step which ends the clip can be checked by
        // itself.
        for (int i = 1; i < c.framesPlaying; ++i) {
            engine.step(kDt);
            ASSERT_TRUE(s.isPlaying()) << "frame " << i;
        }
        // For 1 s at pitch 2 this is 0.125 * 2 * 3 = 0.75, the head just before the last step.
        EXPECT_FLOAT_EQ(s.time(), kDt * c.pitch * static_cast<float>(c.framesPlaying - 1));
        // This step brings the head exactly to the clip's length. Reaching it counts as the end,
        // and the head goes back to 0 instead of resting there.
        engine.step(kDt);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0);
    }
}

// Five steps are 0.625 s on a 0.5 s clip. The excess is kept and not dropped, so the head stands
// at 0.125 s, which is sample 125.
TEST_F(NullAudioTest, LoopingSourceWrapsAndKeepsPlaying) {
    auto& s = source(0.5f);
    s.loop = true;
    s.play();
    engine.stepFrames(5, kDt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.125f);
    EXPECT_EQ(s.timeSamples(), 125);
}

TEST_F(NullAudioTest, PauseHoldsTheHeadAndUnpauseGoesOn) {
    auto& s = source(1);
    s.play();
    engine.stepFrames(2, kDt);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    // Twenty steps are 2.5 s, longer than the whole clip, so a head that still moved while paused
    // could not be at 0.25 afterwards.
    engine.stepFrames(20, kDt);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    s.unPause();
    engine.step(kDt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.375f);
}

// With the time scale at 0 scaled time stands still, yet two steps must still move the head by
// 0.25 s: sound goes on while the game is frozen.
TEST_F(NullAudioTest, HeadFollowsRealTimeNotTimeScale) {
    auto& s = source(1);
    s.play();
    engine.time().timeScale = 0;
    engine.stepFrames(2, kDt);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
}

// play() on a source that is already sounding rewinds it, here from 0.375 to 0. On a stopped
// source it starts from the position that was set, so 0.5 plus one step gives 0.625.
TEST_F(NullAudioTest, PlayRestartsAPlayingSourceAndResumesASeekedOne) {
    auto& s = source(1);
    s.play();
    engine.stepFrames(3, kDt);
    s.play();
    EXPECT_EQ(s.time(), 0);
    // The seek has to come after the source is stopped, since play() on a sounding one would throw
    // the position away.
    s.stop();
    s.setTime(0.5f);
    s.play();
    engine.step(kDt);
    EXPECT_FLOAT_EQ(s.time(), 0.625f);
    // Sample 250 of a clip with 1000 samples a second is 0.25 s, so both setters move the same
    // head.
    s.setTimeSamples(250);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    s.setTime(5);
    EXPECT_LE(s.time(), 1.0f) << "a position past the end is not kept";
}

// Only sounding sources are visited each frame; one that fell silent must still move
// once it plays again, and one that goes away while sounding must not be visited.
TEST_F(NullAudioTest, SourcesThatFellSilentAdvanceAgainWhenReplayed) {
    // This one runs out by itself: 0.25 s is two steps.
    auto& ended = source(0.25f);
    ended.play();
    engine.stepFrames(2, kDt);
    ASSERT_FALSE(ended.isPlaying());
    auto& stopped = source(1);
    stopped.play();
    engine.step(kDt);
    // No step falls between the stop and the replay, so the source must be visited exactly once a
    // frame afterwards, neither dropped nor counted twice.
    stopped.stop();
    stopped.play();
    auto& gone = source(1);
    // Both the main clip and a one-shot are sounding when the object is destroyed, so the steps
    // that follow would reach a dead source if either kept it listed.
    gone.play();
    gone.playOneShot(AudioClip::silence("blip", 1, 1000));
    engine.destroyImmediate(gone.gameObject());
    engine.stepFrames(3, kDt);
    EXPECT_FALSE(ended.isPlaying());
    ended.play();
    engine.step(kDt);
    EXPECT_TRUE(ended.isPlaying());
    EXPECT_FLOAT_EQ(ended.time(), kDt);
    // Three steps and then one more have passed since the replay. The step before stop() does not
    // count, because stop() rewinds the head.
    EXPECT_FLOAT_EQ(stopped.time(), 4 * kDt) << "stopped and played again within a frame";
    stopped.stop();
    stopped.playOneShot(AudioClip::silence("blip", 0.25f, 1000));
    engine.stepFrames(2, kDt);
    EXPECT_EQ(stopped.oneShotsPlaying(), 0) << "a one-shot on a stopped source still ends";
}

// One-shots are counted apart from the main clip, so isPlaying() stays false while two of them
// sound. Each lasts 0.25 s: both are still there after one step and both are gone after the
// second.
TEST_F(NullAudioTest, OneShotsOverlapWithoutTouchingThePlayState) {
    auto& s = source(1);
    auto blip = AudioClip::silence("blip", 0.25f, 1000);
    s.playOneShot(blip);
    s.playOneShot(blip, 0.5f);
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    EXPECT_FALSE(s.isPlaying());
    engine.step(kDt);
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    engine.step(kDt);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
}

TEST_F(NullAudioTest, DisablingTheObjectStopsTheSourceAndPlayOnAwakeStartsIt) {
    auto& s = source(1);
    s.play();
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Set while the object is inactive, so that the activation on the next line finds the flag and
    // starts the source without a call to play().
    s.playOnAwake = true;
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying());
}

// Parameter values are decibels, turned into a factor of 10^(dB / 20), and the factors multiply
// from the source's group up to the root. No step is run between a setFloat and the check, so a
// change has to show at once.
TEST_F(NullAudioTest, MixerParametersScaleRoutedSourcesAtOnce) {
    std::string error;
    auto mixer = engine::AudioMixer::fromJson(nlohmann::ordered_json::parse(R"({
        "groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"}, {"name": "Music", "parent": "Master"}],
        "parameters": [{"name": "Master", "group": "Master", "value": 0},
                       {"name": "Sound", "group": "Sound", "value": 0},
                       {"name": "Music", "group": "Music", "value": 0},
                       {"name": "MusicCutoff", "group": "Music", "kind": "lowpass"}]})"),
                                              "TestMixer", &error);
    ASSERT_TRUE(mixer) << error;
    // A group can be looked up by its bare name or by its full path, and path() spells out the
    // chain from the root. An unknown name gives null.
    auto soundGroup = mixer->findGroup("Sound");
    ASSERT_TRUE(soundGroup);
    EXPECT_EQ(soundGroup->path(), "Master/Sound");
    EXPECT_EQ(mixer->findGroup("Master/Music"), mixer->findMatchingGroups("Music").front());
    EXPECT_FALSE(mixer->findGroup("Voice"));

    auto& s = source(1);
    s.volume = 0.5f;
    s.outputAudioMixerGroup = soundGroup;
    EXPECT_FLOAT_EQ(s.effectiveVolume(), 0.5f);

    // 20 dB is a factor of 10, so 0.5 becomes 5: the result is not capped at 1.
    EXPECT_TRUE(mixer->setFloat("Sound", 20));
    EXPECT_NEAR(s.effectiveVolume(), 5.0f, 1e-4);
    // -6 dB is a factor of about 0.501 and reaches the source through the parent of its group.
    EXPECT_TRUE(mixer->setFloat("Master", -6));
    EXPECT_NEAR(s.effectiveVolume(), 5.0f * 0.501187f, 1e-3);
    // By the formula -80 dB would leave a factor of 0.0001. It is treated as full silence instead,
    // hence the exact comparison with 0.
    EXPECT_TRUE(mixer->setFloat("Sound", -80));
    EXPECT_EQ(s.effectiveVolume(), 0);

    float value = 0;
    EXPECT_TRUE(mixer->getFloat("Sound", value));
    EXPECT_EQ(value, -80);
    // Unknown names and NaN are refused through the return value.
    EXPECT_FALSE(mixer->setFloat("Voice", 0));
    EXPECT_FALSE(mixer->getFloat("Voice", value));
    EXPECT_FALSE(mixer->setFloat("Sound", std::numeric_limits<float>::quiet_NaN()));

    // A parameter of the lowpass kind sets the cutoff that sources of the group report and leaves
    // their gain alone.
    EXPECT_TRUE(mixer->setFloat("MusicCutoff", 800));
    s.outputAudioMixerGroup = mixer->findGroup("Music");
    EXPECT_FLOAT_EQ(s.effectiveLowpassCutoff(), 800);
    s.mute = true;
    EXPECT_EQ(s.effectiveVolume(), 0);
}

// Each text is valid JSON that breaks one rule: the root is not an object, a parent is not
// declared, a parameter names an unknown group, a kind is unknown, a group has no name. Each must
// give no mixer and a non-empty reason.
TEST_F(NullAudioTest, MalformedMixersAreRefusedWithAReason) {
    const char* docs[] = {
        R"([])",
        R"({"groups": [{"name": "Sound", "parent": "Master"}]})",
        R"({"groups": [{"name": "Master"}], "parameters": [{"name": "X", "group": "Nope"}]})",
        R"({"groups": [{"name": "Master"}], "parameters": [{"name": "X", "group": "Master", "kind": "echo"}]})",
        R"({"groups": [{}]})",
    };
    for (const char* doc : docs) {
        std::string error;
        EXPECT_FALSE(engine::AudioMixer::fromJson(nlohmann::ordered_json::parse(doc), "Bad", &error)) << doc;
        EXPECT_FALSE(error.empty()) << doc;
    }
}

TEST_F(NullAudioTest, CopiesOfASourceKeepItsClipAndGroup) {
    auto mixer = std::make_shared<engine::AudioMixer>("Audio/CopyMixer");
    auto group = mixer->addGroup("Sound");
    // Puts the mixer in the shared cache before the copy is made; clearCache() at the end takes it
    // out again for later tests.
    engine::AudioMixer::add(mixer);
    auto& s = source(1);
    s.volume = 0.3f;
    s.loop = true;
    s.outputAudioMixerGroup = group;

    auto& copy = engine.instantiate(s.gameObject());
    auto* cs = copy.getComponent<AudioSource>();
    ASSERT_TRUE(cs);
    // The copy shares the very same clip and group objects, so pointers are compared, while volume
    // and loop are its own values.
    EXPECT_EQ(cs->clip(), s.clip());
    EXPECT_EQ(cs->outputAudioMixerGroup, group);
    EXPECT_FLOAT_EQ(cs->volume, 0.3f);
    EXPECT_TRUE(cs->loop);
    engine::AudioMixer::clearCache();
}

// The volume is static and belongs to no engine. Values above 1 are cut to 1, and a NaN must not
// be stored. The test ends at 1, so later tests are not left with a lowered volume.
TEST_F(NullAudioTest, ListenerVolumeIsGlobalAndClamped) {
    engine::AudioListener::setVolume(0.25f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.25f);
    engine::AudioListener::setVolume(3);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    engine::AudioListener::setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

// A template names its clip by resource path without the extension, and its output as the mixer's
// path followed by a group name. Creating the object resolves both, and the source starts without
// a call to play().
TEST_F(NullAudioTest, TemplateSourceFindsItsClipAndMixerGroupByPath) {
    TempDir assets;
    WavBuilder wav;
    wav.data.assign(1600, 0);
    assets.write("Audio/Sound/coin.wav", wav.text());
    assets.write("Audio/GameMixer.json",
                 R"({"groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"}],
        "parameters": [{"name": "Sound", "group": "Sound", "value": -6}]})");
    auto previousRoot = engine::Resources::root();
    engine::Resources::setRoot(assets.path());

    engine::Template speaker("Speaker", nlohmann::ordered_json::parse(R"({"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Audio/Sound/coin", "output": "Audio/GameMixer/Sound", "loop": true,
         "volume": 0.5, "spatialBlend": 1, "rolloffMode": 1}]})"));
    auto* go = engine.instantiate(speaker);
    ASSERT_TRUE(go);
    auto* s = go->getComponent<AudioSource>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "coin");
    ASSERT_TRUE(s->outputAudioMixerGroup);
    EXPECT_EQ(s->outputAudioMixerGroup->path(), "Master/Sound");
    EXPECT_EQ(s->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_TRUE(s->isPlaying()) << "plays on awake";
    // The template's volume of 0.5 times the -6 dB that the mixer file gives the Sound group.
    EXPECT_NEAR(s->effectiveVolume(), 0.5f * 0.501187f, 1e-4);

    // An output whose group does not exist does not stop the object from being made; the log has
    // to name the path that failed.
    engine::LogCapture log;
    engine::Template lost(
        "Lost", nlohmann::ordered_json::parse(
                    R"({"components": [{"type": "AudioSource", "output": "Audio/GameMixer/Voice"}]})"));
    ASSERT_TRUE(engine.instantiate(lost));
    EXPECT_TRUE(log.contains("Audio/GameMixer/Voice"));

    // The caches hold a clip and a mixer from the temporary folder, which would otherwise still
    // answer to their paths after the root has changed.
    AudioClip::clearCache();
    engine::AudioMixer::clearCache();
    engine::Resources::setRoot(previousRoot);
}

TEST(AudioClipTest, ClipsLoadFromResourcesByPathAndFolder) {
    TempDir assets;
    WavBuilder wav;
    wav.data.assign(16, 0);
    assets.write("Audio/Sound/Zap.wav", wav.text());
    assets.write("Audio/Sound/coin.wav", wav.text());
    assets.write("Audio/Sound/broken.wav", "RIFF....WAVE");
    assets.write("Audio/Sound/readme.txt", "not a sound");
    auto previousRoot = engine::Resources::root();
    engine::Resources::setRoot(assets.path());
    // Cleared before the first load too, so that no clip cached by an earlier test answers in
    // place of the files written here.
    AudioClip::clearCache();

    // Paths match whatever their case, and the clip takes its name from the file on disk, not from
    // the spelling asked for.
    auto coin = AudioClip::load("audio/sound/COIN");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_EQ(AudioClip::load("Audio/Sound/coin"), coin) << "cached";
    EXPECT_EQ(AudioClip::load(coin->resourcePath()), coin);

    engine::LogCapture log;
    // The order has upper case before lower case, so Zap comes before coin. The text file is
    // passed over silently, while the broken sound is left out and logged, which is why exactly
    // one error is expected.
    auto all = AudioClip::loadFolder("audio/sound");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "Zap");
    EXPECT_EQ(all[1]->name(), "coin");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u) << "the broken file is reported";
    EXPECT_TRUE(log.contains("broken.wav"));
    EXPECT_FALSE(AudioClip::load("Audio/Sound/missing"));

    AudioClip::clearCache();
    engine::Resources::setRoot(previousRoot);
}

// Samples are clamped to -1..1 and scaled by 32767: 0.5 gives 16383.5, rounded to 16384, and -2
// gives -32767. Four samples at 4 a second last 1 s.
TEST(AudioClipTest, GeneratedClipsResolveByTheirMemoryPathWhileTheyLive) {
    auto tone = AudioClip::fromSamples("tone", {0.0f, 0.5f, -2.0f, 1.0f}, 1, 4);
    EXPECT_EQ(tone->data(), (std::vector<std::int16_t>{0, 16384, -32767, 32767}));
    EXPECT_FLOAT_EQ(tone->length(), 1.0f);
    std::string path = tone->resourcePath();
    EXPECT_EQ(AudioClip::load(path), tone);
    // This drops the last owner. The lookup by memory path does not keep a clip alive, so the same
    // path finds nothing afterwards; the path was copied to a string because the clip is gone by
    // then.
    tone.reset();
    EXPECT_FALSE(AudioClip::load(path));
}

} // namespace
