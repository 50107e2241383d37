#pragma once

#include "engine/core/Component.h"

// The screen controller's handling of the application's pause and focus: a paused or
// unfocused game saves the profile when it has changed. The stack of screens and the
// popup queue join this class with the interface framework.
class UIScreenControllerNew : public engine::Component {
    ENGINE_COMPONENT(UIScreenControllerNew)

    static UIScreenControllerNew* Instance();
    // While set (the run's intro), pause and focus notifications are ignored.
    inline static bool isGetBtnPressed = false;

    bool GameIsFocused() const { return _gameIsFocused; }
    bool IsApplicationResuming() const { return _isApplicationResuming; }

    void awake() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

private:
    bool _gameIsFocused = true;
    bool _isApplicationResuming = false;
};
