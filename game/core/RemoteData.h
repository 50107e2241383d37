#pragma once

namespace Remote {

// Gameplay tuning that the remote configuration may replace ("UndertrackRemote").
struct RemoteData {
    float TouchSensitivity = 0.05f;
    int TrackChangeFactor = 18;
    int ForwardMaxSpeed = 240;
    int ForwardMinSpeed = 140;
    float ForwardTransTime = 150;
    int GameDifficulty = 3;

    // A record read from a present section starts from nothing, not from the defaults.
    static RemoteData Empty() { return {0, 0, 0, 0, 0, 0}; }
};

} // namespace Remote
