/*
 * Measures what 30 animated rigs cost per engine step, once with clips constantly cross-fading and
 * once with the clips stopped. Both benchmarks build their clips and rigs before the timed loop,
 * so only the crossFade calls and the steps are counted. The idle figure is the base to compare
 * the cross-fading one with.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Paths from the rig's root, used both to build the objects and to name the curves. A parent must
// stand before its children, because buildRig looks it up among the objects already made.
const char* const kBones[] = {
    "Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmL", "Hips/Spine/ArmR", "Hips/LegL", "Hips/LegR"};

// A clip that moves and turns every bone through five keys, as a run cycle would.
std::shared_ptr<const engine::AnimationClip> cycleClip(const std::string& name, float phase) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    for (const char* bone : kBones) {
        std::vector<std::pair<float, glm::vec3>> pos;
        std::vector<std::pair<float, glm::quat>> rot;
        for (int k = 0; k <= 4; ++k) {
            float t = k * 0.25f;
            // Keys lie at 0, 0.25, 0.5, 0.75 and 1 s and alternate between two poses. The first
            // and last have the same parity, so the loop closes without a jump. With phase 10 the
            // x angles are 10, 40, 10, 40, 10; an even phase leaves the heights as they are for 0.
            pos.emplace_back(t, glm::vec3(0, 0.1f * ((k + static_cast<int>(phase)) % 2), 0));
            rot.emplace_back(t, engine::Transform::euler({30.0f * (k % 2) + phase, 0, 0}));
        }
        clip->addPositionCurve(bone, pos);
        clip->addRotationCurve(bone, rot);
    }
    clip->setLength(1);
    clip->setWrapMode(engine::WrapMode::Loop);
    return clip;
}

void buildRig(engine::Engine& e, int index,
              const std::vector<std::shared_ptr<const engine::AnimationClip>>& clips) {
    auto& root = e.createObject("Runner" + std::to_string(index));
    for (const char* bone : kBones) {
        std::string path(bone);
        auto slash = path.find_last_of('/');
        // "Hips/Spine/ArmL" gives the parent path "Hips/Spine" and the name "ArmL". "Hips" has no
        // slash and hangs directly on the root.
        engine::GameObject* parent =
            slash == std::string::npos ? &root : root.findPath(path.substr(0, slash));
        e.createObject(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    }
    auto& anim = root.addComponent<engine::Animation>();
    for (const auto& c : clips) {
        anim.addClip(c, c->name());
    }
    // The clips passed in must include one named "run".
    anim.play("run");
}

// 30 runners with three clips each, every one cross-fading to its next clip every
// 0.2 s with the default 0.3 s fade, so two or three clips blend at any time.
void BM_ThirtyAnimationsCrossFading(benchmark::State& state) {
    engine::Engine e;
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips = {
        cycleClip("run", 0), cycleClip("jump", 10), cycleClip("roll", 20)};
    for (int i = 0; i < 30; ++i) {
        buildRig(e, i, clips);
    }
    auto anims = e.findObjectsOfType<engine::Animation>();
    const char* names[] = {"run", "jump", "roll"};
    int frame = 0;
    for (auto _ : state) {
        if (frame % 12 == 0) {
            for (std::size_t i = 0; i < anims.size(); ++i) {
                // The index i staggers the rigs: at frame 0 the first three fade to run, jump and
                // roll, and at frame 12 to jump, roll and run.
                anims[i]->crossFade(names[(frame / 12 + i) % 3]);
            }
        }
        e.step(1.0f / 60);
        ++frame;
    }
    state.counters["components"] = static_cast<double>(anims.size());
}
BENCHMARK(BM_ThirtyAnimationsCrossFading)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The same scene with nothing playing: what the frame itself costs around the clips.
void BM_ThirtyAnimationsIdle(benchmark::State& state) {
    engine::Engine e;
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips = {cycleClip("run", 0)};
    for (int i = 0; i < 30; ++i) {
        buildRig(e, i, clips);
    }
    for (auto* a : e.findObjectsOfType<engine::Animation>()) {
        // buildRig has started "run" on each rig, so it must be stopped before the timing.
        a->stop();
    }
    for (auto _ : state) {
        e.step(1.0f / 60);
    }
}
BENCHMARK(BM_ThirtyAnimationsIdle)->Unit(benchmark::kMicrosecond);

} // namespace
