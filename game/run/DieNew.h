#pragma once

#include "engine/core/Routine.h"
#include "game/run/CharacterStateNew.h"

class GameNew;

// The death state: the runner falls or settles, the revive offer opens and the track
// lays an easy piece; a revive replaces the state, a decline leads to game over.
class DieNew : public CharacterStateNew {
    ENGINE_COMPONENT(DieNew)

    // The popup that offers the revive.
    static constexpr const char* kSaveMePopup = "SaveMePopup";

    // The scene's death state, found on first use; null when there is none.
    static DieNew* Instance();
    // The guard's catch animation has started; the offer then waits for it.
    inline static bool IsCatchByBoss = false;

    void fields(engine::FieldVisitor& v) override;
    bool PauseActiveModifiers() const override { return true; }
    engine::Routine Begin() override;
    void SkipRevive(bool value) { skipRevive = value; }
    bool SkipRevive() const { return skipRevive; }
    // Where the routine stands: false until the offer has been asked for.
    bool OfferOpened() const { return offerOpened_; }

    float waitTimeBeforeScreen = 3;
    bool skipRevive = false;

private:
    engine::Routine Dying();
    engine::Routine DelayGameOverScreen();
    // Pushes the offer; false when there is no offer to answer (no screen controller or
    // no popup to show), in which case the death is declined at once.
    bool OpenReviveOffer();
    void CameraStep(GameNew& game);
    static bool PrimaryReleasedThisFrame();

    bool offerOpened_ = false;
};
