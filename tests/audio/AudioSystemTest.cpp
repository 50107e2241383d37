/*
 * Checks which back end AudioSystem::create picks and which system current() reports, then drives
 * one source through a real device where there is one. The caller owns the system that create
 * returns, and current() merely points at it, so its lifetime decides what current() gives.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

// A device that cannot be opened still yields a working system, never null, and the single log
// line names the device asked for. The update at the end shows that the fallback can be run.
TEST(AudioSystemTest, FallsBackToNullWithOneLineWhenNoDeviceOpens) {
    engine::LogCapture log;
    engine::AudioSystem::Options options;
    options.deviceName = "no such device 7f3a";
    auto audio = engine::AudioSystem::create(options);
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->isNull());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no such device 7f3a"));
    EXPECT_EQ(engine::AudioSystem::current(), audio.get());
    audio->update(0.016f);
}

// Passing true asks for the null back end outright; that choice is logged as well, once.
TEST(AudioSystemTest, HeadlessUsesTheNullBackEndWithOneLine) {
    engine::LogCapture log;
    auto audio = engine::AudioSystem::create(true);
    EXPECT_TRUE(audio->isNull());
    EXPECT_EQ(log.lines().size(), 1u);
}

// Systems nest: when the inner one is destroyed at the end of the block, current() goes back to
// the outer one, which is still alive.
TEST(AudioSystemTest, TheMostRecentSystemIsCurrentUntilItGoes) {
    auto first = engine::AudioSystem::create(true);
    {
        auto second = engine::AudioSystem::create(true);
        EXPECT_EQ(engine::AudioSystem::current(), second.get());
    }
    EXPECT_EQ(engine::AudioSystem::current(), first.get());
}

} // namespace

namespace {

// With the environment's null OpenAL driver this exercises the device path; where no
// driver opens at all, the fall-back above is what runs.
TEST(AudioSystemTest, DeviceBackEndPlaysStopsAndReleasesSources) {
    // Created before the engine, so it outlives the engine and its sources; it is not added as an
    // engine system, which is why update() is called by hand.
    auto audio = engine::AudioSystem::create(false);
    if (audio->isNull()) {
        GTEST_SKIP() << "no OpenAL device here";
    }
    EXPECT_STREQ(audio->backendName(), "openal");
    engine::Engine engine;
    auto& go = engine.createObject("speaker");
    auto& s = go.addComponent<engine::AudioSource>();
    s.setClip(engine::AudioClip::silence("hum", 2.0f, 8000));
    s.loop = true;
    s.spatialBlend = 1;
    s.play();
    EXPECT_TRUE(s.isPlaying());
    s.playOneShot(engine::AudioClip::silence("tick", 0.5f, 8000));
    audio->update(1.0f / 60);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_LT(s.time(), 2.0f);
    s.pause();
    audio->update(1.0f / 60);
    EXPECT_TRUE(s.isPaused());
    s.unPause();
    s.setClip(engine::AudioClip::silence("other", 1.0f, 8000));
    EXPECT_FALSE(s.isPlaying()) << "a new clip stops the source";
    s.play();
    audio->update(1.0f / 60);
    // Destroyed while its clip loops, and followed by one more update, which must cope with the
    // source being gone.
    engine.destroyImmediate(go);
    audio->update(1.0f / 60);
}

} // namespace
