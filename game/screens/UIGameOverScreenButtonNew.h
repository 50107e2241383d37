#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The play-again button of the game-over screen: a tap starts the next run at once.
class UIGameOverScreenButtonNew : public engine::Component {
    ENGINE_COMPONENT(UIGameOverScreenButtonNew)

    enum class GameMessage { _notSet = 0, StartNewRun = 1, RestartFromPause = 2 };

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;
    void Send();

    GameMessage messageType = GameMessage::StartNewRun;

private:
    engine::Subscription click_;
};
