#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of one run of the game.
struct RunnerOptions {
    bool headless = false;
    bool fullscreen = false;
    int frames = 0;    // 0: until the window closes or the game quits
    float fixedDt = 0; // 0: real frame time (headless: 1/60 s)
    bool seedGiven = false;
    std::uint64_t seed = 0;
    std::string dataDir;
    std::string screenshot;
    std::string inputFile;
    std::string scene = "LoadingScene";
    int width = 540;
    int height = 960;
    bool help = false;
    bool sceneGiven = false;
    // A headless bot plays runs; --report prints one JSON line about the run at exit.
    bool bot = false;
    bool report = false;

    // Null, with the message in `error`, when the arguments do not parse.
    static std::optional<RunnerOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};
