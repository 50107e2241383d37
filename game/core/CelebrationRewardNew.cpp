/*
 * Turns a reward into comma-separated text and back. ToString writes a comma after each value, and
 * PopulateFromString reads the pieces by position, so both must keep the same order.
 */
#include "game/core/CelebrationRewardNew.h"

#include "game/core/TableEnumNames.h"
#include "game/core/TextParse.h"

#include <vector>

namespace {

template <class E> void appendEnum(std::string& out, E value) {
    std::string_view name = EnumText::name(value);
    // A value without a name is written as its number, which readEnum accepts as well.
    if (name.empty()) {
        out += std::to_string(static_cast<int>(value));
    } else {
        out += name;
    }
    out += ',';
}

template <class N> void appendNumber(std::string& out, N value) {
    out += std::to_string(value);
    out += ',';
}

template <class E> bool readEnum(const std::string& piece, E& field) {
    if (auto value = EnumText::parse<E>(piece)) {
        field = *value;
        return true;
    }
    // Tried only after the name fails; the number is cast without a check that the enum defines
    // it.
    if (auto number = TextParse::parseInt(piece)) {
        field = static_cast<E>(*number);
        return true;
    }
    return false;
}

bool readInt(const std::string& piece, int& field) {
    auto value = TextParse::parseInt(piece);
    if (!value) {
        return false;
    }
    field = *value;
    return true;
}

bool readLong(const std::string& piece, std::int64_t& field) {
    auto value = TextParse::parseLong(piece);
    if (!value) {
        return false;
    }
    field = *value;
    return true;
}

} // namespace

std::string CelebrationRewardNew::ToString() const {
    std::string out;
    appendEnum(out, CelebrationRewardOriginNew);
    appendEnum(out, rewardType);
    appendNumber(out, amount);
    appendEnum(out, characterType);
    appendNumber(out, characterThemeIndex);
    appendEnum(out, helmType);
    // Holds position 6, so powerupType stays at 7 where the reader expects it.
    out += "helmPower,";
    appendEnum(out, powerupType);
    appendNumber(out, Uid);
    appendNumber(out, rank);
    appendNumber(out, score);
    return out;
}

void CelebrationRewardNew::ResetToDefaultValues() {
    *this = CelebrationRewardNew{};
}

bool CelebrationRewardNew::PopulateFromString(std::string_view rewardAsString) {
    // Reset first, so nothing from the previous reward remains when the text is short or a piece
    // fails.
    ResetToDefaultValues();
    std::vector<std::string> p = TextParse::split(rewardAsString, ',');
    // Positions 0 to 10 are needed. Shorter text, an empty one included, leaves the defaults and
    // returns true; false means a piece could not be read. Reading stops at that piece, with
    // earlier fields already set.
    if (p.size() <= 10) {
        return true;
    }
    // Piece 6 is a fixed marker and carries nothing.
    return readEnum(p[0], CelebrationRewardOriginNew) && readEnum(p[1], rewardType) &&
           readInt(p[2], amount) && readEnum(p[3], characterType) && readInt(p[4], characterThemeIndex) &&
           readEnum(p[5], helmType) && readEnum(p[7], powerupType) && readLong(p[8], Uid) &&
           readInt(p[9], rank) && readInt(p[10], score);
}
