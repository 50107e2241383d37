#pragma once

// Easy pieces are the ones laid after a death.
enum class TrackPieceDifficulty {
    Easy = 0,
    Medium = 1,
    Hard = 2,
};
