#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/PlayerInfoNew.h"
#include "game/screens/CharacterScreenManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/OffscreenRender.h"
#include "support/ShippedMenu.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

struct LookSize {
    int width;
    int height;
};

inline std::string lookSizeName(const ::testing::TestParamInfo<LookSize>& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

// The shipped menu drawn off-screen at the size of the test's parameter, with input and
// physics as `runner` has them, stepped at 30 frames a second.
class ShippedLookTest : public ::testing::TestWithParam<LookSize> {
protected:
    ShippedLookTest() { CharacterScreenManagerNew::ResetInstance(); }
    ~ShippedLookTest() override {
        if (render) {
            render->removeOverlay(*overlay);
            overlay->releaseDeviceObjects();
        }
        engine.shutdown();
        CharacterScreenManagerNew::ResetInstance();
    }
    // Loads the menu for a player past the tutorial with `coins`, its popups closed; null
    // (with a failure) when something is missing.
    UIScreenControllerNew* openMenu(int coins) {
        std::string error;
        render = test_support::addOffscreenRender(engine, GetParam().width, GetParam().height, error);
        EXPECT_NE(render, nullptr) << error;
        if (!render) {
            return nullptr;
        }
        overlay = std::make_unique<engine::UIRenderer>(engine);
        render->addOverlay(*overlay);
        inputSystem = &engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
        PlayerInfoNew::Instance().tutorialStep(3);
        PlayerInfoNew::Instance().amountOfCoins(coins);
        EXPECT_TRUE(test_support::loadShippedMenu(engine));
        auto* ui = UIScreenControllerNew::Instance();
        EXPECT_NE(ui, nullptr);
        if (ui) {
            ui->CloseAllPopups();
            stepSeconds(0.5f);
        }
        return ui;
    }
    void stepSeconds(float s) { engine.stepFrames(static_cast<int>(s * 30 + 0.5f), 1.0f / 30); }
    // A point of the interface (y up, 1280 units high, centred) in screen pixels from the bottom left.
    glm::vec2 pixel(float x, float y) const {
        const float scale = static_cast<float>(GetParam().height) / 1280.0f;
        return {GetParam().width / 2.0f + x * scale, GetParam().height / 2.0f + y * scale};
    }
    engine::Color at(const engine::Texture& image, float x, float y) const {
        const glm::vec2 p = pixel(x, y);
        return image.getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void tap(float x, float y) { inputSystem->synthetic().tap(pixel(x, y)); }

    test_support::ShippedMenuSession session;
    engine::Engine engine;
    engine::RenderSystem* render = nullptr;
    engine::InputSystem* inputSystem = nullptr;
    std::unique_ptr<engine::UIRenderer> overlay;
};
