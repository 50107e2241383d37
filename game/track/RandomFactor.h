#pragma once

// The flags of one laying decision.
struct RandomFactor {
    bool PutChestForce = false;
    bool ChangeSubScene = false;
    bool ChangeSubSceneForce = false;
    bool ChangeCity = false;
    bool ChangeCityForce = false;

    void Reset() { *this = RandomFactor{}; }
};
