#pragma once

#include "engine/core/Event.h"
#include "game/track/PowerupAttachmentNew.h"

// The super shoes: for their upgraded time the runner jumps higher and a long magnet
// pulls the coins ahead down to the shoes.
class SuperShoesNew : public PowerupAttachmentNew {
public:
    static SuperShoesNew& Instance();
    static void ResetInstance();

    bool IsActive = false;

    bool ShouldPauseInFlypack() const override { return true; }
    void Reset() override;
    engine::Routine Begain() override;
    // Ends the shoes without their ending (the menu stage).
    void StopUse();

    engine::Event<> OnSwitchToSuperShoes;
    engine::Event<> SuperShoesOnStop;

private:
    void Prepare();
    void End();
    static void ShowShoes(bool shown);
};
