/*
 * Gathers widgets into vertex batches and keeps those batches current with as little work as it
 * can. Each pass of updateDrawCalls() sorts the widgets if needed, compares clip area, depth and
 * layer with the last build, and asks checkWidget() what changed in every widget. Changed widgets
 * are rewritten in place by patchDrawCalls() when the batches keep their shape; otherwise
 * buildDrawCalls() starts over. The dirty flag forces that rebuild. Numbering by orderDrawCalls()
 * comes after, since it works on the finished batches.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIPanel);

namespace {
std::uint64_t nextSequence() {
    static std::uint64_t last = 0;
    return ++last;
}
constexpr float kHuge = std::numeric_limits<float>::max();
} // namespace

void UIPanel::fields(FieldVisitor& v) {
    v("depth", depth_);
    v("alpha", alpha_);
    v("clipping", clipping_);
    v("baseClipRegion", baseClipRegion_);
    v("clipOffset", clipOffset_);
    v("clipSoftness", clipSoftness_);
    v("widgetsAreStatic", widgetsAreStatic_);
    dirty_ = true;
}

void UIPanel::onEnable() {
    // Zero means no number has been given yet, as the counter starts at 1; a panel therefore keeps
    // its number when it is disabled and enabled again.
    if (sequence_ == 0) {
        sequence_ = nextSequence();
    }
    UISystem::of(Engine::current()).addPanel(*this);
    // Widgets enabled before this panel found another panel or none; let them look again.
    for (UIWidget* w : gameObject().getComponentsInChildren<UIWidget>()) {
        if (w->panel() != this) {
            w->invalidatePanel();
        }
    }
    dirty_ = true;
}

void UIPanel::onDisable() {
    if (UISystem* s = UISystem::find(Engine::current())) {
        s->removePanel(*this);
    }
    // Both marks are cleared because addWidget() ignores a widget that still counts as registered,
    // and these must be able to join another panel.
    for (UIWidget* w : std::vector<UIWidget*>(widgets_)) {
        w->panel_.reset();
        w->registered_ = false;
    }
    widgets_.clear();
    drawCalls_.clear();
}

void UIPanel::addWidget(UIWidget& w) {
    if (!w.registered_) {
        widgets_.push_back(&w);
        w.registered_ = true;
        // The impossible version and the changed flag together make the next checkWidget() compute
        // the world box, even in a static panel or when the matrix equals the one remembered from
        // before.
        w.lastTransformVersion_ = ~0u;
        w.geometryChanged_ = true;
        sorted_ = false;
        dirty_ = true;
    }
}

void UIPanel::removeWidget(UIWidget& w) {
    auto it = std::find(widgets_.begin(), widgets_.end(), &w);
    if (it != widgets_.end()) {
        // Erasing keeps the order of the rest, so no new sort is needed.
        widgets_.erase(it);
        dirty_ = true;
    }
    w.registered_ = false;
}

void UIPanel::setDepth(int depth) {
    if (depth != depth_) {
        depth_ = depth;
        // The system holds the order of the panels and has to hear of the change; the depth stored
        // in the batches is caught by updateDrawCalls(), which compares it with the built one.
        if (UISystem* s = UISystem::find(Engine::current())) {
            s->panelOrderChanged();
        }
    }
}

void UIPanel::setAlpha(float a) {
    // No dirty flag is needed: the next pass notices the new inherited alpha and touches just the
    // widgets it affects.
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

UIPanel* UIPanel::parentPanel() const {
    // The search starts one object up so that the panel does not find itself.
    GameObject* p = gameObject().parent();
    return p ? p->getComponentInParent<UIPanel>() : nullptr;
}

// Multiplies up the chain of panels: 0.5 inside a panel of 0.5 gives 0.25.
float UIPanel::finalAlpha() const {
    UIPanel* p = parentPanel();
    return alpha_ * (p ? p->finalAlpha() : 1.0f);
}

void UIPanel::setClipping(UIClipping c) {
    clipping_ = c;
    dirty_ = true;
}
void UIPanel::setBaseClipRegion(const glm::vec4& r) {
    baseClipRegion_ = r;
    dirty_ = true;
}
void UIPanel::setClipOffset(const glm::vec2& o) {
    clipOffset_ = o;
    dirty_ = true;
}
void UIPanel::setClipSoftness(const glm::vec2& s) {
    clipSoftness_ = s;
    dirty_ = true;
}

glm::vec4 UIPanel::finalClipRegion() const {
    return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z,
            baseClipRegion_.w};
}

// Intersects this panel's region with those of the panels above, which apply even when this one
// does not clip. A region (0, 0, 300, 200) on an unmoved, unscaled panel spans -150 to 150 across;
// an outer right edge at 120 cuts it to 120. Regions that do not meet leave a minimum above its
// maximum, and isVisible() then refuses every point.
glm::vec4 UIPanel::worldClipRect() const {
    glm::vec4 outer{-kHuge, -kHuge, kHuge, kHuge};
    if (UIPanel* p = parentPanel()) {
        outer = p->worldClipRect();
    }
    if (!hasClipping()) {
        return outer;
    }
    glm::vec4 r = finalClipRegion();
    glm::vec3 a = transform().transformPoint({r.x - r.z * 0.5f, r.y - r.w * 0.5f, 0});
    // The corners are sorted again below because a negative scale swaps them.
    glm::vec3 b = transform().transformPoint({r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0});
    return {std::max(std::min(a.x, b.x), outer.x), std::max(std::min(a.y, b.y), outer.y),
            std::min(std::max(a.x, b.x), outer.z), std::min(std::max(a.y, b.y), outer.w)};
}

bool UIPanel::isVisible(const glm::vec3& p) const {
    glm::vec4 r = worldClipRect();
    return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w;
}

glm::vec2 UIPanel::calculateConstrainOffset(glm::vec2 min, glm::vec2 max, glm::vec2 pivot) const {
    glm::vec4 r = finalClipRegion();
    glm::vec2 half{r.z * 0.5f, r.w * 0.5f};
    if (hasClipping()) {
        half -= clipSoftness_;
    }
    // Softness wider than the region would turn the view inside out; it shrinks to a point at the
    // centre instead.
    half = glm::max(half, glm::vec2(0));
    glm::vec2 cmin{r.x - half.x, r.y - half.y}, cmax{r.x + half.x, r.y + half.y};
    glm::vec2 out{0};
    for (int i = 0; i < 2; ++i) {
        float content = max[i] - min[i], view = cmax[i] - cmin[i];
        // Content larger than the view moves only to close a gap at an edge. With a view of -50 to
        // 50 and content of -30 to 170 the offset is -20, which puts the content's start on the
        // view's; content that already covers the view gets 0.
        if (content > view) {
            if (min[i] > cmin[i]) {
                out[i] = cmin[i] - min[i];
            } else if (max[i] < cmax[i]) {
                out[i] = cmax[i] - max[i];
            }
        } else {
            // Content smaller than the view rests at the pivot's side.
            out[i] = (cmin[i] + view * pivot[i]) - (min[i] + content * pivot[i]);
        }
    }
    return out;
}

void UIPanel::refresh() {
    for (UIWidget* w : widgets_) {
        w->markAsChanged();
    }
    dirty_ = true;
    updateDrawCalls();
}

// Only the box is transformed here; the vertices are transformed while batching, in one pass.
void UIPanel::transformWidget(UIWidget& w) {
    const glm::mat4& m = w.transform().localToWorld();
    const auto& local = w.geometry_.verts;
    if (local.empty()) {
        // An inverted box, minimum above maximum, stands for no area.
        w.worldBounds_ = {kHuge, kHuge, -kHuge, -kHuge};
        return;
    }
    glm::vec2 lo{kHuge}, hi{-kHuge};
    for (const glm::vec3& v : local) {
        lo = glm::min(lo, glm::vec2(v));
        hi = glm::max(hi, glm::vec2(v));
    }
    glm::vec4 bounds{kHuge, kHuge, -kHuge, -kHuge};
    // All four corners go through the matrix, since under rotation any of them can become the
    // outermost.
    for (glm::vec2 c : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
        glm::vec3 p = glm::vec3(m * glm::vec4(c, 0, 1));
        bounds = {std::min(bounds.x, p.x), std::min(bounds.y, p.y), std::max(bounds.z, p.x),
                  std::max(bounds.w, p.y)};
    }
    w.worldBounds_ = bounds;
}

bool UIPanel::checkWidget(UIWidget& w, float panelAlpha) {
    if (w.hasChanged()) {
        w.refill();
    }
    bool touched = w.geometryChanged_;
    float inherited = w.inheritedAlpha(panelAlpha);
    if (inherited != w.lastInheritedAlpha_) {
        w.lastInheritedAlpha_ = inherited;
        touched = true;
    }
    // A static panel still reads the transform of a widget whose version is the ~0u that
    // addWidget() leaves; after that its movement goes unnoticed.
    if (!widgetsAreStatic_ || w.lastTransformVersion_ == ~0u) {
        unsigned v = w.transform().version();
        if (v != w.lastTransformVersion_) {
            // The version may advance while the matrix ends up the same, so it is only a cheap
            // first test; the matrix comparison decides whether the vertices need rewriting.
            w.lastTransformVersion_ = v;
            const glm::mat4& m = w.transform().localToWorld();
            // Bitwise: a zero turning into minus zero still changes the vertices' bytes.
            if (w.geometryChanged_ || std::memcmp(&m, &w.lastMatrix_, sizeof m) != 0) {
                w.lastMatrix_ = m;
                transformWidget(w);
                touched = true;
            }
        }
    }
    w.geometryChanged_ = false;
    return touched;
}

bool UIPanel::updateDrawCalls() {
    if (!sorted_) {
        // Stable, so widgets of equal depth keep their relative order and do not swap places from
        // one sort to the next.
        std::stable_sort(widgets_.begin(), widgets_.end(),
                         [](const UIWidget* a, const UIWidget* b) { return a->depth() < b->depth(); });
        sorted_ = true;
        dirty_ = true;
    }
    // Compared on every pass because the area also depends on the transforms and on the panels
    // above, whose changes do not set this panel's flag.
    glm::vec4 clip = worldClipRect();
    if (clip != lastClip_) {
        lastClip_ = clip;
        dirty_ = true;
    }
    if (depth_ != builtDepth_ || gameObject().layer() != builtLayer_) {
        dirty_ = true;
    }
    // The panel's own alpha reaches the vertices through each widget's inherited alpha.
    float alpha = finalAlpha();
    touched_.clear();
    // Runs even when a rebuild is already certain: the build relies on the geometry, boxes and
    // alphas refreshed here.
    for (UIWidget* w : widgets_) {
        if (checkWidget(*w, alpha)) {
            touched_.push_back(w);
        }
    }
    if (!dirty_ && touched_.empty()) {
        return false;
    }
    // A static panel's widgets may have moved unseen; only a rebuild picks that up.
    if (!dirty_ && !widgetsAreStatic_ && patchDrawCalls()) {
        // An in-place patch also reports true, as the vertices are no longer the same.
        return true;
    }
    dirty_ = false;
    buildDrawCalls();
    return true;
}

// Uses the clip state of the last build, which still holds while patching because a changed clip
// area forces a rebuild. A box that just touches the clip edge is kept.
bool UIPanel::drawsWidget(const UIWidget& w) const {
    if (w.geometry_.empty() || w.lastInheritedAlpha_ <= 0) {
        return false;
    }
    const glm::vec4& b = w.worldBounds_;
    // Widgets wholly outside the clip region are left out.
    return !(builtClipped_ &&
             (b.z < lastClip_.x || b.x > lastClip_.z || b.w < lastClip_.y || b.y > lastClip_.w));
}

// The caller provides room for as many vertices as the widget's geometry has.
void UIPanel::writeVertices(const UIWidget& w, UIVertex* out) {
    const UIGeometry& g = w.geometry_;
    const glm::mat4& m = w.transform().localToWorld();
    for (std::size_t i = 0; i < g.size(); ++i) {
        const glm::vec3& v = g.verts[i];
        out[i].position =
            glm::vec3(m[0]) * v.x + glm::vec3(m[1]) * v.y + glm::vec3(m[2]) * v.z + glm::vec3(m[3]);
        out[i].uv = g.uvs[i];
        out[i].color = g.cols[i];
    }
    float a = w.lastInheritedAlpha_;
    if (a < 1) {
        for (std::size_t i = 0; i < g.size(); ++i) {
            // Adding 0.5 rounds to the nearest step: 255 at half alpha gives 128, where plain
            // truncation would give 127.
            out[i].color.a = static_cast<std::uint8_t>(static_cast<float>(out[i].color.a) * a + 0.5f);
        }
    }
}

bool UIPanel::patchDrawCalls() {
    // Every touched widget is checked before any is written, so a refusal leaves the batches
    // whole.
    for (const UIWidget* w : touched_) {
        bool draws = drawsWidget(*w);
        // A widget that appears or vanishes changes the vertex count of its batch, which a patch
        // cannot do.
        if (draws != (w->drawCallIndex_ >= 0)) {
            return false;
        }
        if (!draws) {
            continue;
        }
        auto index = static_cast<std::size_t>(w->drawCallIndex_);
        if (index >= drawCalls_.size()) {
            return false;
        }
        const UIDrawCall& dc = drawCalls_[index];
        // A different count would shift the vertices of the widgets behind it, and a different
        // image or material belongs in another batch.
        if (w->geometry_.size() != w->drawCount_ || w->drawOffset_ + w->drawCount_ > dc.vertices.size() ||
            dc.image != w->image() || dc.material != w->material_) {
            return false;
        }
    }
    for (const UIWidget* w : touched_) {
        if (w->drawCallIndex_ >= 0) {
            UIDrawCall& dc = drawCalls_[static_cast<std::size_t>(w->drawCallIndex_)];
            writeVertices(*w, dc.vertices.data() + w->drawOffset_);
        }
    }
    return true;
}

void UIPanel::buildDrawCalls() {
    // Keep the old vertex buffers' capacity: a panel rebuilds with about the same sizes.
    std::vector<std::vector<UIVertex>> spare;
    for (auto& dc : drawCalls_) {
        spare.push_back(std::move(dc.vertices));
        spare.back().clear();
    }
    drawCalls_.clear();
    builtDepth_ = depth_;
    builtLayer_ = gameObject().layer();
    // Set before the loop because drawsWidget() reads it. Testing one edge is enough to spot
    // clipping from above, as the unbounded area has exactly -kHuge there.
    builtClipped_ = hasClipping() || lastClip_.x > -kHuge;
    for (UIWidget* w : widgets_) {
        // Reset for skipped widgets too; patchDrawCalls() takes a negative index to mean that the
        // widget is not in any batch.
        w->drawCallIndex_ = -1;
        w->drawCount_ = 0;
        if (!drawsWidget(*w)) {
            continue;
        }
        const UIImage* image = w->image();
        // Only the last batch may be extended, since joining an earlier one would break the depth
        // order: images A, A, B make two batches, but A, B, A make three.
        if (drawCalls_.empty() || drawCalls_.back().image != image ||
            drawCalls_.back().material != w->material_) {
            UIDrawCall dc;
            dc.image = image;
            dc.material = w->material_;
            dc.panel = this;
            dc.panelDepth = builtDepth_;
            dc.layer = builtLayer_;
            dc.clipped = builtClipped_;
            dc.clipRect = lastClip_;
            // Softness comes from this panel's own clipping alone; an area inherited from above
            // gets none.
            dc.clipSoftness = hasClipping() ? clipSoftness_ : glm::vec2(0);
            if (!spare.empty()) {
                dc.vertices = std::move(spare.back());
                spare.pop_back();
            }
            drawCalls_.push_back(std::move(dc));
        }
        UIDrawCall& dc = drawCalls_.back();
        w->drawCallIndex_ = static_cast<int>(drawCalls_.size()) - 1;
        dc.widgetCount++;
        // An offset is kept rather than a pointer, as the buffer may move when later widgets
        // enlarge it.
        w->drawOffset_ = dc.vertices.size();
        w->drawCount_ = w->geometry_.size();
        dc.vertices.resize(w->drawOffset_ + w->drawCount_);
        writeVertices(*w, dc.vertices.data() + w->drawOffset_);
    }
}

void UIPanel::orderDrawCalls(int& queue) {
    for (UIDrawCall& dc : drawCalls_) {
        // Starting at 5, three batches get 5, 6 and 7 and the next panel goes on from 8. Numbering
        // is finished before the callbacks below run.
        dc.renderQueue = queue++;
    }
    for (UIWidget* w : widgets_) {
        if (w->onRender.empty()) {
            continue;
        }
        // Widgets left out of the batches, or drawn without a material, get no callback; those
        // sharing a batch are each called with the same material.
        if (const UIDrawCall* dc = w->drawCall(); dc && dc->material) {
            w->onRender(*dc->material);
        }
    }
}

} // namespace engine
