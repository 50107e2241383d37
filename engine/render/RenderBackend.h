#pragma once

#include <memory>
#include <vector>

namespace engine {

struct FrameData;
class RenderOverlay;
class Texture;

// Draws what the render system prepared. The GL back end draws into an off-screen
// frame and shows it in the window; the null back end only counts.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool drawsFrames() const = 0;
    virtual void drawFrame(const FrameData& frame, const std::vector<RenderOverlay*>& overlays) = 0;
    // The last frame drawn, or null when there is none.
    virtual std::shared_ptr<Texture> readFrame() = 0;
};

} // namespace engine
