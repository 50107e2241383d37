#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/PlayerInfoNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/OffscreenRender.h"
#include "support/ShippedMenu.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace test_support {

struct LookSize {
    int width;
    int height;
};

// The shipped menu drawn off-screen at one of the sizes the test is given: the loading scene,
// then the menu scene with its stage, its screen controller and templates, for a player past
// the tutorial. Set RUNNER_SHOT_DIR to keep the pictures.
class ShippedMenuLookTest : public ::testing::TestWithParam<LookSize> {
public:
    // The sizes' names in the tests' names.
    static std::string sizeName(const ::testing::TestParamInfo<LookSize>& size) {
        return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
    }

protected:
    ~ShippedMenuLookTest() override {
        if (render) {
            render->removeOverlay(*overlay);
            overlay->releaseDeviceObjects();
        }
        engine.shutdown();
    }

    // Up to the main menu, with no popup over it.
    void loadMenu() {
        std::string error;
        render = addOffscreenRender(engine, GetParam().width, GetParam().height, error);
        ASSERT_NE(render, nullptr) << error;
        overlay = std::make_unique<engine::UIRenderer>(engine);
        render->addOverlay(*overlay);
        input = &engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
        // A player past the tutorial, from the menu's first showing on.
        PlayerInfoNew::Instance().tutorialStep(3);
        ASSERT_TRUE(loadShippedMenu(engine));
        ui = UIScreenControllerNew::Instance();
        ASSERT_NE(ui, nullptr);
        ui->CloseAllPopups();
        stepSeconds(0.5f);
    }
    // Coarse frames: every frame is drawn in software, and nothing here needs finer steps.
    void stepSeconds(float s) { engine.stepFrames(static_cast<int>(s * 30 + 0.5f), 1.0f / 30); }
    std::shared_ptr<engine::Texture> shot(const std::string& name) {
        keepScreenshot(*render, name);
        return render->screenshot();
    }

    ShippedMenuSession session;
    engine::Engine engine;
    engine::RenderSystem* render = nullptr;
    std::unique_ptr<engine::UIRenderer> overlay;
    UIScreenControllerNew* ui = nullptr;
    engine::InputSystem* input = nullptr;
};

} // namespace test_support
