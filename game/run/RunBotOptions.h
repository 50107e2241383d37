#pragma once

#include <cstdint>
#include <string>

// How the headless bot plays: its seed (reaction times and lane choices), whether it
// starts a new run after each death, and the scene it plays on when none is loaded.
struct RunBotOptions {
    std::uint32_t seed = 1;
    bool restartAfterDeath = true;
    std::string scene = "TestTrack";
    // Seconds of running ahead that the bot looks for obstacles.
    float lookAheadSeconds = 1.0f;
};
