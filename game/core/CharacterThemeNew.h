#pragma once

#include "game/core/CharactersNew.h"
#include "game/core/LanguageKey.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// One extra outfit of a character.
class CharacterThemeNew {
public:
    struct Color32 {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Color32&, const Color32&) = default;
    };

    int price = 0;
    CharactersNew::UnlockTypeNew unlockType = CharactersNew::UnlockTypeNew::free;
    std::string buttonBgSpriteName;
    std::string buttonIconSpriteName;
    int uiPriority = 0;
    LanguageKey unlockDescription = LanguageKey::NULL_;
    std::string description;
    LanguageKey title = LanguageKey::NULL_;

    // Unknown names take the fallbacks the outfit screens can show; values of the wrong
    // kind keep their defaults and are logged.
    static CharacterThemeNew Parse(const nlohmann::ordered_json& obj);

    // "r,g,b,a" in decimal bytes.
    static Color32 StringToColor32(std::string_view text);
    static std::string Color32ToString(Color32 color);
};
