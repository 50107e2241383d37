#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/PropTypeNew.h"
#include "game/track/ActivePropNew.h"
#include "game/track/PowerupStateNew.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class IPickupNew;
namespace engine {
class GameObject;
}

// The flight of a picked-up flypack or of a head start: the runner rises above the
// trains, flies over a corridor the track lays for the flight while collecting a trail
// of coins in the air, and drops back into the running state at the corridor's landing
// piece. A head start gives the speed curve a push on landing and leaves three pickups
// above the landing.
class FlypackNew : public PowerupStateNew {
    ENGINE_COMPONENT(FlypackNew)

    engine::Event<float> OnFlyAheadUpdate;
    engine::Event<> OnFlyAheadStart;
    engine::Event<> OnFlyAheadEnd;
    engine::Event<> OnStop;
    engine::Event<bool> OnStart;
    engine::Event<> OnDeactivateTurboHeadstart;
    engine::Event<> OnHidTurboHeadstartButtons;

    std::array<engine::Ref<engine::GameObject>, 3> HeadstartPickups;
    std::vector<std::vector<engine::Ref<IPickupNew>>> pickupLists;
    float startTime = 0;
    float flypackSpeed = 0;
    float speedup = 2;
    float flyHeight = 95;
    float hitCeilingZPosition = 10;
    float flyAheadDistance = 0;
    float extendedFlyDuration = 0;
    float coinOffset = 200;
    bool activateHeadstart = false;
    float flyAheadDuration = 1.5f;
    float flyAfterDuration = 0.2f;
    float stopBeforeLandingChunkDistance = 50;
    bool isActive = false;
    bool headStart = false;
    std::string HeadstartPickupPrefab = "prefabs/powerups/HeadstartPickups";
    std::shared_ptr<ActivePropNew> Powerup;
    PropTypeNew powerType = PropTypeNew::_notset;

    void fields(engine::FieldVisitor& v) override;
    static FlypackNew* Instance();

    void awake() override;
    void onDestroy() override;

    void HandleSwipe(SwipeDirNew swipeDir) override;
    bool PauseActiveModifiers() const override { return true; }
    engine::Routine Begin() override;

    void PlacePickups(float z);
    void ResetPickups();
    void ResetTurboHeadstart() { activateHeadstart = false; }
    bool ActivateTurboHeadstart() const { return activateHeadstart; }
    void NotifyOnStart(bool isHeadstart) { OnStart.raise(isHeadstart); }
    void NotifyOnStop() { OnStop.raise(); }
    void ApplyRemoteConfig();

protected:
    void Register(GameNew& game) override;

private:
    void StartFlight();
    void TakeOffStep(float ratio, float startY, bool& burst);
    void CruiseStep(float ratio);
    void Land();
    void MakeHeadstartPickups();
    void ShrinkTreeMan(bool on);
    float Now() const;

    engine::EventHandle remoteHandle_ = 0;
    engine::EventHandle menuHandle_ = 0;
};
