#pragma once

namespace engine {

// Something drawn over the 3D view after the scene (the 2D interface, the debug
// overlay). The GL back end calls it with its context current; the null back end
// never does.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    // Lower orders draw first.
    virtual int overlayOrder() const { return 0; }
    virtual void drawOverlay(int width, int height) = 0;
};

} // namespace engine
