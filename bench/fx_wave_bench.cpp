// Forty live sources mixed by OpenAL for ten seconds into its wave writer, the file then
// read back and searched for gaps of silence while the sources played. Alone in its
// binary, because OpenAL reads its configuration once per process.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

// One rate serves the tones, the mixer's configuration and the conversion of sample counts to
// seconds, so the three cannot drift apart.
constexpr int kFrequency = 22050;
constexpr int kSources = 40;
constexpr double kSeconds = 10;

// A quiet tone per source, each of its own pitch, so forty of them stay clear of clipping.
std::shared_ptr<engine::AudioClip> tone(int index) {
    // Half a second, 11025 samples, which the source loops. Pitches run from 220 Hz to 220 + 11 *
    // 39 = 649 Hz, and forty peaks of 0.02 add up to at most 0.8 of full scale.
    std::vector<float> samples(kFrequency / 2);
    const double hz = 220.0 + 11.0 * index;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(
            0.02 * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / kFrequency));
    }
    return engine::AudioClip::fromSamples("tone" + std::to_string(index), samples, 1, kFrequency);
}

// The longest run of exact silence between the first and the last sounding sample, in seconds.
double longestGap(const std::vector<std::int16_t>& samples) {
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0) {
        ++first;
    }
    std::size_t last = samples.size();
    // Testing last > first keeps last - 1 from wrapping below zero on empty input, and stops the
    // scan when every sample is zero; the result is then 0.
    while (last > first && samples[last - 1] == 0) {
        --last;
    }
    std::size_t run = 0;
    std::size_t longest = 0;
    // For the samples 0, 5, 0, 0, 7, 0 the trimmed range is 1 to 5, the longest run is 2, and the
    // result is 2 / 22050 s, about 0.09 ms.
    for (std::size_t i = first; i < last; ++i) {
        run = samples[i] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / kFrequency;
}

void BM_FortySourcesForTenSecondsThroughTheWaveWriter(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    const auto dir = std::filesystem::temp_directory_path() / ("fx_wave_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto wave = dir / "out.wav";
    // The stream is a temporary, closed at the end of this statement, so the configuration is
    // fully written before the device is opened.
    std::ofstream(dir / "alsoft.conf")
        << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=" << kFrequency
        << "\n[wave]\nfile=" << wave.string() << "\n";
    // Both variables must be set before AudioSystem::create; the final 1 replaces any value
    // inherited from the shell.
    setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    double frameMicros = 0;
    int frames = 0;
    for (auto _ : state) {
        engine::Engine e;
        engine::AudioSystem::Options options;
        auto audio = engine::AudioSystem::create(options);
        // A null back end would write no wave file to examine, so the run ends here with an error.
        if (audio->isNull()) {
            state.SkipWithError("the wave writer did not open as a device");
            return;
        }
        e.addSystem(std::move(audio));
        for (int i = 0; i < kSources; ++i) {
            auto& source = e.createObject("Source").addComponent<engine::AudioSource>();
            source.setClip(tone(i));
            source.loop = true;
            source.play();
        }
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kSeconds)) {
            const auto before = std::chrono::steady_clock::now();
            e.step(1.0f / 60);
            // Only the step is added up, not the sleep that follows it.
            frameMicros +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
            ++frames;
            // Deadlines advance from the start time, not from the end of the last frame, so a late
            // frame shortens the next sleep and the delay does not add up.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        // The engine is shut down before the file is read back below, so the reading does not race
        // with the mixer.
        e.shutdown();
    }
    std::ifstream in(wave, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto decoded = engine::WavDecoder::decode(bytes);
    if (!decoded) {
        state.SkipWithError("the wave file does not decode");
        return;
    }
    // The output is mono, so samples divided by the rate give seconds: 220500 samples would be 10
    // s.
    state.counters["audio_s"] = static_cast<double>(decoded->samples.size()) / kFrequency;
    state.counters["longest_gap_ms"] = longestGap(decoded->samples) * 1000;
    state.counters["frame_us"] = frames > 0 ? frameMicros / frames : 0;
    std::filesystem::remove_all(dir);
}
// One iteration already lasts ten seconds, and a further one would send its output to the same
// file.
BENCHMARK(BM_FortySourcesForTenSecondsThroughTheWaveWriter)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
