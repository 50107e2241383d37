#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIDrawCall.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class UIWidget;

enum class UIClipping { None = 0, SoftClip = 1, ConstrainButDontClip = 2 };

// Draws the widgets below it (down to the next panel) in depth order, batched by image,
// with an alpha for all of them and an optional clipping rectangle. Panels are drawn in
// the order of their depths.
class UIPanel : public Component {
    ENGINE_COMPONENT(UIPanel)
    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    int depth() const { return depth_; }
    void setDepth(int depth);
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    // Own alpha times the alpha of the panels above.
    float finalAlpha() const;

    UIClipping clipping() const { return clipping_; }
    void setClipping(UIClipping c);
    bool hasClipping() const { return clipping_ == UIClipping::SoftClip; }
    bool constrains() const { return clipping_ != UIClipping::None; }
    // (centre x, centre y, width, height) in the panel's space, before the offset.
    const glm::vec4& baseClipRegion() const { return baseClipRegion_; }
    void setBaseClipRegion(const glm::vec4& r);
    const glm::vec2& clipOffset() const { return clipOffset_; }
    void setClipOffset(const glm::vec2& o);
    const glm::vec2& clipSoftness() const { return clipSoftness_; }
    void setClipSoftness(const glm::vec2& s);
    // The clip region with its offset applied.
    glm::vec4 finalClipRegion() const;
    // The area that shows, in world space (min x, min y, max x, max y); unbounded without clipping.
    glm::vec4 worldClipRect() const;
    bool isVisible(const glm::vec3& worldPoint) const;
    // The move that brings the box (min, max in panel space) inside the clip region, per axis.
    glm::vec2 calculateConstrainOffset(glm::vec2 min, glm::vec2 max, glm::vec2 pivot = {0, 1}) const;

    // Static widgets are not checked for movement each frame, only for changes.
    bool widgetsAreStatic() const { return widgetsAreStatic_; }
    void setWidgetsAreStatic(bool s) { widgetsAreStatic_ = s; }
    // Fills every widget again and rebuilds the batches.
    void refresh();
    // Rebuilds the batches at the next draw.
    void rebuild() { dirty_ = true; }

    const std::vector<UIWidget*>& widgets() const { return widgets_; }
    const std::vector<UIDrawCall>& drawCalls() const { return drawCalls_; }
    // Numbers this panel's draw calls on from `queue` (advancing it) and raises the render
    // callbacks of its widgets; the interface does it once a frame, panels in drawing order.
    void orderDrawCalls(int& queue);
    std::uint64_t sequence() const { return sequence_; }

    // The per-frame step: refill what changed and rebatch when needed. Returns true when
    // the batches were rebuilt.
    bool updateDrawCalls();

private:
    friend class UIWidget;
    void addWidget(UIWidget& w);
    void removeWidget(UIWidget& w);
    void widgetOrderChanged() { sorted_ = false; }
    UIPanel* parentPanel() const;
    // Finds what changed in one widget since the last pass; true when it must be drawn anew.
    bool checkWidget(UIWidget& w, float panelAlpha);
    void buildDrawCalls();
    // Rewrites in place the vertices of widgets whose batch and vertex count stay; false
    // (nothing written) when one of them would move to another batch, so all is rebuilt.
    bool patchDrawCalls();
    bool drawsWidget(const UIWidget& w) const;
    static void writeVertices(const UIWidget& w, UIVertex* out);
    static void transformWidget(UIWidget& w);

    int depth_ = 0;
    float alpha_ = 1;
    UIClipping clipping_ = UIClipping::None;
    glm::vec4 baseClipRegion_{0, 0, 300, 200};
    glm::vec2 clipOffset_{0};
    glm::vec2 clipSoftness_{4, 4};
    bool widgetsAreStatic_ = false;

    std::vector<UIWidget*> widgets_;
    std::vector<UIDrawCall> drawCalls_;
    bool sorted_ = false;
    bool dirty_ = true;
    glm::vec4 lastClip_{0};
    // What the batches were built with, beyond the widgets.
    int builtDepth_ = 0;
    int builtLayer_ = 0;
    bool builtClipped_ = false;
    std::vector<UIWidget*> touched_; // this pass's changed widgets, when no rebuild is due
    std::uint64_t sequence_ = 0;
};

} // namespace engine
