#pragma once

#include "engine/render/FrameData.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/WindowOptions.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class GlWindow;
class GlProgram;
class Material;
class Shader;

// Draws frames with OpenGL 3.3 into an off-screen target the size of the screen,
// then shows that target in the window. Screenshots read the target, so they work
// the same with a hidden window and the off-screen video driver.
class GlRenderBackend : public RenderBackend, private OverlayViewDrawer {
public:
    static std::unique_ptr<GlRenderBackend> create(const WindowOptions& options, std::string* error);
    ~GlRenderBackend() override;

    bool drawsFrames() const override { return true; }
    void drawFrame(const FrameData& frame, const std::vector<RenderOverlay*>& overlays) override;
    std::shared_ptr<Texture> readFrame() override;

    SDL_Window* window() const;
    GlWindow& glWindow() { return *window_; }

private:
    struct Target {
        GLuint fbo = 0;
        GLuint color = 0;
    };
    GlRenderBackend(std::unique_ptr<GlWindow> window, bool hidden);
    void ensureTargets(int width, int height);
    void releaseTargets();
    void drawView(const FrameData& frame, const FrameData::View& view);
    void drawOverlayView(const FrameData& frame, std::size_t view) override;
    void overlayState();
    enum class SkyPass { BeforeOpaque, BehindOpaque };
    // Before the opaque geometry: the view's clears (a sky without its shader is one colour
    // clear with the depth); true when the sky still has to be drawn behind the opaque geometry.
    bool drawSky(const FrameData& frame, const FrameData::View& view, SkyPass pass);
    bool firstViewClearsFrame(const FrameData& frame) const;
    // A run of items with the same mesh and material: one instanced draw.
    struct Run {
        std::size_t begin = 0, end = 0;
    };
    // The runs of `items` in drawing order; `nearFirst` puts the opaque runs of one material
    // nearest first, so that the depth test spares the rasteriser the pixels they hide.
    void collectRuns(const std::vector<FrameData::Item>& items, bool nearFirst);
    void drawItems(const FrameData& frame, const FrameData::View& view,
                   const std::vector<FrameData::Item>& items, bool nearFirst);
    void drawParticles(const FrameData& frame, const FrameData::View& view);
    void runEffects(const FrameData& frame, const FrameData::View& view);
    void applyState(const Shader& shader);
    void uploadInstances();
    void present(const FrameData& frame);

    std::unique_ptr<GlWindow> window_;
    Target targets_[2];
    GLuint depth_ = 0;
    int current_ = 0;
    glm::ivec2 size_{0};
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleEbo_ = 0;
    GLuint instanceVbo_ = 0;
    std::vector<glm::mat4> instances_;
    std::vector<Run> runs_;
    std::size_t particleCapacity_ = 0;
    std::vector<float> particleVertices_;
    std::uint64_t stamp_ = 0;
    bool drawn_ = false;
    bool hidden_ = false;
    std::shared_ptr<Shader> sky_;
};

} // namespace engine
