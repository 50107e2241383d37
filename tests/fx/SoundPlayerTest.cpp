/*
 * Drives AudioPlayerNew through the fixture's simulated clock and compares its volumes, positions
 * and pool sizes with worked-out numbers. A sound goes either to the one source of its clip or,
 * when a position is given, to a pool of copies. Music goes through a current source whose volume
 * is faded, cross-faded or ducked over several frames, with isFading raised meanwhile. Since
 * timers and fades move only when the engine is stepped, the tests start a request, step a known
 * time and then look.
 */
#include "fx/AudioFixture.h"
#include "game/fx/FadeCurves.h"

#include <algorithm>

namespace {

constexpr const char* kCoin = "mirva_Qx_coin";

// Counts copies that are taken, while recycleItems.size() counts those that exist; the pool tests
// need both to tell reuse from growth.
int busyCopies(const AudioSoundRecycleNew& pool) {
    return static_cast<int>(std::count_if(pool.recycleItems.begin(), pool.recycleItems.end(),
                                          [](const auto& item) { return item->IsUsing(); }));
}

using SoundPlayerTest = AudioFixture;

TEST_F(SoundPlayerTest, BuildsASourcePerClipAndWarmsTheBusyPools) {
    auto& p = makePlayer();
    ASSERT_NE(AudioPlayerNew::Instance(), nullptr);
    // The two accessors differ only in case: the pointer form can be null, the reference form
    // gives an object even without a player.
    EXPECT_EQ(&AudioPlayerNew::instance(), &p);
    ASSERT_NE(p.GetAudioSource(kCoin), nullptr);
    EXPECT_EQ(p.GetAudioSource(kCoin)->outputAudioMixerGroup, mixer->soundGroup);
    EXPECT_FALSE(p.GetAudioSource(kCoin)->isPlaying()) << "nothing plays on its own";
    for (const char* warmed : {kCoin, AudioPlayerNew::kDodgeSound}) {
        auto* pool = p.GetAudioSourceRecycle(warmed);
        ASSERT_NE(pool, nullptr) << warmed;
        EXPECT_EQ(pool->recycleItems.size(), 20u);
        EXPECT_EQ(pool->gameObject().name(), std::string(warmed) + "_recycle");
        EXPECT_EQ(busyCopies(*pool), 0);
    }
    EXPECT_EQ(p.GetAudioSource("no such clip"), nullptr);
    // An unknown name has no source, so the request must be dropped quietly, even with restart
    // asked for.
    p.PlaySound("no such clip", true);
    EXPECT_FALSE(p.IsPlaying("no such clip"));
}

TEST_F(SoundPlayerTest, APlayerlessSceneStillTakesRequests) {
    AudioPlayerNew& silent = AudioPlayerNew::instance();
    // Read after instance() has handed out its object, so this also shows that asking for the
    // reference does not register a player.
    EXPECT_EQ(AudioPlayerNew::Instance(), nullptr);
    silent.PlaySound(kCoin, true);
    silent.PlayMusic("Start_station_bg", 1.0f);
    silent.PlaySound(kCoin, 1.0f, glm::vec3(0));
    EXPECT_FALSE(silent.IsPlaying(kCoin));
}

TEST_F(SoundPlayerTest, TwentyCoinCopiesPlayAtOnceAndTheTwentyFirstIsDropped) {
    auto& p = makePlayer();
    auto* pool = p.GetAudioSourceRecycle(kCoin);
    // The loop index is also the x position. Copy 19 standing at x = 19 shows that each request
    // took the next copy and that the 21st, at x = 20, did not take over the last one.
    for (int i = 0; i < 21; ++i) {
        p.PlaySound(kCoin, 1.0f, glm::vec3(static_cast<float>(i), 0, 0));
    }
    EXPECT_EQ(busyCopies(*pool), 20);
    EXPECT_EQ(pool->recycleItems.size(), 20u) << "a full pool never grows";
    EXPECT_TRUE(pool->recycleItems[19]->audio->isPlaying());
    EXPECT_EQ(pool->recycleItems[19]->audio->transform().position().x, 19);

    stepSeconds(0.5f); // longer than the clip
    EXPECT_EQ(busyCopies(*pool), 0);
    p.PlaySound(kCoin, 1.0f, glm::vec3(0));
    EXPECT_TRUE(pool->recycleItems[0]->IsUsing()) << "the first idle copy is reused";
    EXPECT_EQ(busyCopies(*pool), 1);
}

TEST_F(SoundPlayerTest, APoolBelowItsSizeMakesANewCopyEvenWithIdleOnes) {
    auto& p = makePlayer();
    const char* clip = "mirva_Qx_gui_tap";
    p.PlaySound(clip, glm::vec3(0));
    // Fetched after the first play, which leaves this pool with one copy, unlike the warmed pools
    // that start with 20.
    auto* pool = p.GetAudioSourceRecycle(clip);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->recycleItems.size(), 1u);
    stepSeconds(0.25f);
    ASSERT_EQ(busyCopies(*pool), 0);
    p.PlaySound(clip, glm::vec3(0));
    // One idle copy was there to reuse, yet the count goes from 1 to 2. Reuse of idle copies is
    // seen only once a pool is full, as in the coin test.
    EXPECT_EQ(pool->recycleItems.size(), 2u);
}

TEST_F(SoundPlayerTest, ACopyIsReleasedAfterTheStoredLengthEvenWhenSlowed) {
    auto& p = makePlayer();
    auto* pool = p.GetAudioSourceRecycle(kCoin);
    const float length = p.GetAudioSource(kCoin)->clip()->length();
    // At pitch 0.5 the clip needs twice its length to finish, but the release goes by the stored
    // length alone.
    p.PlaySound(kCoin, 0.5f, glm::vec3(0));
    auto& copy = *pool->recycleItems[0]->audio;
    EXPECT_FLOAT_EQ(copy.pitch, 0.5f);
    EXPECT_FLOAT_EQ(copy.volume, p.GetAudioSource(kCoin)->volume) << "copies keep the template's volume";
    // The extra frame carries the clock past the release time, so the check does not hang on
    // rounding.
    stepSeconds(length + kDt);
    EXPECT_FALSE(pool->recycleItems[0]->IsUsing());
    EXPECT_FALSE(copy.isPlaying()) << "cut although half speed would run twice as long";
}

TEST_F(SoundPlayerTest, RestartRulesAndTheUncancelledStopTimer) {
    auto& p = makePlayer();
    const char* clip = "mirva_Qx_death"; // 1.1 s
    auto* source = p.GetAudioSource(clip);
    // The flag chooses what happens to a clip that is already playing: true rewinds it, false
    // leaves it running.
    p.PlaySound(clip, true);
    stepSeconds(0.5f);
    const float at = source->time();
    p.PlaySound(clip, false);
    EXPECT_FLOAT_EQ(source->time(), at) << "not restarted while playing";
    p.PlaySound(clip, true);
    EXPECT_FLOAT_EQ(source->time(), 0) << "restarted";
    // The first play's timer still ends the replay at the first play's end (1.1 s).
    stepSeconds(0.5f);
    EXPECT_TRUE(source->isPlaying());
    // The clock is now at 1.25 s. The replay began at 0.5 s and is only 0.75 s old, so nothing but
    // the first timer can have ended it.
    stepSeconds(0.25f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundPlayerTest, AConfiguredEntryWinsOverTheFolderClipOfTheSameName) {
    // The entry is given by its full path but looked up by the last part of it. The volume 0.3
    // tells which of the two sources won.
    auto& p = makePlayer({}, {entry("Audio/Sound/mirva_Qx_coin", 0.3f)});
    EXPECT_FLOAT_EQ(p.GetAudioSource(kCoin)->volume, 0.3f);
    EXPECT_EQ(p.GetAudioSource(kCoin)->gameObject().parent()->name(), "Sound");
}

TEST_F(SoundPlayerTest, FadeInIsLinearOverItsTime) {
    auto& p = playerWithTwoMusics();
    p.PlayMusic("newyork_avenue", 1.0f);
    auto& m = music("newyork_avenue");
    EXPECT_TRUE(p.isFading);
    EXPECT_FLOAT_EQ(m.volume, 0);
    for (int frame = 1; frame <= 8; ++frame) {
        engine.step(kDt);
        // Eight frames of 0.125 s make up the one-second fade to 0.6, so frame 4 stands at 0.3 and
        // frame 8 at the full volume.
        EXPECT_NEAR(m.volume, 0.6f * 0.125f * static_cast<float>(frame), 1e-5f) << frame;
    }
    engine.step(kDt);
    EXPECT_FALSE(p.isFading);
    EXPECT_FLOAT_EQ(m.volume, 0.6f);
}

TEST_F(SoundPlayerTest, MenuMusicAskedAgainRestartsFromSilence) {
    auto& p = makePlayer({entry("Audio/Music/Start_station_bg", 0.7f, true)});
    p.PlayMusic("Start_station_bg", 1.0f);
    stepSeconds(2);
    auto& m = music("Start_station_bg");
    ASSERT_FLOAT_EQ(m.volume, 0.7f);
    // The music must be well under way, or the later check for a position near zero would pass
    // without any restart.
    ASSERT_GT(m.time(), 1.5f);
    p.PlayMusic("Start_station_bg", 1.0f);
    EXPECT_FLOAT_EQ(m.volume, 0);
    EXPECT_LT(m.time(), 0.01f);
    stepSeconds(1.25f);
    EXPECT_FLOAT_EQ(m.volume, 0.7f);
}

TEST_F(SoundPlayerTest, ASwitchDuringAFadeKeepsTheRelativeLoudness) {
    auto& p = playerWithTwoMusics(0.6f, 0.8f);
    p.PlayMusic("newyork_avenue", 1.0f);
    engine.stepFrames(4, kDt);
    ASSERT_NEAR(music("newyork_avenue").volume, 0.3f, 1e-5f);
    p.PlayMusic("paris_seine", 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(p.currentMusicAudioSource.get(), &music("paris_seine"));
    // The old music stood at 0.3 of 0.6, which is half, so the new one starts at half of 0.8. No
    // frame is stepped in between: during a fade the switch is immediate.
    EXPECT_NEAR(music("paris_seine").volume, 0.4f, 1e-5f);
    EXPECT_FALSE(music("newyork_avenue").isPlaying());
    EXPECT_FLOAT_EQ(music("newyork_avenue").volume, 0.6f) << "the old music is put back to full";
}

TEST_F(SoundPlayerTest, CrossFadeGoesDownPausesAndComesUpOnTheNewMusic) {
    auto& p = playerWithTwoMusics(0.6f, 0.8f);
    p.PlayMusic("newyork_avenue", 0.0f);
    stepSeconds(0.5f);
    ASSERT_FALSE(p.isFading);
    p.PlayMusic("paris_seine", 0.5f, 0.5f, 0.5f);
    // The three times of 0.5 s follow one another. The checks fall at 0.5 s, at the end of the way
    // down, at 1 s, when the pause is over, and at 2.25 s, well after the rise has ended.
    stepSeconds(0.5f);
    EXPECT_LT(music("newyork_avenue").volume, 0.1f) << "faded down";
    EXPECT_EQ(p.currentMusicAudioSource.get(), &music("newyork_avenue")) << "still pausing";
    stepSeconds(0.5f);
    EXPECT_EQ(p.currentMusicAudioSource.get(), &music("paris_seine"));
    EXPECT_FALSE(music("newyork_avenue").isPlaying());
    stepSeconds(1.25f);
    EXPECT_FALSE(p.isFading);
    EXPECT_FLOAT_EQ(music("paris_seine").volume, 0.8f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625. Inputs outside 0 to 1 are clamped, as the next two
    // checks show.
    EXPECT_FLOAT_EQ(FadeCurves::smoothstep(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(FadeCurves::smoothstep(-1), 0);
    EXPECT_FLOAT_EQ(FadeCurves::smoothstep(2), 1);
}

TEST_F(SoundPlayerTest, ADuckLowersTheMusicUnderTheJingleAndOnlyPlaysDuringAFade) {
    auto& p = playerWithTwoMusics(0.6f, 0.8f);
    p.PlayMusic("newyork_avenue", 0.0f);
    stepSeconds(0.25f);
    p.PlaySound("ChristmasGameStart", 0.5f, 1.0f, 1.0f);
    EXPECT_TRUE(p.IsPlaying("ChristmasGameStart"));
    // The way down takes 0.5 s, so 0.75 s lies inside the silent part. The whole duck lasts 2.5 s
    // and is over at the later check, made at 3 s.
    stepSeconds(0.75f);
    EXPECT_FLOAT_EQ(music("newyork_avenue").volume, 0) << "ducked";
    stepSeconds(2.25f);
    EXPECT_FALSE(p.isFading);
    EXPECT_FLOAT_EQ(music("newyork_avenue").volume, 0.6f);

    p.PlayMusic("paris_seine", 1.0f);
    ASSERT_TRUE(p.isFading);
    // Stopped first, so that IsPlaying below can only be true because of the new request.
    p.StopSound("ChristmasGameStart");
    p.PlaySound("ChristmasGameStart", 0.5f, 1.0f, 1.0f);
    EXPECT_TRUE(p.IsPlaying("ChristmasGameStart")) << "played with restart";
    // Enough for the one-second music fade but not for a 2.5 s duck, which would still hold
    // isFading up.
    stepSeconds(1.25f);
    EXPECT_FALSE(p.isFading) << "no duck was started";
    EXPECT_FLOAT_EQ(music("paris_seine").volume, 0.8f);
}

TEST_F(SoundPlayerTest, ApplicationPauseStopsTheMusicAndResumesItInPlace) {
    auto& p = playerWithTwoMusics();
    p.PlayMusic("newyork_avenue", 0.0f);
    stepSeconds(1.0f);
    auto& m = music("newyork_avenue");
    const float at = m.time();
    engine.sendApplicationPause(true);
    EXPECT_FALSE(m.isPlaying());
    EXPECT_TRUE(p.audioPlayPaused);
    engine.sendApplicationPause(false);
    EXPECT_TRUE(m.isPlaying());
    EXPECT_NEAR(m.time(), at, 1e-4f);

    // Resuming must not start music that was already silent when the pause began.
    m.stop();
    engine.sendApplicationPause(true);
    engine.sendApplicationPause(false);
    EXPECT_FALSE(m.isPlaying()) << "nothing to resume";
}

TEST_F(SoundPlayerTest, NoStopPlaysRewindOrResumeAndPauseHolds) {
    auto& p = makePlayer();
    const char* voice = "selectsh_WoodMan";
    auto* source = p.GetAudioSource(voice);
    ASSERT_NE(source, nullptr);
    p.PlaySoundNoStop(voice, true);
    // Moves the voice off zero, so that a resume and a rewind can be told apart below.
    engine.step(kDt);
    p.PauseSound(voice);
    EXPECT_TRUE(source->isPaused());
    p.PlaySoundNoStop(voice, false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0);
    p.PlaySoundNoStop(voice, true);
    EXPECT_FLOAT_EQ(source->time(), 0);
}

} // namespace
