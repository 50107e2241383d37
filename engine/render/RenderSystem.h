#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/CullGrid.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WindowOptions.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Engine;
class Mesh;
class MeshRenderer;
class Renderer;
class Transform;
class RenderOverlay;
class Scene;
class Texture;

// Draws the scene at step 5 of each frame: takes the enabled cameras in depth
// order, culls the renderers against each (culling mask, per-layer distance,
// frustum), tells objects when they become visible or invisible, sorts what is
// left by queue, and hands the frame to its back end. The overlays (2D interface,
// debug overlay) draw after the 3D views, lowest order first.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    static std::unique_ptr<RenderSystem> createNull();
    // A GL 3.3 window (or hidden off-screen surface); null, with the reason in
    // `error`, when no context can be made.
    static std::unique_ptr<RenderSystem> createWindow(const WindowOptions& options,
                                                      std::string* error = nullptr);

    // Follows the engine's scene loads to apply their render settings; the settings
    // of the active scene apply at once.
    void connect(Engine& engine);
    void render(Engine& engine) override;

    void addOverlay(RenderOverlay& overlay);
    void removeOverlay(RenderOverlay& overlay);

    RenderBackend& backend() { return *backend_; }
    bool drawsFrames() const { return backend_->drawsFrames(); }
    // The SDL window of the GL back end; null headless.
    SDL_Window* window() const;
    const FrameData& lastFrame() const { return frame_; }
    // Whether the views of a frame list what they draw (items, particle systems) when the
    // back end draws nothing. Off, a view only culls, so that renderers still learn when
    // they become visible or invisible: what a headless run needs. Tests that read the
    // prepared frame turn it on. A back end that draws always gets its lists.
    void setKeepsDrawLists(bool keep) { keepsDrawLists_ = keep; }
    bool buildsDrawLists() const { return keepsDrawLists_ || backend_->drawsFrames(); }
    std::uint64_t framesRendered() const { return frames_; }

    // The last frame's pixels; null headless or before the first frame.
    std::shared_ptr<Texture> screenshot();
    bool saveScreenshot(const std::filesystem::path& path);

private:
    void prepareFrame(Engine& engine);
    void prepareLighting(Engine& engine);
    void prepareView(const Camera& camera, FrameData::View& view);
    void placeView(const Camera& camera, FrameData::View& view) const;
    // Hands `keep` every renderer with a mesh that passes every test of the view.
    template <class Keep> void cull(const Camera& camera, const FrameData::View& view, Keep&& keep);
    void markSeen(MeshRenderer& renderer);
    void listRenderers(FrameData::View& view, const glm::vec3& forward);
    void listParticles(const Camera& camera, const glm::vec3& forward, FrameData::View& view) const;
    void listEffects(const Camera& camera, FrameData::View& view) const;
    void updateVisibility();

    // This view's renderers that pass every test, and the renderers first seen this frame
    // (without draw lists, only those not visible already).
    std::vector<const CullGrid::Entry*> passed_;
    std::vector<Ref<Renderer>> seen_;

    std::unique_ptr<RenderBackend> backend_;
    std::vector<RenderOverlay*> overlays_;
    FrameData frame_;
    std::uint64_t frames_ = 0;
    bool keepsDrawLists_ = false;
    Engine* connected_ = nullptr;
    EventHandle sceneLoadedHandle_ = 0;
};

} // namespace engine
