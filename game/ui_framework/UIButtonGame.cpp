/*
 * Starts a new run from a button or from any code that calls the static StartNewRun. The run
 * begins before its display is pushed, and the save-me state is reset last.
 */
#include "game/ui_framework/UIButtonGame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/run/GameNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIButtonGame);

void UIButtonGame::fields(engine::FieldVisitor& v) {
    UIBasicButtonNew::fields(v);
    v("messageType", messageType);
}

void UIButtonGame::Send() {
    // The other message types do nothing here.
    if (messageType == GameMessage::StartNewRun) {
        StartNewRun("UIButtonGame:Send");
    }
}

void UIButtonGame::StartNewRun(const std::string& errorName, const std::function<void()>& beforeStart) {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    GameNew* game = GameNew::Instance();
    // Leaves before beforeStart, so its effects never happen without a run to follow.
    if (!game) {
        if (controller) {
            controller->PushScreen(UIScreenControllerNew::kGameoverUI);
        }
        engine::Log::error(errorName);
        return;
    }
    if (beforeStart) {
        beforeStart();
    }
    game->StartNewRun();
    // The run starts even without a screen controller; only the display is left out.
    if (controller) {
        controller->PushScreen(UIScreenControllerNew::kIngameUI);
    }
    SaveMeManagerNew::ResetSaveMeForNewRun();
}
