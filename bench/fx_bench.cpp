// Frames of the sound player and the reward effects on the null audio back end: twenty
// pooled coin copies playing under a music cross-fade, and a twenty-coin burst flying to
// its counter.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/fx/AudioMixerController.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/CoinEffect.h"
#include "game/fx/EffectManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;

AudioClipInfoNew music(const char* clip) {
    AudioClipInfoNew info;
    info.clipPath = clip;
    info.minPitch = info.maxPitch = 1;
    info.loop = true;
    return info;
}

void CoinsUnderACrossFade(benchmark::State& state) {
    engine::Engine e;
    e.addSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    e.createObject("AudioMixer").addComponent<AudioMixerController>();
    auto& go = e.createObject("AudioPlayer");
    // The object stays inactive while the player is added and its musics are filled, so the list
    // is complete by the time the player is activated.
    go.setActive(false);
    auto& player = go.addComponent<AudioPlayerNew>();
    player.musics = {music("Audio/Music/newyork_avenue"), music("Audio/Music/paris_seine")};
    go.setActive(true);
    e.step(kDt);
    player.PlayMusic("newyork_avenue", 0.0f);
    e.step(kDt);
    int frame = 0;
    for (auto _ : state) {
        // Twenty coins start together every 20 frames, their pitches rising in steps of 0.05 from
        // 1.0 to 1.95 at i = 19.
        if (frame % 20 == 0) {
            for (int i = 0; i < 20; ++i) {
                player.PlaySound(AudioPlayerNew::kCoinSound, 1.0f + 0.05f * static_cast<float>(i),
                                 glm::vec3(0));
            }
        }
        // Every 120 frames, two seconds of game time, the other track is asked for: paris_seine at
        // frame 0, newyork_avenue at 120, paris_seine again at 240. Since newyork_avenue was
        // started above, the request at frame 0 is already a change of track.
        if (frame % 120 == 0) {
            player.PlayMusic(frame % 240 == 0 ? "paris_seine" : "newyork_avenue", 0.5f, 0.5f, 0.5f);
        }
        e.step(kDt);
        ++frame;
    }
    // Both resets run while e still exists; it is destroyed only when the function returns.
    AudioPlayerNew::ResetForTests();
    AudioMixerController::ResetForTests();
}
BENCHMARK(CoinsUnderACrossFade);

void CoinBoomFlyOfTwenty(benchmark::State& state) {
    engine::Engine e;
    auto& root = e.createObject("Effects");
    root.setActive(false);
    auto& coins = e.createObject("Coins", &root);
    auto& ps = coins.addComponent<engine::ParticleSystem>();
    ps.looping = false;
    // With playOnAwake off and a zero rate the system is not set to emit by itself; the burst is
    // left to PlayEffect in the loop.
    ps.playOnAwake = false;
    ps.emissionRate = 0;
    ps.duration = 0.1f;
    ps.startLifetime = 60;
    ps.maxParticles = 20;
    coins.addComponent<CoinEffect>();
    auto& manager = root.addComponent<EffectManager>();
    root.setActive(true);
    for (auto _ : state) {
        // The burst is started again on the first frame that finds it finished, so flights follow
        // each other without overlapping.
        if (!manager.CheckIsPlaying(EffectType::CoinBoomFly)) {
            manager.PlayEffect(EffectType::CoinBoomFly, glm::vec3(0), glm::vec3(3, 2, 0), nullptr);
        }
        e.step(kDt);
    }
}
BENCHMARK(CoinBoomFlyOfTwenty);

} // namespace
