/*
 * Keeps one shared set of neighbour hooks, made on first use and replaced whole by Reset, so a
 * reference from Current must not be kept across a Reset.
 */
#include "game/run/CharacterNeighboursNew.h"

#include <memory>

namespace {
std::unique_ptr<CharacterNeighboursNew>& slot() {
    static std::unique_ptr<CharacterNeighboursNew> current;
    return current;
}
} // namespace

CharacterNeighboursNew& CharacterNeighboursNew::Current() {
    auto& s = slot();
    if (!s) {
        s = std::make_unique<CharacterNeighboursNew>();
    }
    return *s;
}

void CharacterNeighboursNew::Reset() {
    slot() = std::make_unique<CharacterNeighboursNew>();
}
