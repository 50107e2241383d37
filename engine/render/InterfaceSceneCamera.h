#pragma once

#include "engine/core/Component.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderOverlay.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class RenderSystem;

// The camera of the 3D objects that live inside the 2D interface: a popup's particle
// systems, a character model standing in a popup. The scene's cameras draw before the
// interface and would hide them under its panels, so this one draws after the interface,
// over it. It looks down +z from its own position with one world unit per pixel, which is
// how the interface root scales the interface, so an object shows exactly where its
// parent widget stands on the screen. It draws the renderers and particle systems on its
// layers only; the scene's cameras leave those layers out.
class InterfaceSceneCamera : public Component, public RenderOverlay {
    ENGINE_COMPONENT(InterfaceSceneCamera)
public:
    // The layers drawn (one bit per layer, as a camera's culling mask).
    std::int64_t cullingMask = 0;
    // How far in front of and behind the camera's plane objects are still drawn.
    float depthRange = 5000;
    // Among the overlays: after the interface (100), under the debug overlay.
    int order = 150;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    ~InterfaceSceneCamera() override;

    int overlayOrder() const override { return order; }
    void drawOverlay(int /*width*/, int /*height*/) override {}
    void drawOverlayWithViews(int width, int height, OverlayViewDrawer& views) override;

    // Gathers what a width x height frame shows; false when there is nothing to draw.
    // The back end's frame calls it; tests read what it gathered.
    bool prepare(int width, int height);
    const FrameData& frame() const { return frame_; }
    bool seesLayer(int layer) const;

private:
    void prepareLighting();
    void gatherRenderers(FrameData::View& view, const glm::vec3& forward);
    void gatherParticles(FrameData::View& view, const glm::vec3& forward);

    RenderSystem* registered_ = nullptr;
    FrameData frame_;
};

} // namespace engine
