#include "fx/AudioFixture.h"
#include "game/fx/SoundManagerNew.h"

namespace {

class UnlockSoundTest : public AudioFixture {};

// The unlock jingle is heard half in space, not at once, and lets the background loop dip
// under it: down, a 3 s pause, then back up over 4 s. Stop is harmless when silent.
TEST_F(UnlockSoundTest, TheJinglePlaysOverADippedLoopAndStops) {
    auto& root = engine.createObject("SoundManager");
    root.setActive(false);
    auto& loop = engine.createObject("Ingame", &root).addComponent<IngameLoopNew>();
    loop.bgclipPath = "Audio/Music/newyork_avenue";
    auto& unlock = engine.createObject("Unlock", &root).addComponent<UnlockSoundNew>();
    unlock.clipPath = "Audio/Sound/mirva_Qx_unlock";
    root.addComponent<SoundManagerNew>();
    root.setActive(true);
    engine.step(kDt);

    ASSERT_TRUE(unlock.source);
    EXPECT_FALSE(unlock.source->isPlaying());
    EXPECT_FLOAT_EQ(unlock.source->volume, 1);
    EXPECT_FLOAT_EQ(unlock.source->spatialBlend, 0.5f);
    EXPECT_FALSE(unlock.source->loop);
    unlock.Stop();

    const float before = loop.musicVolume;
    unlock.Play();
    EXPECT_TRUE(unlock.source->isPlaying());
    EXPECT_TRUE(loop.infading);
    stepSeconds(2);
    EXPECT_FLOAT_EQ(loop.musicVolume, 0) << "inside the pause";
    stepSeconds(6);
    EXPECT_FLOAT_EQ(loop.musicVolume, before) << "back after the 4 s return";
    unlock.Play();
    unlock.Stop();
    EXPECT_FALSE(unlock.source->isPlaying());
}

} // namespace
