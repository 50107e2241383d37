#pragma once

#include "engine/core/Component.h"

class CharacterModelNew;

// Shows the runner's power-up meshes while their power-ups run and hides them after: the
// super shoes on the feet, the board mount under them on a hoverboard, and the coin magnet
// in the hand (held up by "hold_magnet") while a magnet or a magnet board pulls coins. It
// reads the power-ups' state after they have stepped, so every way a power-up ends (time
// out, death, the menu) hides its mesh; the flypack's meshes follow the flypack's events in
// the animation driver.
class RunnerPowerupMeshesNew : public engine::Component {
    ENGINE_COMPONENT(RunnerPowerupMeshesNew)

    // "hold_magnet" moves the upper body only, over the run.
    static constexpr int kHoldMagnetLayer = 3;
    static constexpr float kHoldMagnetWeight = 0.9f;

    void lateUpdate() override;

    bool ShoesShown() const { return shoes_; }
    bool MagnetShown() const { return magnet_; }
    bool MountShown() const { return mount_; }

private:
    CharacterModelNew* model() const;
    void holdMagnet(CharacterModelNew& model, bool hold);

    bool shoes_ = false;
    bool magnet_ = false;
    bool mount_ = false;
    bool holdPrepared_ = false;
};
