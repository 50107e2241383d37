#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFixedFont.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPointerQueue.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// An interface on a 720 x 1280 screen at one unit per pixel, with the origin at the
// centre, fed by a pointer queue, stepped at 60 frames a second.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    UiFixture() {
        engine::Screen::setSize(720, 1280);
        root = &engine.createObject("UI Root");
        root->addComponent<engine::UIRoot>();
        root->addComponent<engine::UICamera>();
        pointer = std::make_shared<engine::UIPointerQueue>();
        engine::UISystem::of(engine).setPointerSource(pointer);
        font = std::make_shared<engine::UIFixedFont>("Test", 0.5f, 0.8f, 1.0f);
    }

    engine::UISystem& ui() { return engine::UISystem::of(engine); }

    engine::GameObject& panel(const std::string& name, int depth, engine::GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent ? parent : root);
        o.addComponent<engine::UIPanel>().setDepth(depth);
        return o;
    }
    // A plain widget with a hit rectangle of its size, centred on (x, y).
    engine::GameObject& button(const std::string& name, engine::GameObject& parent, glm::vec2 at, int depth,
                               glm::ivec2 size = {100, 100}) {
        auto& o = engine.createObject(name, &parent);
        o.transform().setLocalPosition({at, 0});
        auto& w = o.addComponent<engine::UIWidget>();
        w.setDimensions(size.x, size.y);
        w.setDepth(depth);
        o.addComponent<engine::UIHitRect>().fitToWidget();
        return o;
    }
    engine::UILabel& label(engine::GameObject& parent, const std::string& text, int width, int height) {
        auto& o = engine.createObject("Label", &parent);
        auto& l = o.addComponent<engine::UILabel>();
        l.setFont(font);
        l.setFontSize(20);
        l.setPivot(engine::UIPivot::TopLeft);
        l.setDimensions(width, height);
        l.setText(text);
        return l;
    }
    // Screen pixels for an interface point (origin at the screen's centre).
    static glm::vec2 screen(glm::vec2 p) { return p + glm::vec2(360, 640); }
    void tap(glm::vec2 at) {
        pointer->press(screen(at));
        engine.step(kDt);
        pointer->release(screen(at));
        engine.step(kDt);
    }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
    std::shared_ptr<engine::UIPointerQueue> pointer;
    std::shared_ptr<engine::UIFixedFont> font;
};
