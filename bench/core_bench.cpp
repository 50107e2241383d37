/*
 * Times the engine's core in small benchmarks: stepping frames, resuming coroutines, raising an
 * event and building object trees. Each benchmark does its setup before the loop and lets the
 * library decide how often the loop body runs. Two small components serve as load, one with work
 * in update and one without. The two tree benchmarks share one JSON description, so building from
 * a template can be compared with copying a live object.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

class Spinner : public engine::Component {
    ENGINE_COMPONENT(Spinner)
    float angle = 0;
    float speed = 1;
    void fields(engine::FieldVisitor& v) override { v("speed", speed); }
    void update() override { angle += speed * engine::Time::deltaTime(); }
};
ENGINE_REGISTER_COMPONENT(Spinner);

class Quiet : public engine::Component {
    ENGINE_COMPONENT(Quiet)
};
ENGINE_REGISTER_COMPONENT(Quiet);

void FrameWith10000UpdatingComponents(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) {
        auto& o = e.createObject("O" + std::to_string(i));
        for (int c = 0; c < 10; ++c) {
            o.addComponent<Spinner>();
        }
    }
    // One frame runs untimed, so work done only on a first frame stays out of the figures.
    e.step(0.016f);
    for (auto _ : state) {
        e.step(0.016f);
    }
}
BENCHMARK(FrameWith10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void ResumeRoutine(benchmark::State& state) {
    engine::Engine e;
    auto& host = e.createObject("H").addComponent<Quiet>();
    std::int64_t ticks = 0;
    // The counter comes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // own frame, while captures would die with the temporary lambda at the end of this statement.
    host.startRoutine([](std::int64_t& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::nextFrame();
        }
    }(ticks));
    // An empty frame's cost is measured separately so the routine's share can be read off.
    for (auto _ : state) {
        e.step(0.016f);
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(ResumeRoutine);

void EmptyFrame(benchmark::State& state) {
    engine::Engine e;
    e.createObject("H").addComponent<Quiet>();
    for (auto _ : state) {
        e.step(0.016f);
    }
}
BENCHMARK(EmptyFrame);

void HandSteppedRoutine(benchmark::State& state) {
    engine::Engine e;
    std::int64_t ticks = 0;
    engine::Routine r = [](std::int64_t& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::nextFrame();
        }
    }(ticks);
    for (auto _ : state) {
        // No e.step runs here, so the frame count is advanced by hand before the routine is
        // stepped.
        e.time().frameCount++;
        r.step();
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(HandSteppedRoutine);

void RaiseEventWith10Listeners(benchmark::State& state) {
    engine::Event<int> ev;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        ev.subscribe([&sum](int v) { sum += v; });
    }
    for (auto _ : state) {
        ev.raise(1);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(RaiseEventWith10Listeners);

nlohmann::ordered_json fiftyObjects() {
    nlohmann::ordered_json root = {{"name", "Piece"}, {"components", {{{"type", "Spinner"}, {"speed", 2}}}}};
    // This reference points into root, so no key may be added to root while it is in use:
    // ordered_json keeps its members in a vector, which may move them when it grows.
    auto& children = root["children"] = nlohmann::ordered_json::array();
    for (int i = 0; i < 49; ++i) {
        children.push_back({{"name", "Part" + std::to_string(i)},
                            {"position", {0, 0, i}},
                            {"components", {{{"type", "Spinner"}, {"speed", i}}}}});
    }
    return root;
}

void InstantiateFiftyObjectTemplate(benchmark::State& state) {
    engine::Engine e;
    engine::Template t("bench/piece", fiftyObjects());
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        made.push_back(e.instantiate(t));
        // Trees are removed in batches of 64 with the clock stopped, so removal is not timed and
        // at most 64 * 50 = 3200 of these objects pile up.
        if (made.size() == 64) {
            state.PauseTiming();
            for (auto* m : made) {
                e.destroyImmediate(*m);
            }
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

void CloneFiftyObjectTree(benchmark::State& state) {
    engine::Engine e;
    engine::Template t("bench/piece", fiftyObjects());
    // The original is kept out of made, so the batch removal does not destroy the source of the
    // copies.
    engine::GameObject* original = e.instantiate(t);
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        made.push_back(&e.instantiate(*original));
        if (made.size() == 64) {
            state.PauseTiming();
            for (auto* m : made) {
                e.destroyImmediate(*m);
            }
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(CloneFiftyObjectTree)->Unit(benchmark::kMicrosecond);

} // namespace
