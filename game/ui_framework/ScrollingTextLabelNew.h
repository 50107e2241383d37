#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class UILabel;
} // namespace engine

class ScrollingTextLabelBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override { v("label", label); }

    bool _destroyOnDisable = false;
    bool _isScrolling = false;
    engine::Color _labelBaseColor = engine::Color::white();
    engine::Ref<engine::UILabel> label;
};

// A text that floats from one point to another and fades out at the end of its way
// (the "+1" rising over a count).
class ScrollingTextLabelNew : public ScrollingTextLabelBase {
    ENGINE_COMPONENT(ScrollingTextLabelNew)
    void onEnable() override;
    void onDisable() override { _isScrolling = false; }

    // Refused with an error for a duration of 0 or less; ignored while a float runs.
    void StartScrolling(const std::string& text, glm::vec3 start, glm::vec3 end, float duration,
                        float fadeOutDuration, bool destroyWhenDone);

private:
    engine::Routine Float(std::string text, glm::vec3 start, glm::vec3 end, float duration,
                          float fadeOutDuration, bool destroyWhenDone);
};
