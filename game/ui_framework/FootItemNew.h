/*
 * Holds a footer button's parts, its state and the two text colours; either part may be missing,
 * since the methods test each before use.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// One footer button: its selected-state background and its text.
class FootItemNew {
public:
    void fields(engine::FieldVisitor& v);

    void SetFill(bool filled);
    void SetLabel(const std::string& text);

    engine::Ref<engine::UISprite> fill;
    engine::Ref<engine::UILabel> label;
    // Starts true, so a first SetFill(false) is applied.
    bool isFilled = true;

    static inline const engine::Color UnSel{0.2588f, 0.3569f, 0.6392f, 1.0f};
    static inline const engine::Color Sel{1.0f, 1.0f, 1.0f, 1.0f};
};
