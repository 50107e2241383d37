#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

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

TEST(AudioSystemTest, HeadlessUsesTheNullBackEndWithOneLine) {
    engine::LogCapture log;
    auto audio = engine::AudioSystem::create(true);
    EXPECT_TRUE(audio->isNull());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioSystemTest, TheMostRecentSystemIsCurrentUntilItGoes) {
    auto first = engine::AudioSystem::create(true);
    {
        auto second = engine::AudioSystem::create(true);
        EXPECT_EQ(engine::AudioSystem::current(), second.get());
    }
    EXPECT_EQ(engine::AudioSystem::current(), first.get());
}

} // namespace
