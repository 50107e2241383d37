#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/track/PowerupAttachmentNew.h"

namespace engine {
class Collider;
class GameObject;
} // namespace engine

// The hoverboard: ridden for its upgraded time, it absorbs one fatal hit (the board
// explodes, the track ahead is cleared and the runner is thrown into a jump). The
// equipped board may carry a magnet and a score bonus. After every ride a cool-down
// passes before the next board can start.
class HelmetNew : public PowerupAttachmentNew {
public:
    static HelmetNew& Instance();
    static void ResetInstance();

    bool useMutiplier = false;
    float cooldownDistance = 50;
    bool useMagnet = false;
    float slowMotionDistance = 90;
    engine::Ref<engine::GameObject> helm;
    float slowDownToScale = 0.3f;
    float WaitForParticlesDelay = 0.5f;
    float RemoveObstaclesDistance = 250;
    float pullSpeed = 200;
    bool isInCooldown = false;
    bool isAllowed = true;
    bool IsActive = false;
    // The board model of a ride; the hoverboard screens' preview factory names it.
    std::string boardTemplate = "prefabs/helmets/Hoverboard";

    bool ShouldPauseInFlypack() const override { return true; }
    bool UseMagent() const { return useMagnet; }
    void Pause() override;
    void Resume() override;
    void Reset() override;
    engine::Routine Begain() override;

    void HardReset();
    void Prepare();
    void SetupAbility();
    void End();
    void DontStopUntil();
    void IfExplose();
    void CoinTriggerHit(engine::Collider& other);

    // Whether a ride can be started now (the double tap and the in-run button ask).
    bool CanStartRide() const;

    engine::Event<engine::GameObject*> OnSwitchToHelmet;
    engine::Event<> OnStartHelmet;
    engine::Event<> OnRun;
    engine::Event<> OnEndHelmet;
    engine::Event<> OnJumpFromWater;
    engine::Event<> OnJump;
    engine::Event<> OnHardReset;

private:
    engine::Routine Crash();
    void DropAbilities();
    void ShowRoot(bool shown);
    void DestroyBoard();
    void RaiseJumpOrRun(bool onlyJump);
};
