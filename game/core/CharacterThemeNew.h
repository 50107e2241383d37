#pragma once

#include "game/core/CharactersNew.h"

// Minimal stand-in for one outfit record: only what the profile reads.
class CharacterThemeNew {
public:
    int price = 0;
    CharactersNew::UnlockTypeNew unlockType = CharactersNew::UnlockTypeNew::free;
};
