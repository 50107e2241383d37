#pragma once

#include "game/core/CelebrationRewardOriginNew.h"
#include "game/core/CelebrationRewardTypeNew.h"
#include "game/core/CharactersNew.h"
#include "game/track/HelmetsNew.h"
#include "game/track/PropTypeNew.h"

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
    HelmetsBase::HelmType helmType = HelmetsBase::HelmType::notset;
    PropTypeNew powerupType = PropTypeNew::_notset;
    std::int64_t Uid = 0;
    int rank = 1;
    int score = 0;

    std::string ToString() const;

    // Reads the text form into this record. Returns false when a piece does not read;
    // the fields read before it are kept. Outside the profile's own loading, a piece
    // that does not read also empties the profile's queue (the text came from a
    // damaged queue) and saves the profile if it is dirty.
    bool PopulateFromString(std::string_view rewardAsString);

    // The same reading without touching the profile, for the profile's own loading.
    bool ReadFromString(std::string_view rewardAsString);

private:
    void Reset();
};
