#pragma once

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/ModelCtr.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/ProgressionResetNew.h"
#include "support/OffscreenRender.h"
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
        if (overlay_) {
            if (render_) {
                render_->removeOverlay(*overlay_);
            }
            overlay_->releaseDeviceObjects();
        }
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
        std::string error;
        auto system = test_support::offscreenRenderSystem(width, height, error);
        if (!system) {
            return false;
        }
        render_ = system.get();
        engine.addSystem(std::move(system));
        // A menu-blue backdrop stands in for the stage behind the popups.
        auto& camera = engine.createObject("Camera").addComponent<engine::Camera>();
        camera.setClearFlags(engine::ClearFlags::SolidColor);
        camera.backgroundColor = engine::Color(0.25f, 0.5f, 0.8f);
        overlay_ = std::make_unique<engine::UIRenderer>(engine);
        render_->addOverlay(*overlay_);
        return true;
    }
    // The last frame; kept as RUNNER_SHOT_DIR/<name>_<w>x<h>.png when that is set.
    std::shared_ptr<engine::Texture> shot(const std::string& name) {
        auto image = render_ ? render_->screenshot() : nullptr;
        if (image) {
            if (const char* folder = std::getenv("RUNNER_SHOT_DIR")) {
                image->savePng(std::string(folder) + "/" + name + "_" +
                               std::to_string(engine::Screen::width()) + "x" +
                               std::to_string(engine::Screen::height()) + ".png");
            }
        }
        return image;
    }

    engine::RenderSystem* render_ = nullptr;
    std::unique_ptr<engine::UIRenderer> overlay_;
};
