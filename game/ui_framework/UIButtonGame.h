#pragma once

#include "game/ui_framework/UIBasicButtonNew.h"

// A template button that sends a game message: a new run from a screen's button.
class UIButtonGame : public UIBasicButtonNew {
    ENGINE_COMPONENT(UIButtonGame)

    enum class GameMessage { _notSet = 0, StartNewRun = 1, RestartFromPause = 2 };

    void fields(engine::FieldVisitor& v) override;
    void Send() override;

    GameMessage messageType = GameMessage::_notSet;
};
