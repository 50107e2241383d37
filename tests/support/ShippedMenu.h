#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "game/core/LoadSceneNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/TempDir.h"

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

// What a test of the shipped menu starts from and leaves behind: a scratch data folder, noon
// UTC of 10 June 2026 on a fake clock (far from a day change while popups play), and fresh
// start-up, run and reward state. Declare it before the engine, and shut the engine down
// before it goes.
class ShippedMenuSession {
public:
    ShippedMenuSession() {
        engine::PersistentData::setPath(dir_.path());
        engine::Clock::setFake(1'781'092'800LL * 1'000'000LL);
        reset();
    }
    ~ShippedMenuSession() {
        reset();
        engine::Clock::useSystem();
        engine::PersistentData::resetPath();
    }
    ShippedMenuSession(const ShippedMenuSession&) = delete;
    ShippedMenuSession& operator=(const ShippedMenuSession&) = delete;

private:
    static void reset() {
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        FreeRewardManagerNew::ResetInstance();
    }
    TempDir dir_;
};

} // namespace test_support
