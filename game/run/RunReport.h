#pragma once

#include <iosfwd>
#include <string>

// One line of JSON about the run at hand: frames, seconds, state, z, meters, speed, lane,
// coins, score, stumbles, deaths, the top screen, the tutorial step and check-point returns. The runner
// prints it at exit with --report.
class RunReport {
public:
    static std::string Json();
    static void Print(std::ostream& out);
    // The state's name: "none", "menu", "intro", "running", "dead" or "powerup".
    static std::string StateName();
};
