/*
 * Holds the button colours as constants and declares the lookup that groups them into one scheme
 * per button type.
 */
#pragma once

#include "engine/core/Color.h"
#include "game/core/ButtonTypeNew.h"

#include <map>
#include <optional>
#include <string>

// An empty colour means the scheme sets none for that state, as in the Custom scheme, where all
// four are empty; test each one before use.
struct ButtonColorSchemeNew {
    std::optional<engine::Color> original;
    std::optional<engine::Color> light;
    std::optional<engine::Color> unavailable;
    std::optional<engine::Color> selected;
};

// The buttons' colour schemes.
class GlobalColorsNew {
public:
    static constexpr engine::Color PRIMARY_ACTION_COLOR = engine::Color::fromBytes(70, 157, 43, 255);
    static constexpr engine::Color PRIMARY_ACTION_COLOR_LIGHT = engine::Color::fromBytes(139, 194, 62, 255);
    static constexpr engine::Color PRIMARY_ACTION_COLOR_UNAVAILABLE =
        engine::Color::fromBytes(118, 118, 118, 255);
    // The same blue as TERTIARY_ACTION_COLOR, but written out separately, so a change to one does
    // not reach the other.
    static constexpr engine::Color PRIMARY_ACTION_COLOR_SELECTED =
        engine::Color::fromBytes(54, 137, 190, 255);
    static constexpr engine::Color TERTIARY_ACTION_COLOR = engine::Color::fromBytes(54, 137, 190, 255);
    // The one colour here whose fourth byte is not 255.
    static constexpr engine::Color TERTIARY_ACTION_COLOR_LIGHT = engine::Color::fromBytes(183, 227, 245, 112);
    static constexpr engine::Color TERTIARY_ACTION_COLOR_UNAVAILABLE =
        engine::Color::fromBytes(118, 118, 118, 255);
    static constexpr engine::Color TERTIARY_ACTION_COLOR_SELECTED =
        engine::Color::fromBytes(54, 137, 190, 255);
    static constexpr engine::Color FOOTER_ACTION_COLOR = engine::Color::fromBytes(239, 239, 239, 255);
    static constexpr engine::Color FOOTER_ACTION_COLOR_LIGHT = engine::Color::fromBytes(255, 255, 255, 255);
    static constexpr engine::Color FOOTER_ACTION_COLOR_UNAVAILABLE =
        engine::Color::fromBytes(118, 118, 118, 255);
    static constexpr engine::Color FOOTER_ACTION_COLOR_SELECTED = engine::Color::fromBytes(255, 174, 0, 255);

    static const std::map<ButtonTypeNew, ButtonColorSchemeNew>& buttonColorData();
    // Returns a copy; caller goes only into the error message for a type without an entry.
    static ButtonColorSchemeNew GetButtonColorScheme(ButtonTypeNew type, const std::string& caller);
};
