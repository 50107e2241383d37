#pragma once

#include <cstddef>

namespace engine {

struct FrameData;

// What a back end offers the overlays that hold 3D objects of their own (models and
// particles placed in the interface): one view of `frame` drawn into the picture at once,
// over what is there. The frame also gives the view's lighting.
class OverlayViewDrawer {
public:
    virtual void drawOverlayView(const FrameData& frame, std::size_t view) = 0;

protected:
    ~OverlayViewDrawer() = default;
};

// Something drawn over the 3D view after the scene (the 2D interface, the debug
// overlay). The GL back end calls it with its context current; the null back end
// never does.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    // Lower orders draw first.
    virtual int overlayOrder() const { return 0; }
    virtual void drawOverlay(int width, int height) = 0;
    // What the back end calls: overlays that draw 3D views take its drawer as well.
    virtual void drawOverlayWithViews(int width, int height, OverlayViewDrawer& /*views*/) {
        drawOverlay(width, height);
    }
};

} // namespace engine
