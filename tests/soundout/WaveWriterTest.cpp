// Sound all the way out: the shipped mixer and sound player on a real OpenAL device whose
// driver writes what it mixes to a WAV file, read back with the engine's decoder. Alone in
// its test binary, because OpenAL reads its configuration once per process.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "game/fx/AudioMixerController.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/SettingsNew.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WaveWriterTest, ACoinPlayedThroughTheDeviceReachesTheFile) {
    TempDir dir;
    const auto wave = dir.path() / "out.wav";
    dir.write("alsoft.conf", "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=22050\n"
                             "[wave]\nfile=" +
                                 wave.string() + "\n");
    setenv("ALSOFT_CONF", (dir.path() / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    engine::PersistentData::setPath(dir.path());
    engine::SettingsStore::resetInstance();
    {
        engine::Engine e;
        engine::AudioSystem::Options options;
        auto audio = engine::AudioSystem::create(options);
        ASSERT_FALSE(audio->isNull()) << "the wave writer should open as a device";
        e.addSystem(std::move(audio));
        e.createObject("AudioMixer").addComponent<AudioMixerController>();
        e.step(1.0f / 60);
        e.createObject("AudioPlayer").addComponent<AudioPlayerNew>();
        e.step(1.0f / 60);
        AudioPlayerNew::instance().PlaySound("mirva_Qx_coin", true);
        // The writer mixes in real time: give it the clip's length and some.
        for (int i = 0; i < 36; ++i) {
            e.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        e.shutdown();
    }
    AudioPlayerNew::ResetForTests();
    AudioMixerController::ResetForTests();
    SettingsNew::ResetForTests();
    engine::SettingsStore::resetInstance();
    engine::PersistentData::resetPath();

    auto bytes = readFile(wave);
    std::string error;
    auto decoded = engine::WavDecoder::decode(bytes, &error);
    ASSERT_TRUE(decoded) << error << " (" << bytes.size() << " bytes)";
    EXPECT_EQ(decoded->channels, 1);
    int peak = 0;
    std::size_t loud = 0;
    for (std::int16_t s : decoded->samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        loud += std::abs(static_cast<int>(s)) > 1000 ? 1 : 0;
    }
    EXPECT_GT(peak, 4000) << "the coin is heard at a useful level";
    EXPECT_GT(loud, 500u) << "for more than a click";
}

} // namespace
