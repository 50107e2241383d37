#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>

class PointsManagerNew;

// The top-menu driver's fields: the stage's two walkers, set in the scene.
class TopMenuAnimationsBase : public engine::Component {
public:
    engine::Ref<PointsManagerNew> enemy;
    engine::Ref<PointsManagerNew> player;

    void fields(engine::FieldVisitor& v) override;
};

// The menu stage as the run sees it: starts both actors' scenes when the top menu
// begins, sends them to their run-start spots when a run starts, and tells the running
// state and the guard when each actor has arrived (its walk stopped).
class TopMenuAnimationsNew : public TopMenuAnimationsBase {
    ENGINE_COMPONENT(TopMenuAnimationsNew)

    // The scene's stage, found on first use; null when the scene has none.
    static TopMenuAnimationsNew* Instance();
    static void ResetInstance();

    void onDestroy() override;

    void StartPlayIdleRummagesAnimation();
    void StopPlayIdleRummagesAnimation();
    void OnNewGameStart();
    // Whether the player's walk is under way, so that its stop is still to come.
    bool IsPlayerWalking() const;
    // The handle removes the callback again; removing one that is not there does nothing.
    engine::EventHandle AddPlayerOnStopEvent(std::function<void()> callback);
    void RemovePlayerOnStopEvent(engine::EventHandle callback);
    engine::EventHandle AddEnemyOnStopEvent(std::function<void()> callback);
    void RemoveEnemyOnStopEvent(engine::EventHandle callback);
};
