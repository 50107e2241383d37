#pragma once

// Notice kinds of the notice observer; it keeps values for the first four.
enum class NotificationTypeNew {
    AchiementFinished = 0,
    DialyLandingReward = 1,
    TopRunUp = 2,
    CharacterCanUnlock = 3,
    None = 4
};
