#pragma once

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/ModelCtr.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/ProgressionResetNew.h"
#include "support/OffscreenLook.h"
#include "ui_framework/ScreenFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

// The screen controller over the shipped templates, a fresh profile and ladder, and a
// fake clock, for the menus' progression screens.
class ProgressScreenFixture : public ScreenFixture {
protected:
    static constexpr std::int64_t kSecond = 1'000'000;
    // 2024-07-04 10:00:00 UTC.
    static constexpr std::int64_t kStart = 1'720'087'200LL * kSecond;

    ProgressScreenFixture() {
        engine::Clock::setFake(kStart);
        ProgressionResetNew::Reset();
        DataModel::ModelCtr::Instance().Init();
    }
    ~ProgressScreenFixture() override {
        look_.reset();
        ProgressionResetNew::Reset();
        engine::Clock::useSystem();
        engine::Screen::setSize(720, 1280);
    }

    DataModel::ChallengeActivityModel& ladder() { return *DataModel::ChallengeActivityModel::Current(); }
    void advanceClock(double seconds) {
        engine::Clock::advanceFake(static_cast<std::int64_t>(seconds * kSecond));
    }

    // Draws frames from now on off-screen at the given size; false when no GL context.
    bool drawAt(int width, int height) {
        // A menu-blue backdrop stands in for the stage behind the popups.
        look_ = std::make_unique<test_support::OffscreenLook>(engine, width, height,
                                                              engine::Color(0.25f, 0.5f, 0.8f));
        return look_->render() != nullptr;
    }
    // The last frame; kept as RUNNER_SHOT_DIR/<name>_<w>x<h>.png when that is set.
    std::shared_ptr<engine::Texture> shot(const std::string& name) {
        return look_ && look_->render() ? look_->shot(name) : nullptr;
    }

    std::unique_ptr<test_support::OffscreenLook> look_;
};
