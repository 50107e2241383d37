#include "game/run/RunKeyboardStart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/run/GameNew.h"

ENGINE_REGISTER_COMPONENT(RunKeyboardStart);

void RunKeyboardStart::update() {
    GameNew* game = GameNew::Instance();
    if (!game || game->CurrentState() || !game->IsInTopMenu.Value()) {
        return;
    }
    if (engine::Input::getKeyDown(engine::KeyCode::Return) || engine::Input::getMouseButtonDown(0)) {
        game->StartGame();
    }
}
