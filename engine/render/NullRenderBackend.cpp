/*
 * Keeps the item, view and particle batch counts of the latest frame only, summing batches over
 * its views; the frame counter alone accumulates.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/FrameData.h"

namespace engine {

void NullRenderBackend::drawFrame(const FrameData& frame, const std::vector<RenderOverlay*>&) {
    ++frames_;
    lastItems_ = frame.itemCount();
    lastViews_ = frame.viewCount;
    lastParticles_ = 0;
    for (std::size_t i = 0; i < frame.viewCount; ++i) {
        lastParticles_ += frame.views[i].particles.size();
    }
}

} // namespace engine
