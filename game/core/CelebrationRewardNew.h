#pragma once

#include "game/core/CelebrationRewardOriginNew.h"
#include "game/core/CelebrationRewardTypeNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/HelmetsNew.h"
#include "game/core/PropTypeNew.h"

#include <cstdint>
#include <string>
#include <string_view>

// One reward waiting in the profile for the celebration popup. The profile keeps the
// queue as text, so the record has a comma-separated text form without ";".
class CelebrationRewardNew {
public:
    ::CelebrationRewardOriginNew CelebrationRewardOriginNew = ::CelebrationRewardOriginNew::Notset;
    CelebrationRewardTypeNew rewardType = CelebrationRewardTypeNew::_notset;
    int amount = 0;
    CharactersNew::CharacterType characterType = CharactersNew::CharacterType::WoodMan;
    int characterThemeIndex = 0;
    HelmetsBase::HelmType helmType = HelmetsBase::HelmType::normal;
    PropTypeNew powerupType = PropTypeNew::_notset;
    std::int64_t Uid = 0;
    int rank = 1;
    int score = 0;

    std::string ToString() const;

    // Reads the text form into this record, from its defaults. Fewer than eleven pieces
    // leave the defaults and count as read. Returns false when a piece does not read: the
    // fields before it keep their values, the rest their defaults. Enumerations read by
    // exact name or as a decimal number. The holder decides what to drop; the profile
    // leaves out only the damaged record, so no other reward is lost.
    bool PopulateFromString(std::string_view rewardAsString);

    void ResetToDefaultValues();
    // The same reward: the identities match.
    bool Find(const CelebrationRewardNew& other) const { return other.Uid == Uid; }
};
