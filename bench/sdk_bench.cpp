// The analytics path through the platform layer on the shipped fallback channel: queueing
// an event, one frame's send (properties, facade, channel, JSON journal line), a burst
// draining with the record pool reused, and the channel's defaults with the debug log off.
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "game/core/CoroutineCNew.h"
#include "game/platform_sdk/DemoSdk.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/platform_sdk/ZenpaSdk.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Used in both queue benchmarks: TrackEventEnqueue empties the queue on reaching it,
// SendOneEventPerFrame refills by it, so untimed work comes in large, rare batches.
constexpr std::size_t kBatch = 4096;

// Members are built before the constructor body, so the engine already exists when the path is
// set. The path and the reset come before InitSDK so that a run starts from an empty folder and a
// fresh manager. Teardown shuts the engine down before the manager is reset, and the folder goes
// last.
struct Gateway {
    Gateway() {
        std::filesystem::remove_all(folder);
        engine::PersistentData::setPath(folder);
        SDKManager::ResetForTests();
        CoroutineCNew::Instance().StartCoroutineC(SDKManager::Instance().InitSDK());
        // One frame gives the coroutine started above a chance to run before a benchmark uses the
        // manager.
        e.step(1.0f / 60);
    }
    ~Gateway() {
        e.shutdown();
        SDKManager::ResetForTests();
        std::filesystem::remove_all(folder);
    }
    // Ends only if SendNextEvent shortens the queue.
    void drain() {
        while (SDKManager::Instance().QueuedEvents() > 0) {
            SDKManager::Instance().SendNextEvent();
        }
    }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "runner-bench-sdk";
    engine::Engine e;
};

void TrackEventEnqueue(benchmark::State& state) {
    Gateway g;
    auto& gateway = SDKManager::Instance();
    for (auto _ : state) {
        gateway.TrackEvent("UE", "button", "开始游戏");
        // Draining with the clock stopped keeps the queue from growing with the iteration count
        // and leaves sending out of the figure.
        if (gateway.QueuedEvents() == kBatch) {
            state.PauseTiming();
            g.drain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(TrackEventEnqueue);

void SendOneEventPerFrame(benchmark::State& state) {
    Gateway g;
    auto& gateway = SDKManager::Instance();
    for (auto _ : state) {
        if (gateway.QueuedEvents() == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < kBatch; ++i) {
                gateway.TrackEvents(
                    "game",
                    Zenpa::KVItems{{"level_time", 12.5}, {"level_fps", 60.0}, {"game_status", "结束"}});
            }
            state.ResumeTiming();
        }
        gateway.SendNextEvent();
    }
}
BENCHMARK(SendOneEventPerFrame);

void BurstOfAThousandDrains(benchmark::State& state) {
    Gateway g;
    auto& gateway = SDKManager::Instance();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            gateway.TrackEvent("UE", "view_show", "loading");
        }
        int frames = 0;
        while (gateway.QueuedEvents() > 0) {
            // The loop sends nothing itself; the queue empties through the engine's own frames, so
            // the count shows how many frames a burst lasts.
            g.e.step(1.0f / 60);
            ++frames;
        }
        // Both counters are assigned, not added, so the report shows the last pass.
        state.counters["frames"] = frames;
        state.counters["pooled"] = gateway.TrackPool().CountAvailable();
    }
}
BENCHMARK(BurstOfAThousandDrains)->Unit(benchmark::kMillisecond)->Iterations(3);

void DefaultOperationDebugOff(benchmark::State& state) {
    Zenpa::ZenpaSdk::SetLogMode(false);
    Zenpa::DemoSdk sdk;
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from discarding results that nothing reads.
        benchmark::DoNotOptimize(sdk.HasVideo());
        sdk.ShowBanner(Zenpa::BannerType::Bottom);
        benchmark::DoNotOptimize(sdk.GetTemplateAdFlag());
    }
}
BENCHMARK(DefaultOperationDebugOff);

} // namespace
