#include "game/screens/UIGameOverScreenButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/ui_framework/UIButtonGame.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIGameOverScreenButtonNew);

void UIGameOverScreenButtonNew::fields(engine::FieldVisitor& v) {
    v("messageType", messageType);
}

void UIGameOverScreenButtonNew::awake() {
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        click_ = engine::Subscription(button->clicked, button->clicked.subscribe([this] { Send(); }));
    }
}

void UIGameOverScreenButtonNew::onDestroy() {
    click_.reset();
}

void UIGameOverScreenButtonNew::Send() {
    if (messageType != GameMessage::StartNewRun) {
        return;
    }
    UIButtonGame::StartNewRun("UIGameOverScreenButton:Send", [] {
        // The finished run's coins are the player's even when the next run is started at
        // once, so they are paid here when collect was not pressed.
        UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
        if (auto* gameOver = dynamic_cast<GameOverScreenNew*>(
                controller ? controller->GetScreenFromCache(GameOverScreenNew::kName) : nullptr)) {
            gameOver->BankUnpaid();
        }
    });
}
