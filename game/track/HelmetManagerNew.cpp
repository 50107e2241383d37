/*
 * Answers which hoverboard is equipped, displayed, unlocked or shown. The equipped board and the
 * unlock record are read from the player's profile on each call, so just the displayed board is
 * state of its own. The instance is made on first use; after ResetInstance, earlier references
 * dangle and subscriptions are gone.
 */
#include "game/track/HelmetManagerNew.h"

#include "game/core/PlayerInfoNew.h"

#include <memory>

namespace {
std::unique_ptr<HelmetManagerNew>& slot() {
    static std::unique_ptr<HelmetManagerNew> instance;
    return instance;
}
} // namespace

HelmetManagerNew& HelmetManagerNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<HelmetManagerNew>();
    }
    return *slot();
}

void HelmetManagerNew::ResetInstance() {
    slot().reset();
}

HelmetManagerNew::HelmType HelmetManagerNew::CurrentlyEquippedHelmet() const {
    return PlayerInfoNew::Instance().currentHelmet();
}

// Stored before the event, so listeners that ask the manager see the new board.
void HelmetManagerNew::ChangedDisplayedHelmet(HelmType newHelm) {
    currentlyDisplayedHelmet = newHelm;
    OnDisplayedHelmetChange.raise(newHelm);
}

// The table is asked first: an always unlocked board needs no entry in the profile. Without an
// entry, other types count as locked.
bool HelmetManagerNew::isHelmetUnlocked(HelmType type) const {
    auto row = HelmetsBase::helmData.find(type);
    if (row != HelmetsBase::helmData.end() &&
        row->second.unlockType == HelmetsBase::UnlockTypeNew::alwaysUnlocked) {
        return true;
    }
    const auto& status = PlayerInfoNew::Instance()._helmetUnlockStatus;
    auto it = status.find(type);
    return it != status.end() && it->second;
}

bool HelmetManagerNew::isHelmActive(HelmType type) const {
    auto row = HelmetsBase::helmData.find(type);
    return row == HelmetsBase::helmData.end() ||
           row->second.unlockType != HelmetsBase::UnlockTypeNew::hiddenUntillUnlocked;
}
