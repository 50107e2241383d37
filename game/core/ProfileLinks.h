#pragma once

#include <functional>

// What the profile asks of the run and the track, which sit above it. The run
// statistics and the track controller install these while they exist; unset, the
// boosters read as off and there is no track controller.
class ProfileLinks {
public:
    // The run statistics' five- and ten-point score boosters.
    inline static std::function<bool()> scoreBooster5Activated;
    inline static std::function<bool()> scoreBooster10Activated;
    // The track controller's order of the city unlocked at a mission set (-1 for none).
    inline static std::function<int(int)> currentTaskSetChange;

    static void Reset() {
        scoreBooster5Activated = nullptr;
        scoreBooster10Activated = nullptr;
        currentTaskSetChange = nullptr;
    }
};
