#pragma once

#include <map>
#include <vector>

// Minimal stand-in for the character table: only what the profile reads. The full
// table (loading, remote prices, display fields) replaces this file.
class CharactersNew {
public:
    enum class CharacterType { WoodMan = 0, FrogMan = 1, MissCup = 2, TreeMan = 3, SharkMan = 4, None = 5 };
    enum class UnlockTypeNew { free = 0, symbols = 1, coins = 2, keys = 3, subscription = 4, ads = 5 };

    struct Model {
        int Price = 0;
        UnlockTypeNew unlockType = UnlockTypeNew::free;
        int Level = 0;
    };

    inline static std::map<CharacterType, Model> characterData;
    inline static std::vector<CharacterType> characterOrder;
};
