#pragma once

#include "engine/render/RenderBackend.h"

#include <cstddef>

namespace engine {

// The headless back end: takes the frames, draws nothing, and remembers what it was
// given so tests can check the prepared frame.
class NullRenderBackend : public RenderBackend {
public:
    bool drawsFrames() const override { return false; }
    void drawFrame(const FrameData& frame, const std::vector<RenderOverlay*>& overlays) override;
    std::shared_ptr<Texture> readFrame() override { return nullptr; }

    std::size_t framesReceived() const { return frames_; }
    std::size_t lastItemCount() const { return lastItems_; }
    std::size_t lastViewCount() const { return lastViews_; }
    std::size_t lastParticleBatches() const { return lastParticles_; }

private:
    std::size_t frames_ = 0;
    std::size_t lastItems_ = 0;
    std::size_t lastViews_ = 0;
    std::size_t lastParticles_ = 0;
};

} // namespace engine
