#pragma once

#include "game/core/CharactersNew.h"
#include "game/core/LanguageKey.h"
#include "game/core/PropTypeNew.h"

#include <nlohmann/json.hpp>
#include <string>

// The look of one prize kind.
struct PrizeEntryTemplateNew {
    LanguageKey description = LanguageKey::NULL_;
    std::string icon;
    bool isProp = false;
    PropTypeNew propType = PropTypeNew::_notset;
    bool isSymbol = false;
    CharactersNew::CharacterType characterType = CharactersNew::CharacterType::WoodMan;

    bool UseSlider() const { return isSymbol; }
    // Tokens the character needs, and tokens collected; -1 for a prize that is no token.
    int Total() const;
    int Have() const;

    static PrizeEntryTemplateNew Parse(const nlohmann::ordered_json& object);
};
