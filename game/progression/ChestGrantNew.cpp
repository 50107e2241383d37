/*
 * Holds one chest grant between the giver and the opening popup. A new grant replaces one not yet
 * taken, and Take copies the grant before clearing it, so a second Take returns none.
 */
#include "game/progression/ChestGrantNew.h"

#include "game/progression/ShopManagerNew.h"

std::optional<ChestGrantNew::Grant>& ChestGrantNew::pending() {
    static std::optional<Grant> grant;
    return grant;
}

void ChestGrantNew::GrantChest(ChestTypeNew kind) {
    ShopManagerNew::Instance().curChestType = kind;
    pending() = Grant{kind, 0};
}

bool ChestGrantNew::GrantRunChests(int chestMask) {
    const auto mask = static_cast<unsigned>(chestMask);
    if (mask == 0) {
        return false;
    }
    ShopManagerNew::Instance().curChestType = ChestTypeNew::GameNew;
    // A mask of 5 has bits 0 and 2 set, so it stands for the run's first and third chests.
    pending() = Grant{ChestTypeNew::GameNew, mask};
    return true;
}

std::optional<ChestGrantNew::Grant> ChestGrantNew::Take() {
    auto grant = pending();
    pending().reset();
    return grant;
}
