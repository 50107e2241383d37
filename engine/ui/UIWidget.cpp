/*
 * Keeps a widget listed with its nearest panel and its quads up to date. Setters only flag a
 * change, and geometry() refills the buffers when they are next asked for. Enabling or reparenting
 * runs invalidatePanel, which leaves the old panel, then finds the parent widget and the new
 * panel. Alpha is multiplied up the chain of parent widgets and ends at the panel.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIWidget);

void UIWidget::fields(FieldVisitor& v) {
    v("depth", depth_);
    v("color", color_);
    v("pivot", pivot_);
    v("width", width_);
    v("height", height_);
    v("drawRegion", drawRegion_);
    // Visiting the fields bypasses the setters, so their lower bound and change flag are applied
    // here.
    width_ = std::max(width_, 0);
    height_ = std::max(height_, 0);
    changed_ = true;
}

void UIWidget::onEnable() {
    invalidatePanel();
    changed_ = true;
}

void UIWidget::onDisable() {
    // The panel must drop the widget while panel_ still refers to it; after the reset there would
    // be no way to reach its list.
    if (UIPanel* p = panel_.get()) {
        p->removeWidget(*this);
    }
    panel_.reset();
    panelSearched_ = false;
}

void UIWidget::invalidatePanel() {
    if (UIPanel* p = panel_.get()) {
        p->removeWidget(*this);
    }
    panel_.reset();
    panelSearched_ = true;
    // Stored before the early return, so an inactive widget also remembers its parent and
    // lateUpdate sees no false move later. An inactive widget ends up with no panel until onEnable
    // searches again.
    lastParentObject_ = gameObject().parent();
    if (!isActiveAndEnabled()) {
        return;
    }
    parent_ = findParentWidget();
    if (UIPanel* p = gameObject().getComponentInParent<UIPanel>()) {
        panel_ = p;
        p->addWidget(*this);
    }
}

// Code often makes a widget at the root and parents it afterwards; follow it to its panel.
void UIWidget::lateUpdate() {
    // The stored pointer is only compared, so it does not matter here whether the old parent still
    // exists.
    if (gameObject().parent() != lastParentObject_) {
        invalidatePanel();
        markAsChanged();
    }
}

UIPanel* UIWidget::panel() const {
    return panel_.get();
}

void UIWidget::setDepth(int depth) {
    if (depth_ != depth) {
        depth_ = depth;
        // Depth affects order alone, so the panel is told and the quads are not refilled.
        if (UIPanel* p = panel_.get()) {
            p->widgetOrderChanged();
        }
    }
}

void UIWidget::setColor(const Color& c) {
    if (!(color_ == c)) {
        color_ = c;
        changed_ = true;
    }
}

void UIWidget::setAlpha(float a) {
    Color c = color_;
    c.a = std::clamp(a, 0.0f, 1.0f);
    setColor(c);
}

// Climbs to the nearest enabled widget and stops at the first object with a panel, even if that
// object has a widget too. Alpha therefore never skips over a panel between two widgets.
UIWidget* UIWidget::findParentWidget() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (o->getComponent<UIPanel>()) {
            return nullptr;
        }
        if (auto* w = o->getComponent<UIWidget>(); w && w->enabled()) {
            return w;
        }
    }
    return nullptr;
}

float UIWidget::inheritedAlpha() const {
    if (UIWidget* w = parent_.get(); w && w->enabled()) {
        return w->finalAlpha();
    }
    UIPanel* p = panel_.get();
    return p ? p->finalAlpha() : 1.0f;
}

// Recursive through inheritedAlpha: 0.5 under a widget of 0.8 under a panel of 1 gives 0.4.
float UIWidget::finalAlpha() const {
    return color_.a * inheritedAlpha();
}

// Climbs like the public overload but ends with the alpha passed in, so the panel's own is not
// worked out again for each widget.
float UIWidget::inheritedAlpha(float panelAlpha) const {
    if (UIWidget* w = parent_.get(); w && w->enabled()) {
        return w->color_.a * w->inheritedAlpha(panelAlpha);
    }
    return panelAlpha;
}

void UIWidget::setWidth(int w) {
    setDimensions(w, height_);
}
void UIWidget::setHeight(int h) {
    setDimensions(width_, h);
}

void UIWidget::setDimensions(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        changed_ = true;
        // Called after both sizes are stored, so an override sees the new pair, and not at all
        // when the clamped size is unchanged.
        onDimensionsChanged();
    }
}

void UIWidget::setPivot(UIPivot p) {
    if (p != pivot_) {
        pivot_ = p;
        changed_ = true;
    }
}

glm::vec2 UIWidget::pivotOffset(UIPivot p) {
    // The enum runs row by row from the top, three to a row: Right is 5, so x is 2 * 0.5 = 1 and y
    // is 1 - 0.5 = 0.5.
    int i = std::clamp(static_cast<int>(p), 0, 8);
    float x = static_cast<float>(i % 3) * 0.5f;
    float y = 1.0f - static_cast<float>(i / 3) * 0.5f;
    return {x, y};
}

void UIWidget::setDrawRegion(const glm::vec4& region) {
    if (region != drawRegion_) {
        drawRegion_ = region;
        changed_ = true;
    }
}

std::array<glm::vec3, 4> UIWidget::localCorners() const {
    glm::vec2 po = pivotOffset();
    // Places the pivot at the local origin: 100 by 40 with a centred pivot spans -50 to 50 and -20
    // to 20.
    float x0 = -po.x * static_cast<float>(width_), y0 = -po.y * static_cast<float>(height_);
    float x1 = x0 + static_cast<float>(width_), y1 = y0 + static_cast<float>(height_);
    return {glm::vec3{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
}

std::array<glm::vec3, 4> UIWidget::worldCorners() const {
    auto c = localCorners();
    for (auto& p : c) {
        p = transform().transformPoint(p);
    }
    return c;
}

glm::vec4 UIWidget::drawingDimensions() const {
    auto c = localCorners();
    float w = c[2].x - c[0].x, h = c[2].y - c[0].y;
    // With that same 100 width, a region from 0 to 0.5 in x draws from -50 to 0.
    return {c[0].x + w * drawRegion_.x, c[0].y + h * drawRegion_.y, c[0].x + w * drawRegion_.z,
            c[0].y + h * drawRegion_.w};
}

void UIWidget::refill() {
    // Cleared before filling, so a change marked by fill or a listener survives and causes another
    // refill.
    changed_ = false;
    geometry_.clear();
    fill(geometry_);
    if (!onPostFill.empty()) {
        onPostFill.raise(*this, 0, geometry_.verts, geometry_.uvs, geometry_.cols);
        // Listeners may leave the buffers uneven; draw only whole, matching quads.
        std::size_t n =
            std::min({geometry_.verts.size(), geometry_.uvs.size(), geometry_.cols.size()}) / 4 * 4;
        // Sizes of 11, 10 and 9 give n = 8, two quads.
        geometry_.verts.resize(n);
        geometry_.uvs.resize(n);
        geometry_.cols.resize(n);
    }
    // Back to its starting value, which no longer matches the version the panel stored for the
    // previous quads.
    lastTransformVersion_ = ~0u;
    geometryChanged_ = true;
}

// The reference is to the widget's own buffers, which the next refill overwrites.
const UIGeometry& UIWidget::geometry() {
    if (hasChanged()) {
        refill();
    }
    return geometry_;
}

void UIWidget::setMaterial(std::shared_ptr<Material> m) {
    if (material_ != m) {
        material_ = std::move(m);
        markAsChanged();
    }
}

const UIDrawCall* UIWidget::drawCall() const {
    const UIPanel* p = panel_.get();
    // The index is checked against the current list because the panel may hold fewer draw calls
    // than when it was stored. The result points into that list, so it should not be kept.
    if (!p || drawCallIndex_ < 0 || static_cast<std::size_t>(drawCallIndex_) >= p->drawCalls().size()) {
        return nullptr;
    }
    return &p->drawCalls()[static_cast<std::size_t>(drawCallIndex_)];
}

} // namespace engine
