/*
 * Reads the look of a prize kind and supplies the two counts of its token slider, both looked up
 * by characterType and used only when isSymbol is set.
 */
#include "game/progression/PrizeEntryTemplateNew.h"

#include "game/core/PlayerInfoNew.h"
#include "game/progression/TableJsonNew.h"

int PrizeEntryTemplateNew::Total() const {
    if (!isSymbol) {
        return -1;
    }
    auto it = CharactersNew::characterData.find(characterType);
    // The character's price doubles as the number of tokens needed. A character absent from the
    // table gives -1, just like a prize that is no token.
    return it == CharactersNew::characterData.end() ? -1 : it->second.Price;
}

int PrizeEntryTemplateNew::Have() const {
    return isSymbol ? PlayerInfoNew::Instance().GetCollectedSymbols(characterType) : -1;
}

PrizeEntryTemplateNew PrizeEntryTemplateNew::Parse(const nlohmann::ordered_json& o) {
    PrizeEntryTemplateNew t;
    // The table stores the enums' own values, so renumbering an enum changes what existing rows
    // mean.
    t.description = static_cast<LanguageKey>(TableJsonNew::wholeNumber(o, "description"));
    t.icon = TableJsonNew::text(o, "icon");
    t.isSymbol = TableJsonNew::flag(o, "isSymbol");
    t.characterType =
        static_cast<CharactersNew::CharacterType>(TableJsonNew::wholeNumber(o, "characterType"));
    t.isProp = TableJsonNew::flag(o, "isProp");
    t.propType = static_cast<PropTypeNew>(TableJsonNew::wholeNumber(o, "propType"));
    return t;
}
