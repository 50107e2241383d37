/*
 * Loads the outfit lists into one static map keyed by character and answers lookups from it.
 * LoadFile must succeed before lookups can be relied on; until then the map is empty and they find
 * nothing.
 */
#include "game/core/CharacterThemesNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

std::map<CharactersNew::CharacterType, std::vector<CharacterThemeNew>>
    CharacterThemesNew::characterCustomThemes;

bool CharacterThemesNew::LoadFile() {
    auto text = engine::Resources::loadText(kResourcePath);
    if (!text || text->empty()) {
        engine::Log::error("Failed to load json/CharacterThemes");
        return false;
    }
    auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::error("Failed to Deserialize json/CharacterThemes");
        return false;
    }
    // Cleared only once the document has parsed, so an unreadable file leaves the earlier table in
    // place.
    characterCustomThemes.clear();
    for (const auto& [key, value] : doc.items()) {
        auto type = CharactersNew::ParseCharacterType(key);
        if (!type) {
            engine::Log::error("Invalid character type: " + key);
            return false;
        }
        std::vector<CharacterThemeNew> themes;
        if (value.is_array()) {
            // An element that is not an object still adds a default record, which keeps the
            // indices of the outfits after it from shifting.
            for (const auto& element : value) {
                themes.push_back(CharacterThemeNew::Parse(element));
            }
        }
        characterCustomThemes[*type] = std::move(themes);
    }
    return true;
}

// The pointer refers into the map, so it must not be kept across another LoadFile, which clears
// it.
const std::vector<CharacterThemeNew>*
CharacterThemesNew::TryGetCustomThemesForChar(CharactersNew::CharacterType type) {
    auto it = characterCustomThemes.find(type);
    return it == characterCustomThemes.end() ? nullptr : &it->second;
}

std::optional<CharacterThemeNew> CharacterThemesNew::GetThemeForCharacter(CharactersNew::CharacterType type,
                                                                          int index) {
    const auto* themes = TryGetCustomThemesForChar(type);
    // With two outfits, indices 1 and 2 return copies of entries 0 and 1; 0, 3 and negative values
    // return none. The sign is checked before the cast to an unsigned size.
    if (!themes || index < 1 || static_cast<std::size_t>(index) > themes->size()) {
        return std::nullopt;
    }
    return (*themes)[static_cast<std::size_t>(index) - 1];
}
