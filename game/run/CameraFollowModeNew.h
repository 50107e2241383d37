#pragma once

// How the run camera follows the runner; transitions return to Normal or Flying by themselves.
enum class CameraFollowModeNew {
    TunnelTransition = 0,
    TopMenu = 1,
    Normal = 2,
    FlyUp = 3,
    Flying = 4,
    FlyDown = 5,
    StairDown = 6,
    StairUp = 7,
    TransitionDown = 8,
    TransitionUp = 9,
    SpringUp = 10,
    SpringDown = 11,
    SpeedUpNew = 12,
    SpeedDown = 13,
    WallUp = 14,
    WallDown = 15,
    Fighting = 16,
    FinishLine = 17,
    Overdrive = 18
};
