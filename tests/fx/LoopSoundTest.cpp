/*
 * Builds a SoundManagerNew with two child loops, then drives it by direct calls and by stepped
 * engine time. The background loop has two volumes to keep apart: ingameMusicVolume changes at
 * once when the flypack starts or stops, while musicVolume gets there over the following steps.
 * The last checks concern which of the five pooled players serves a request. Each test calls
 * manager() once, before anything else, as the loops and players come from it.
 */
#include "fx/AudioFixture.h"
#include "game/fx/SoundManagerNew.h"

namespace {

class LoopSoundTest : public AudioFixture {
protected:
    // A manager with the background loop and the flypack loop under it.
    SoundManagerNew& manager() {
        auto& root = engine.createObject("SoundManager");
        // The root stays inactive until the tree is complete. The clip paths are assigned after
        // addComponent, so the components must not start before setActive(true), when the paths
        // and both children are in place.
        root.setActive(false);
        auto& loopObject = engine.createObject("Ingame", &root);
        auto& loop = loopObject.addComponent<IngameLoopNew>();
        loop.bgclipPath = "Audio/Music/newyork_avenue";
        auto& fly = engine.createObject("Flypack", &root).addComponent<FlybackLoopNew>();
        fly.clipPath = "Audio/Sound/mirva_Qx_flyPack_mainLOOP";
        auto& m = root.addComponent<SoundManagerNew>();
        root.setActive(true);
        return m;
    }
};

TEST_F(LoopSoundTest, TheBackgroundLoopStartsAtOnceAndKeepsItsClip) {
    auto& m = manager();
    // manager() assigns neither reference, so this also checks that the manager found both loops
    // by itself.
    ASSERT_TRUE(m.ingame && m.flyback);
    auto& loop = *m.ingame;
    ASSERT_TRUE(loop.backgroundMusic->isPlaying());
    EXPECT_FLOAT_EQ(loop.backgroundMusic->volume, 0.3f);
    EXPECT_TRUE(loop.backgroundMusic->bypassEffects);
    EXPECT_EQ(m._soundList.size(), 5u);

    loop.Stop(); // before the first Play: nothing
    EXPECT_FLOAT_EQ(loop.musicVolume, 0.3f);
    // Moves playback off zero. Without this second a restarted clip would also read 0 and the
    // comparison below would prove nothing.
    stepSeconds(1);
    const float at = loop.backgroundMusic->time();
    loop.ChangeAudioClip(loop.bgclip);
    EXPECT_FLOAT_EQ(loop.backgroundMusic->time(), at) << "the same clip is not restarted";

    loop.Play();
    // The volume is 0.3 before and after this stop, so bypassEffects is what shows that it acted:
    // true at the start, false now.
    loop.Stop();
    EXPECT_FLOAT_EQ(loop.musicVolume, 0.3f) << "the menu volume";
    EXPECT_FALSE(loop.backgroundMusic->bypassEffects) << "muffled in the menu";
}

TEST_F(LoopSoundTest, AClipChangeDuringTheFadeDownWaitsForThePause) {
    auto& m = manager();
    auto& loop = *m.ingame;
    // The routine runs up to its first wait inside startRoutine, so infading is already set with
    // no engine step in between.
    m.startRoutine(loop.MusicFader(1, 1));
    EXPECT_TRUE(loop.infading);
    auto other = engine::AudioClip::load("Audio/Music/paris_seine");
    loop.ChangeAudioClip(other);
    EXPECT_EQ(loop.nextClip, other);
    EXPECT_NE(loop.backgroundMusic->clip(), other);
    stepSeconds(0.75f); // past the 0.5 s fade-down, inside the pause
    EXPECT_FALSE(loop.infading);
    EXPECT_FLOAT_EQ(loop.musicVolume, 0);
    EXPECT_NE(loop.backgroundMusic->clip(), other);
    // This brings the total to 1.5 s, by which the parked clip has moved from nextClip to the
    // source. The last wait ends at 2.75 s with the volume back at 0.3.
    stepSeconds(0.75f);
    EXPECT_EQ(loop.backgroundMusic->clip(), other) << "switched after the pause";
    EXPECT_EQ(loop.nextClip, nullptr);
    stepSeconds(1.25f);
    EXPECT_FLOAT_EQ(loop.musicVolume, 0.3f);
}

TEST_F(LoopSoundTest, TheFlypackHalvesAndDoublesTheInGameVolume) {
    auto& m = manager();
    auto& loop = *m.ingame;
    m.flyback->Play();
    EXPECT_TRUE(m.flyback->source->isPlaying());
    EXPECT_FALSE(m.flyback->source->outputAudioMixerGroup) << "loops are not routed to the switches";
    // Play and Stop scale the value they find: 0.3 becomes 0.15 here, and the two stops below make
    // it 0.3 and then 0.6.
    EXPECT_FLOAT_EQ(loop.ingameMusicVolume, 0.15f);
    stepSeconds(6);
    EXPECT_FLOAT_EQ(loop.musicVolume, 0.15f);
    m.flyback->Stop();
    EXPECT_FALSE(m.flyback->source->isPlaying());
    EXPECT_FLOAT_EQ(loop.ingameMusicVolume, 0.3f);
    m.flyback->Stop();
    EXPECT_FLOAT_EQ(loop.ingameMusicVolume, 0.6f) << "a stop without a play still doubles";
    stepSeconds(4);
    EXPECT_FLOAT_EQ(loop.musicVolume, 0.6f);
}

TEST_F(LoopSoundTest, SelectionSwitchAndPlayerChoice) {
    auto& m = manager();
    m.BackgroundSoundChange(false); // nothing selected: nothing happens
    m.SetLoopState(LoopTypeNew::flypack);
    m.SetLoopState(LoopTypeNew::none);
    EXPECT_EQ(m.currentSound, static_cast<SoundLoopNew*>(m.flyback.get()));
    // The argument means stop: false starts the selected loop and true stops it. The selection is
    // still the flypack, because SetLoopState(none) did not clear it.
    m.BackgroundSoundChange(false);
    EXPECT_TRUE(m.flyback->source->isPlaying());
    m.BackgroundSoundChange(true);
    EXPECT_FALSE(m.flyback->source->isPlaying());

    // Two free "empty" players: the first; a name that plays already: that one.
    EXPECT_EQ(m.ChoosePlayer("coin"), m._soundList[0].get());
    auto coin = engine::AudioClip::load("Audio/Sound/mirva_Qx_coin");
    auto* first = m.PlayAudioClip(coin, {}, glm::vec3(0));
    EXPECT_EQ(first, m._soundList[0].get());
    EXPECT_FALSE(first->available);
    EXPECT_EQ(first->_name, "mirva_Qx_coin");
    // Stepped time alone frees the player once its short clip is over; nothing here hands it back.
    stepSeconds(0.5f);
    EXPECT_TRUE(first->available);
    EXPECT_EQ(m.ChoosePlayer("mirva_Qx_coin"), first);
    // Takes away both earlier grounds for a choice, a matching name and an "empty" player, so only
    // availability is left to decide. With player 4 busy, the last free one is player 3.
    for (auto& p : m._soundList) {
        p->_name = "used";
    }
    m._soundList[4]->available = false;
    EXPECT_EQ(m.ChoosePlayer("x"), m._soundList[3].get()) << "none empty: the last free one";
    for (auto& p : m._soundList) {
        p->available = false;
    }
    EXPECT_EQ(m.ChoosePlayer("x"), m._soundList[0].get()) << "all busy: the first is taken over";
    // ChoosePlayer has just handed out a player in this same state, so the null comes from the
    // info having no clip and not from a lack of players.
    EXPECT_EQ(m.PlayAudioClip(AudioClipInfoNew{}), nullptr);
}

TEST_F(LoopSoundTest, ASecondManagerRemovesItself) {
    auto& m = manager();
    engine.createObject("Other").addComponent<SoundManagerNew>();
    engine.step(kDt);
    EXPECT_EQ(SoundManagerNew::Instance(), &m);
}

} // namespace
