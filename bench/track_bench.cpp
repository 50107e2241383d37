// Laying and recycling the shipped cities over a long headless run: time per frame
// and heap allocations per frame once under way.

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/run/CharacterNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPieceNew.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gAllocations{0};
} // namespace

// Counts every allocation of the process; the benchmark reads the count around frames.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kStep = 8; // 480 units a second

struct Run {
    engine::Engine engine;
    TrackControllerNew* ctrl = nullptr;
    CharacterNew* runner = nullptr;
    float z = 0;

    Run() {
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        engine::Layers::loadProjectLayers();
        for (const char* city : {"Bangkok", "NewYork", "Paris"}) {
            engine.loadScene(city);
        }
        engine.step(kDt);
        ctrl = &TrackControllerNew::Instance();
        ctrl->Restart();
        // A bare runner: the track reads its place, nothing moves it.
        runner = &engine.createObject("Runner").addComponent<CharacterNew>();
    }

    // One frame of the running state's track work, then the engine's frame.
    void frame() {
        z += kStep;
        runner->z = z;
        ctrl->ChangeBackgroundMusic(z);
        ctrl->LayTrackPieces(z);
        for (auto& p : ctrl->LstActivePiece) {
            if (p->trackPieceType == TrackPieceTypeNew::CityTransition && z > p->EndZ()) {
                ctrl->nextTrackOrder = p->nextCityOrder;
                ctrl->ChangeToNextCity(true);
                z = ctrl->SetCharacterPosition(runner->transform());
                runner->z = z;
                break;
            }
        }
        engine.step(kDt);
    }
};

// Arg 1: the coin pool does not trim, so the coins it would trim and make again (five
// every five seconds, as the pool is meant to) drop out of the allocation count.
void BM_TrackFrame(benchmark::State& state) {
    Run run;
    if (state.range(0) == 1) {
        CoinPoolNew::Instance().cleanupIntervalInSeconds = 1e9f;
    }
    // Under way: every piece of every city laid at least once, so pools, lists, jobs
    // and the objects' child lists have grown to their size.
    for (int i = 0; i < 40000; ++i) {
        run.frame();
    }
    long long frames = 0;
    long long before = gAllocations.load();
    for (auto _ : state) {
        run.frame();
        ++frames;
    }
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
    state.counters["z"] = run.z;
}
BENCHMARK(BM_TrackFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000)->Arg(0)->Arg(1);

// The laying calls alone, without the engine's frame.
void BM_LayingOnly(benchmark::State& state) {
    Run run;
    for (int i = 0; i < 3000; ++i) {
        run.frame();
    }
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        run.z += kStep;
        long long before = gAllocations.load();
        run.ctrl->ChangeBackgroundMusic(run.z);
        run.ctrl->LayTrackPieces(run.z);
        allocations += gAllocations.load() - before;
        ++frames;
        state.PauseTiming();
        run.engine.step(kDt);
        state.ResumeTiming();
    }
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_LayingOnly)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// The same world standing still: the engine's own frame over the loaded cities, for
// comparison with BM_TrackFrame.
void BM_IdleFrame(benchmark::State& state) {
    Run run;
    for (int i = 0; i < 3000; ++i) {
        run.frame();
    }
    for (int i = 0; i < 200; ++i) {
        run.engine.step(kDt); // let pending layings finish
    }
    long long frames = 0;
    long long before = gAllocations.load();
    for (auto _ : state) {
        run.engine.step(kDt);
        ++frames;
    }
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

} // namespace
