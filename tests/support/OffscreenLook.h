#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "support/OffscreenRender.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace test_support {

// What the look tests draw on: an off-screen window of one size with the interface drawn
// over a camera cleared to one colour, so a pixel tells the panel from the game behind it.
class OffscreenLook {
public:
    // Without a GL context `render()` is null and `error()` says why.
    OffscreenLook(engine::Engine& engine, int width, int height, engine::Color background)
        : width_(width), height_(height), overlay_(engine) {
        render_ = addOffscreenRender(engine, width, height, error_);
        if (!render_) {
            return;
        }
        render_->addOverlay(overlay_);
        auto& camera = engine.createObject("Camera").addComponent<engine::Camera>();
        camera.setClearFlags(engine::ClearFlags::SolidColor);
        camera.backgroundColor = background;
    }
    ~OffscreenLook() {
        if (render_) {
            render_->removeOverlay(overlay_);
            overlay_.releaseDeviceObjects();
        }
    }
    OffscreenLook(const OffscreenLook&) = delete;
    OffscreenLook& operator=(const OffscreenLook&) = delete;

    engine::RenderSystem* render() const { return render_; }
    const std::string& error() const { return error_; }

    // The frame just drawn, kept as "<name>_<width>x<height>.png" in RUNNER_SHOT_DIR when
    // that is set; null when no frame could be read.
    std::shared_ptr<engine::Texture> shot(const std::string& name) const {
        auto image = render_->screenshot();
        if (const char* shots = std::getenv("RUNNER_SHOT_DIR"); shots && image) {
            image->savePng(std::string(shots) + "/" + name + "_" + std::to_string(width_) + "x" +
                           std::to_string(height_) + ".png");
        }
        return image;
    }
    // A point of the interface (y up) from the centre, in units of its 1280-unit height; the
    // picture's rows count from the bottom.
    engine::Color at(const engine::Texture& image, float x, float y) const {
        const float scale = static_cast<float>(height_) / 1280.0f;
        return image.getPixel(static_cast<int>(width_ / 2 + x * scale),
                              static_cast<int>(height_ / 2 + y * scale));
    }

private:
    int width_;
    int height_;
    engine::UIRenderer overlay_;
    engine::RenderSystem* render_ = nullptr;
    std::string error_;
};

} // namespace test_support
