#pragma once

#include "game/core/CharactersNew.h"

// The character screen's side of a character or outfit purchase.
class ICharacterPurchaseHandlerNew {
public:
    virtual ~ICharacterPurchaseHandlerNew() = default;
    virtual void CharacterPurchaseSuccessful(CharactersNew::CharacterType character, int themeIndex) = 0;
    virtual void CharacterPurchaseFailure() = 0;
};
