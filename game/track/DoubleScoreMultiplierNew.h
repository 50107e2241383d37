#pragma once

#include "game/track/PowerupAttachmentNew.h"

// Double score: for its upgraded time the profile's double-score flag doubles the run's
// score multiplier.
class DoubleScoreMultiplierNew : public PowerupAttachmentNew {
public:
    static DoubleScoreMultiplierNew& Instance();
    static void ResetInstance();

    bool ShouldPauseInFlypack() const override { return false; }
    void Reset() override;
    engine::Routine Begain() override;
    void Prepare();
    void End();
};
