#pragma once

#include "game/core/CharacterThemeNew.h"
#include "game/core/CharactersNew.h"

#include <map>
#include <optional>
#include <vector>

// Every character's extra outfits, read once at start-up from "json/characters/CharacterThemes".
// Outfit index 0 is a character's own look and has no record; index i is entry i - 1.
class CharacterThemesNew {
public:
    static inline const char* const kResourcePath = "json/characters/CharacterThemes";

    static std::map<CharactersNew::CharacterType, std::vector<CharacterThemeNew>> characterCustomThemes;

    static bool LoadFile();
    static const std::vector<CharacterThemeNew>* TryGetCustomThemesForChar(CharactersNew::CharacterType type);
    static std::optional<CharacterThemeNew> GetThemeForCharacter(CharactersNew::CharacterType type,
                                                                 int index);
};
