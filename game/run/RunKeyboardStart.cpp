#include "game/run/RunKeyboardStart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(RunKeyboardStart);

void RunKeyboardStart::update() {
    GameNew* game = GameNew::Instance();
    if (!game || game->CurrentState() || !game->IsInTopMenu.Value()) {
        return;
    }
    // The game-over screen's own buttons answer there (collect, play again); a click on
    // them must not start a run beside them.
    const UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (controller && controller->GetTopScreenName() == UIScreenControllerNew::kGameoverUI) {
        return;
    }
    if (engine::Input::getKeyDown(engine::KeyCode::Return) || engine::Input::getMouseButtonDown(0)) {
        game->StartGame();
    }
}
