/*
 * Maps a button type to its colours through one table, built on the first call and shared
 * afterwards; an unknown type is logged with its caller and gets the Custom scheme.
 */
#include "game/core/GlobalColorsNew.h"

#include "engine/core/Log.h"

const std::map<ButtonTypeNew, ButtonColorSchemeNew>& GlobalColorsNew::buttonColorData() {
    using T = ButtonTypeNew;
    // Custom must stay in the table: GetButtonColorScheme falls back on it with at(), which throws
    // when the key is missing. Its colours are all empty.
    static const std::map<T, ButtonColorSchemeNew> data = {
        {T::Custom, {}},
        {T::Primary,
         {PRIMARY_ACTION_COLOR, PRIMARY_ACTION_COLOR_LIGHT, PRIMARY_ACTION_COLOR_UNAVAILABLE,
          PRIMARY_ACTION_COLOR_SELECTED}},
        {T::Tertiary,
         {TERTIARY_ACTION_COLOR, TERTIARY_ACTION_COLOR_LIGHT, TERTIARY_ACTION_COLOR_UNAVAILABLE,
          TERTIARY_ACTION_COLOR_SELECTED}},
        {T::Footer_shop,
         {FOOTER_ACTION_COLOR, FOOTER_ACTION_COLOR_LIGHT, FOOTER_ACTION_COLOR_UNAVAILABLE,
          FOOTER_ACTION_COLOR_SELECTED}},
    };
    return data;
}

ButtonColorSchemeNew GlobalColorsNew::GetButtonColorScheme(ButtonTypeNew type, const std::string& caller) {
    const auto& data = buttonColorData();
    auto it = data.find(type);
    if (it == data.end()) {
        engine::Log::error("No colour scheme for button type " + std::to_string(static_cast<int>(type)) +
                           " on " + caller);
        return data.at(ButtonTypeNew::Custom);
    }
    return it->second;
}
