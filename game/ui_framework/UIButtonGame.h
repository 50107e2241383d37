#pragma once

#include "game/ui_framework/UIBasicButtonNew.h"

#include <functional>
#include <string>

// A template button that sends a game message: a new run from a screen's button.
class UIButtonGame : public UIBasicButtonNew {
    ENGINE_COMPONENT(UIButtonGame)

    enum class GameMessage { _notSet = 0, StartNewRun = 1, RestartFromPause = 2 };

    void fields(engine::FieldVisitor& v) override;
    void Send() override;

    // A new run with the in-run display on top; without a run controller the game over is
    // shown instead and `errorName` logged. `beforeStart` runs just before the run starts.
    static void StartNewRun(const std::string& errorName, const std::function<void()>& beforeStart = {});

    GameMessage messageType = GameMessage::_notSet;
};
