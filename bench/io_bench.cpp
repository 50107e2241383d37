#include "engine/io/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path benchFolder() {
    auto folder = std::filesystem::temp_directory_path() / "runner-io-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

void fill(engine::SettingsStore& store) {
    for (int i = 0; i < 100; ++i) {
        if (i % 2 == 0) {
            store.setInt("IntKey_" + std::to_string(i), i * 1000);
        } else {
            store.setString("TextKey_" + std::to_string(i),
                            "2026-12-27T14:00:00Z value " + std::to_string(i));
        }
    }
}

// What a pause or quit costs: one changed key, then the atomic write of all 100.
void BM_SettingsSave100Keys(benchmark::State& state) {
    auto folder = benchFolder();
    engine::SettingsStore store(folder / "settings.json");
    fill(store);
    int n = 0;
    for (auto _ : state) {
        store.setInt("IntKey_0", ++n);
        benchmark::DoNotOptimize(store.save());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsSave100Keys)->Unit(benchmark::kMicrosecond);

// The same without the disk: how much of it is building the text.
void BM_SettingsSerialise100Keys(benchmark::State& state) {
    auto folder = benchFolder();
    engine::SettingsStore store(folder / "settings.json");
    fill(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.serialise());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsSerialise100Keys)->Unit(benchmark::kMicrosecond);

} // namespace
