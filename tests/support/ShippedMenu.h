#pragma once

#include "engine/core/Engine.h"
#include "game/core/LoadSceneNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

namespace test_support {

inline bool menuShown() {
    auto* ui = UIScreenControllerNew::Instance();
    return ui && ui->GetTopScreenName() == UIScreenControllerNew::kFrontUI;
}

// Starts the game as `runner` does, from "LoadingScene", and steps until the main menu is
// up: it comes only once the city around it has loaded, well after the loading ends.
inline bool loadShippedMenu(engine::Engine& engine, float dt = 1.0f / 60) {
    if (!engine.loadScene("LoadingScene")) {
        return false;
    }
    for (int frame = 0; frame < 1800 && !menuShown(); ++frame) {
        engine.step(dt);
    }
    return LoadSceneBase::finished && menuShown();
}

} // namespace test_support
