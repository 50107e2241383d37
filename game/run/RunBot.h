#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "game/run/RunBotOptions.h"
#include "game/run/RunBotScreens.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace engine {
class Engine;
class InputSystem;
} // namespace engine
class GameNew;

// Plays runs the way a player would: it looks down each lane with ray casts against the
// obstacle layer and answers with the same swipes a finger makes, through the input
// system's synthetic gestures, and taps the screens' buttons between runs. On a scene
// without the main menu it starts each run directly.
class RunBot : public engine::Component {
    ENGINE_COMPONENT(RunBot)

    static RunBot* Instance();

    void Configure(const RunBotOptions& options);
    void update() override;
    void onDestroy() override;

    int Stumbles() const { return stumbles_; }
    int Deaths() const { return deaths_; }
    int Runs() const { return runs_; }

    // What lies ahead in one lane: the distance to the nearest low and high obstacle,
    // and to the nearest thing on the ground to jump over (water, flower beds).
    struct LaneView {
        float low = 1e9f;
        float high = 1e9f;
        float ground = 1e9f;
        float top = 1e9f; // above what a jump clears
        float nearest() const { return std::min({low, high, ground}); }
    };
    static LaneView Look(float laneX, float z, float range);

private:
    void bind(GameNew& game);
    void decide(GameNew& game);
    void react(GameNew& game, engine::InputSystem& input);
    bool runAlongWall(engine::InputSystem& input);
    // Taps through the shown screens; true while one of them holds the bot.
    bool playScreens(GameNew& game, bool anotherRun);
    int chooseLane(int lane, float x, float z, float range);

    RunBotOptions options_;
    std::unique_ptr<engine::SeededRandom> random_;
    std::unique_ptr<RunBotScreens> screens_;
    engine::Ref<GameNew> bound_;
    int stumbles_ = 0;
    int deaths_ = 0;
    int runs_ = 0;
    int cooldownFrames_ = 0;
    int intendedLane_ = 1;
    bool menuShown_ = false;
    std::uint64_t stumbleHandle_ = 0;
    std::uint64_t endHandle_ = 0;
    std::uint64_t menuHandle_ = 0;
};

// Adds what a headless bot run needs (input, physics, the test scene if no run controller
// is loaded) and the bot itself.
void installRunBot(engine::Engine& engine, const RunBotOptions& options);
