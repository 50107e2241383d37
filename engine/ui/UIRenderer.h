#pragma once

#include "engine/render/RenderOverlay.h"
#include "engine/ui/UIDrawCall.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

// Draws the interface's batches over the 3D view with its own small GL 3.3 program:
// one draw per batch, soft clipping in the fragment shader. Register it with the render
// system's addOverlay; it needs a current GL context only inside drawOverlay.
class UIRenderer final : public RenderOverlay {
public:
    explicit UIRenderer(Engine& engine) : engine_(engine) {}
    ~UIRenderer() override;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    int overlayOrder() const override { return 100; }
    void drawOverlay(int width, int height) override;
    // Draw calls issued by the last drawOverlay.
    int lastDrawCalls() const { return lastDrawCalls_; }
    // Frees the GL objects; call with the context current (drawOverlay's thread) before it goes.
    void releaseDeviceObjects();

private:
    struct TextureSlot {
        unsigned handle = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct Box {
        int x, y, w, h;
    };
    bool createProgram();
    void createMaterialLayout();
    void useKitProgram(int width, int height);
    // A batch whose widgets asked for a material: its shader with its values, hard-clipped.
    // False when the shader cannot run here, so the kit draws the batch itself.
    bool drawWithMaterial(const UIDrawCall& dc, int width, int height, const Box& pass);
    unsigned textureFor(const UIDrawCall& dc);
    void dropUnusedTextures();

    Engine& engine_;
    unsigned program_ = 0;      // the kit's program for clipped batches
    unsigned plainProgram_ = 0; // and for the others
    bool kitClipped_ = true;    // which of the two is in use
    unsigned vao_ = 0;
    unsigned materialVao_ = 0; // the same buffer laid out as the engine's shaders read it
    unsigned vbo_ = 0;
    unsigned white_ = 0;
    int uViewport_ = -1;
    int uClip_ = -1;
    int uSoftness_ = -1;
    int uPlainViewport_ = -1;
    bool failed_ = false;
    std::unordered_map<std::uint64_t, TextureSlot> textures_;
    std::uint64_t frame_ = 0;
    int lastDrawCalls_ = 0;
    std::vector<UIVertex> scratch_;
};

} // namespace engine
