#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Color32.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class UILabel;
class UIWidget;
} // namespace engine

// Rewrites a label's glyphs after each fill: a four-way outline in one colour behind the
// text and a left-to-right two-colour gradient on it. The colours and the outline's offset
// come from the label's own gradient and effect settings when enabled, so artists keep
// setting them on the label.
class KivoLabelExtend : public engine::Component {
    ENGINE_COMPONENT(KivoLabelExtend)
    void fields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    engine::Color leftColor = engine::Color::white();
    engine::Color rightColor = engine::Color::black();
    float gradientOffset = 0;
    engine::Color outlineColor = engine::Color::black();
    glm::vec2 outlineDistance{1, 1};
    bool outlineEnabled = true;
    engine::Ref<engine::UILabel> label;
    bool mNeedsRebuild = false;

    void MarkForRebuild() { mNeedsRebuild = true; }
    void OnPostFill(engine::UIWidget& widget, int bufferOffset, std::vector<glm::vec3>& verts,
                    std::vector<glm::vec2>& uvs, std::vector<engine::Color32>& cols);
    // The gradient over vertices [from, to): nothing when their x extent is not positive.
    void ApplyGradient(const std::vector<glm::vec3>& verts, std::vector<engine::Color32>& cols,
                       std::size_t from, std::size_t to) const;

private:
    engine::EventHandle postFill_ = 0;
};
