#pragma once

#include "game/core/CharacterThemeNew.h"
#include "game/core/CharactersNew.h"

#include <map>
#include <vector>

// Minimal stand-in for the outfit table: only what the profile reads.
class CharacterThemesNew {
public:
    inline static std::map<CharactersNew::CharacterType, std::vector<CharacterThemeNew>>
        characterCustomThemes;

    // The character's outfit list, or null when it has none.
    static const std::vector<CharacterThemeNew>*
    TryGetCustomThemesForChar(CharactersNew::CharacterType type) {
        auto it = characterCustomThemes.find(type);
        return it == characterCustomThemes.end() ? nullptr : &it->second;
    }
};
