#pragma once

#include "engine/render/RenderOverlay.h"

#include <memory>
#include <set>

union SDL_Event;
struct ImFont;
struct ImGuiContext;

namespace engine {

class RenderSystem;

// The developer overlay, drawn over everything with Dear ImGui: F3 shows or hides a
// panel with the frame rate and the last log lines; the ImmediateGui calls of each
// frame are drawn whether the panel shows or not.
class DebugOverlay : public RenderOverlay {
public:
    // Null when the render system has no window (headless).
    static std::unique_ptr<DebugOverlay> create(RenderSystem& render);
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    int overlayOrder() const override { return 100000; }
    void drawOverlay(int width, int height) override;
    // Feeds the overlay an SDL event; true when the overlay used it (F3).
    bool handleEvent(const SDL_Event& event);

    bool panelVisible() const { return panelVisible_; }
    void setPanelVisible(bool visible) { panelVisible_ = visible; }

private:
    explicit DebugOverlay(RenderSystem& render);
    void drawPanel();
    void drawCommands();
    // Builds the font atlas with the CJK glyphs seen so far.
    void buildFonts();
    // True when the log shows characters the atlas lacks (they are then added).
    bool takeNewGlyphs();

    RenderSystem& render_;
    struct ContextDeleter {
        void operator()(ImGuiContext* context) const;
    };
    std::unique_ptr<ImGuiContext, ContextDeleter> context_;
    ImFont* textFont_ = nullptr;
    bool panelVisible_ = false;
    std::set<unsigned> glyphs_;
    // Whether the CJK font is installed; asked once, not on every frame.
    bool cjkFont_ = false;
};

} // namespace engine
