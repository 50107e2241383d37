// The sound, pickup effects and sky as the shipped game has them: the loading scene, then
// the game scene and the cities, loaded the way the runner loads them.
#include "engine/audio/AudioSource.h"
#include "engine/io/PersistentData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/core/LoadSceneNew.h"
#include "game/fx/AudioMixerController.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/EffectManager.h"
#include "game/fx/GlowNew.h"
#include "game/fx/InitAssetsNew.h"
#include "game/fx/PickupParticlesNew.h"
#include "game/fx/SceneEffectManager.h"
#include "game/fx/SkyBoxManager.h"
#include "game/fx/SoundManagerNew.h"
#include "game/run/GameNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackNew.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Runs the shipped scenes against a temporary data folder, so that settings and progress already
// on the machine neither influence a test nor get changed by it. Start-up and run state are static
// and outlive the engine, so they are reset both before and after each test.
class ShippedScenesTest : public ::testing::Test {
protected:
    ShippedScenesTest() {
        engine::PersistentData::setPath(dir.path());
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
    }
    ~ShippedScenesTest() override {
        // The engine goes first, while the data path still points into the temporary folder, so
        // anything written during shutdown lands there. Only then are the static state and the
        // path put back.
        engine.shutdown();
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        engine::PersistentData::resetPath();
    }
    void load() {
        // A failure here leaves only load(), and the calling test goes on. That is why the tests
        // check each Instance() for null before using it.
        ASSERT_TRUE(
            test_support::loadShippedScenes(engine, test_support::ShippedLoad::within(600).settle(30)));
    }

    TempDir dir;
    engine::Engine engine;
};

TEST_F(ShippedScenesTest, TheGameHasItsMixerSoundsMusicEffectsAndSky) {
    load();
    auto* mixer = AudioMixerController::Instance();
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(mixer->soundGroup, nullptr);
    auto* player = AudioPlayerNew::Instance();
    ASSERT_NE(player, nullptr);
    // Every clip the game asks for by name has a source of its own.
    for (const char* clip : {"mirva_Qx_coin",
                             "mirva_Qx_run_dodge",
                             "mirva_Qx_run_jump",
                             "mirva_Qx_superSneakers_jump",
                             "mirva_Qx_run_roll",
                             "mirva_Qx_landing",
                             "mirva_Qx_H_land",
                             "mirva_Qx_stumble",
                             "mirva_Qx_stumble_bush",
                             "mirva_Qx_stumble_side",
                             "mirva_Qx_turboheadstart",
                             "mirva_Qx_powerUp",
                             "mirva_Qx_powerDown",
                             "mirva_Qx_flyPack_mainLOOP",
                             "mirva_Qx_death",
                             "mirva_Qx_H_crash",
                             "bmx_magnet_on",
                             "bmx_magnet_off",
                             "ChristmasGameStart",
                             "mirva_deat combo",
                             "mirva_Qx_unlock",
                             "mirva_Qx_ChestOpen",
                             "kapai_open",
                             "Get_reward_sfx",
                             "show_reward",
                             "mirva_award_tier_unlocked",
                             "mirva_Qx_gui_tap",
                             "prop_fly",
                             "prop_boom",
                             "prop_box_fall_sfx",
                             "chilun",
                             "lottery_sprit"}) {
        auto* source = player->GetAudioSource(clip);
        ASSERT_NE(source, nullptr) << clip;
        // The group is what ties a source to the sound switch; one without it would keep playing
        // at full level with sound turned off.
        EXPECT_EQ(source->outputAudioMixerGroup, mixer->soundGroup) << clip;
    }
    // Names are put together as phrase plus character, such as "jumpsh_FrogMan", which makes 15
    // sources in all.
    for (const char* who : {"WoodMan", "FrogMan", "MissCup", "TreeMan", "SharkMan"}) {
        for (const char* phrase : {"selectsh_", "jumpsh_", "rollsh_"}) {
            EXPECT_NE(player->GetAudioSource(std::string(phrase) + who), nullptr) << phrase << who;
        }
    }
    for (const char* music : {"Start_station_bg", "newyork_avenue", "newyork_subway", "paris_boulevard",
                              "paris_seine", "bangkok_market", "bangkok_river"}) {
        // Music is looked up in a list of its own, musicSrcs, and not through the lookup used for
        // the sounds above.
        EXPECT_NE(AudioPlayerNew::GetAudioSource(music, player->musicSrcs), nullptr) << music;
    }
    EXPECT_EQ(player->CurrentMusicName(), "Start_station_bg") << "the menu's music";
    EXPECT_TRUE(player->currentMusicAudioSource->isPlaying());
    EXPECT_EQ(player->currentMusicAudioSource->outputAudioMixerGroup, mixer->musicGroup);

    ASSERT_NE(PickupParticlesNew::Instance(), nullptr) << "on the runner";
    ASSERT_NE(SkyBoxManager::Instance(), nullptr);
    EXPECT_EQ(SkyBoxManager::Instance()->CurrentDayTime, 1) << "the start-up's day sky";
    // Entering a city's track sets its lighting.
    auto& track = TrackControllerNew::Instance();
    TrackNew* bangkok = nullptr;
    for (auto* t : engine.findObjectsOfType<TrackNew>(true)) {
        // Keeps the last Bangkok track if several match and stays null if none does, which the
        // ASSERT below catches.
        bangkok = t->mapType == MapType::Bangkok ? t : bangkok;
    }
    ASSERT_NE(bangkok, nullptr);
    // The lighting is set inside this call, as no step runs before the checks. The sky goes from 1
    // to 3, while the shader gets the DayTime number of the Bangkok set.
    track.CurrentTrack(bangkok);
    EXPECT_EQ(SkyBoxManager::Instance()->CurrentDayTime, 3);
    EXPECT_FLOAT_EQ(engine::Shader::getGlobalFloat("_TimeOfDay"),
                    SceneEffectManager::Instance().MapSet().at(MapType::Bangkok).DayTime);
}

TEST_F(ShippedScenesTest, ARunStartsWithTheJingleOverTheDuckedMusic) {
    load();
    auto* game = GameNew::Instance();
    ASSERT_NE(game, nullptr);
    auto* player = AudioPlayerNew::Instance();
    ASSERT_NE(player, nullptr);
    // 90 frames are 1.5 s. If the menu music were still fading in, isFading could be true for that
    // reason and the last check would say nothing about ducking.
    engine.stepFrames(90, 1.0f / 60); // the menu music's fade-in is over
    game->StartGame();
    // Only 0.05 s, long enough for the start to take effect and short enough for the jingle to be
    // still playing.
    engine.stepFrames(3, 1.0f / 60);
    EXPECT_TRUE(player->IsPlaying("ChristmasGameStart"));
    EXPECT_TRUE(player->isFading) << "the music is ducked under it";
}

TEST_F(ShippedScenesTest, TheScenesHoldTheLoopsTheRewardEffectsAndTheTheme) {
    load();
    auto* sounds = SoundManagerNew::Instance();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->_soundList.size(), 5u);
    // Plain pointers that own nothing, valid as long as the scene lives. The background loop is
    // left out because it must be playing, while these seven must be silent.
    const LoopSoundNew* loops[] = {sounds->flyback.get(),  sounds->magnet.get(), sounds->start.get(),
                                   sounds->revive.get(),   sounds->unlock.get(), sounds->chestOpen.get(),
                                   sounds->chestShow.get()};
    for (const LoopSoundNew* loop : loops) {
        ASSERT_NE(loop, nullptr);
        ASSERT_TRUE(loop->source) << loop->gameObject().name();
        // The component, its source and the clip are checked one after the other, so a failure
        // tells which link is missing and on which object.
        EXPECT_NE(loop->source->clip(), nullptr) << loop->gameObject().name() << " has its clip";
        EXPECT_FALSE(loop->source->isPlaying()) << "nothing switches the loops";
    }
    ASSERT_TRUE(sounds->ingame);
    ASSERT_TRUE(sounds->topmenu);
    EXPECT_TRUE(sounds->ingame->backgroundMusic->isPlaying()) << "the background loop starts at once";

    auto* effects = EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    for (EffectType kind : {EffectType::CoinBoomFly, EffectType::TailingAttraction, EffectType::BoomStar}) {
        // A kind absent from this map has no effect registered under it, so the lookup is checked
        // before one of them is played.
        EXPECT_EQ(effects->dicType2Effect.count(kind), 1u) << static_cast<int>(kind);
    }
    // A counter and not a flag, so that a callback running twice within the 120 frames (2 s) would
    // fail too. The lambda refers to this local, so the effect has to finish before the test
    // returns.
    int finished = 0;
    effects->PlayEffect(EffectType::BoomStar, glm::vec3(0), glm::vec3(0, 1, 0), [&] { ++finished; });
    engine.stepFrames(120, 1.0f / 60);
    EXPECT_EQ(finished, 1);

    auto* theme = InitAssetsNew::Instance();
    ASSERT_NE(theme, nullptr) << "the cities carry their theme";
    auto* coin = engine.instantiate("prefabs/gamingObj/mirva_coin");
    ASSERT_NE(coin, nullptr);
    // Gives the new coin a frame to start up, before its glow is compared with the theme's
    // material.
    engine.step(1.0f / 60);
    auto* glow = coin->getComponentInChildren<GlowNew>(true);
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(glow->meshRenderer);
    // The map leads from an original material to the scene's clone of it. at() throws if the gold
    // has no clone, which also fails the test.
    const auto& clone = theme->original2CloneMaterials().at(engine::Material::find("GlowGold").get());
    // Compares identity, not looks: the glow must use the very clone the theme holds, so a
    // separate copy with equal colours would fail.
    EXPECT_EQ(glow->meshRenderer->sharedMaterial(), clone) << "the coin's glow wears the scene's gold";
}

} // namespace
