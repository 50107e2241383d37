/*
 * Hooks a label's post-fill event and rewrites the vertex, uv and colour buffers it is handed.
 * onEnable copies the label's settings into the fields and subscribes OnPostFill, which then edits
 * each fill. Enabling the component or calling MarkForRebuild only sets a flag, and update turns
 * it into one markAsChanged call, so several changes between updates share one request.
 */
#include "game/ui_framework/KivoLabelExtend.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(KivoLabelExtend);

namespace {
// Vertices per glyph; the buffers are handled in whole groups of four.
constexpr std::size_t kQuad = 4;
// The outline copies' offsets, in the order they are drawn.
constexpr glm::vec2 kOutlineSigns[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
} // namespace

void KivoLabelExtend::fields(engine::FieldVisitor& v) {
    v("leftColor", leftColor);
    v("rightColor", rightColor);
    v("gradientOffset", gradientOffset);
    v("outlineColor", outlineColor);
    v("outlineDistance", outlineDistance);
    v("outlineEnabled", outlineEnabled);
}

void KivoLabelExtend::onEnable() {
    label = engine::Ref<engine::UILabel>(getComponent<engine::UILabel>());
    if (!label) {
        return;
    }
    // These replace whatever the template gave the fields. The label's top colour becomes the left
    // end and its bottom colour the right end.
    leftColor = label->gradientTop();
    rightColor = label->gradientBottom();
    outlineColor = label->effectColor();
    outlineDistance = label->effectDistance();
    engine::Ref<KivoLabelExtend> me(this);
    postFill_ =
        label->onPostFill.subscribe([me](engine::UIWidget& w, int offset, std::vector<glm::vec3>& verts,
                                         std::vector<glm::vec2>& uvs, std::vector<engine::Color32>& cols) {
            if (me) {
                me->OnPostFill(w, offset, verts, uvs, cols);
            }
        });
    mNeedsRebuild = true;
}

void KivoLabelExtend::onDisable() {
    if (label) {
        // Unsubscribing comes before the mark, so the refill it asks for no longer passes through
        // OnPostFill.
        label->onPostFill.unsubscribe(postFill_);
        label->markAsChanged();
    }
    postFill_ = 0;
}

void KivoLabelExtend::update() {
    if (mNeedsRebuild && label) {
        // Cleared before the call, so a mark made during it is kept for the next update.
        mNeedsRebuild = false;
        label->markAsChanged();
    }
}

void KivoLabelExtend::ApplyGradient(const std::vector<glm::vec3>& verts, std::vector<engine::Color32>& cols,
                                    std::size_t from, std::size_t to) const {
    // An empty range would leave minmax_element with nothing to point at, and the lines below read
    // both results.
    if (from >= to || to > verts.size() || to > cols.size()) {
        return;
    }
    auto [lo, hi] = std::minmax_element(verts.begin() + static_cast<std::ptrdiff_t>(from),
                                        verts.begin() + static_cast<std::ptrdiff_t>(to),
                                        [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x; });
    const float minX = lo->x;
    const float range = hi->x - minX;
    // Equal x positions would divide by zero; the negated test stops a NaN range too.
    if (!(range > 0)) {
        return;
    }
    for (std::size_t i = from; i < to; ++i) {
        // With x running from 10 to 50, a vertex at 20 gets 0.25, and an offset of 0.5 moves it to
        // 0.75. The extent is that of the whole range, so one gradient spans all the text instead
        // of restarting at each glyph.
        const float t = std::clamp((verts[i].x - minX) / range + gradientOffset, 0.0f, 1.0f);
        cols[i] = engine::Color32::from(engine::Color::lerp(leftColor, rightColor, t));
    }
}

void KivoLabelExtend::OnPostFill(engine::UIWidget& /*widget*/, int /*bufferOffset*/,
                                 std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                                 std::vector<engine::Color32>& cols) {
    // Sizes of 10, 12 and 12 give 10 / 4 * 4 = 8, two whole quads.
    const std::size_t n = std::min({verts.size(), uvs.size(), cols.size()}) / kQuad * kQuad;
    if (!outlineEnabled) {
        ApplyGradient(verts, cols, 0, n);
        return;
    }
    // The glyphs are copied out because the same buffers are cleared and filled again below.
    const std::vector<glm::vec3> glyphVerts(verts.begin(), verts.begin() + static_cast<std::ptrdiff_t>(n));
    const std::vector<glm::vec2> glyphUvs(uvs.begin(), uvs.begin() + static_cast<std::ptrdiff_t>(n));
    const std::vector<engine::Color32> glyphCols(cols.begin(), cols.begin() + static_cast<std::ptrdiff_t>(n));
    verts.clear();
    uvs.clear();
    cols.clear();
    const engine::Color32 outline = engine::Color32::from(outlineColor);
    // Each glyph yields four shifted copies, so 8 vertices become 32 of outline, followed by the 8
    // originals. The originals come last to be drawn over the outline.
    for (std::size_t q = 0; q < n; q += kQuad) {
        for (const glm::vec2& sign : kOutlineSigns) {
            for (std::size_t i = q; i < q + kQuad; ++i) {
                const glm::vec3& p = glyphVerts[i];
                verts.push_back({p.x + sign.x * outlineDistance.x, p.y + sign.y * outlineDistance.y, p.z});
                uvs.push_back(glyphUvs[i]);
                cols.push_back(outline);
            }
        }
    }
    // The first glyph vertex after the outline; starting the gradient here leaves the outline in
    // its one colour.
    const std::size_t s = verts.size();
    verts.insert(verts.end(), glyphVerts.begin(), glyphVerts.end());
    uvs.insert(uvs.end(), glyphUvs.begin(), glyphUvs.end());
    cols.insert(cols.end(), glyphCols.begin(), glyphCols.end());
    ApplyGradient(verts, cols, s, verts.size());
}
