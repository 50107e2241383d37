/*
 * Answers a run's questions about the player from one of two sources. Each getter looks for the
 * published profile at the moment of the call and otherwise falls back to the plain members.
 * Nothing is cached, so answers switch over as soon as a profile is published or
 * followPlayerProfile changes.
 */
#include "game/run/RunProfileSeam.h"

#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"

#include <memory>

namespace {
// A function-local static is built on first use, so Instance() also works during the start-up of
// other static objects.
std::unique_ptr<RunProfileSeam>& slot() {
    static std::unique_ptr<RunProfileSeam> instance;
    return instance;
}
} // namespace

RunProfileSeam& RunProfileSeam::Instance() {
    auto& instance = slot();
    if (!instance) {
        instance = std::make_unique<RunProfileSeam>();
    }
    return *instance;
}

// The next Instance() call builds a new seam with default values and a save count of 0. References
// obtained earlier dangle after this, so don't hold one across a reset.
void RunProfileSeam::ResetInstance() {
    slot().reset();
}

namespace {
// Null sends the caller to the plain values, either because following is switched off or because
// no profile is published yet.
PlayerInfoNew* profile(const RunProfileSeam& seam) {
    return seam.followPlayerProfile ? PlayerInfoNew::PublishedInstance() : nullptr;
}
} // namespace

int RunProfileSeam::ScoreMultiplier() const {
    auto* p = profile(*this);
    return p ? p->scoreMultiplier() : scoreMultiplier;
}

int RunProfileSeam::RawMultiplier() const {
    auto* p = profile(*this);
    return p ? p->rawMultiplier() : rawMultiplier;
}

int RunProfileSeam::TutorialStep() const {
    auto* p = profile(*this);
    return p ? p->tutorialStep() : tutorialStep;
}

bool RunProfileSeam::HasSubscribed() const {
    auto* p = profile(*this);
    return p ? p->hasSubscribed() : hasSubscribed;
}

// With a profile, the count belongs to the current character's table entry. A character without an
// entry gets 0, not the plain freeReviveCount: with that set to 2, the answer is still 0.
int RunProfileSeam::FreeReviveCount() const {
    auto* p = profile(*this);
    if (!p) {
        return freeReviveCount;
    }
    auto it =
        CharactersNew::characterData.find(static_cast<CharactersNew::CharacterType>(p->currentCharacter()));
    return it == CharactersNew::characterData.end() ? 0 : it->second.freeReviveCount;
}

int RunProfileSeam::GetHelmCoolDown() const {
    auto* p = profile(*this);
    return p ? p->GetHelmCoolDown() : helmCoolDown;
}

float RunProfileSeam::GetPowerupDuration(PropTypeNew kind) const {
    if (auto* p = profile(*this)) {
        return p->GetPowerupDuration(kind);
    }
    auto it = powerupDurations.find(kind);
    return it == powerupDurations.end() ? 0.0f : it->second;
}

int RunProfileSeam::GetUpgradeAmount(PropTypeNew kind) const {
    if (auto* p = profile(*this)) {
        return p->GetUpgradeAmount(kind);
    }
    auto it = upgradeAmounts.find(kind);
    return it == upgradeAmounts.end() ? 0 : it->second;
}

void RunProfileSeam::SaveIfDirty() {
    // Counts requests, not writes: it rises even when there is no profile and no hook. The hook
    // below runs in addition to the profile's save, not instead of it.
    ++saves;
    if (auto* p = profile(*this)) {
        p->SaveIfDirty();
    }
    if (saveIfDirty) {
        saveIfDirty();
    }
}

void RunProfileSeam::TriggerOnScoreMultiplierChanged() {
    if (auto* p = profile(*this)) {
        p->TriggerOnScoreMultiplierChanged();
    }
    if (onScoreMultiplierChanged) {
        onScoreMultiplierChanged();
    }
}

// Only one stock is charged: the profile's if there is one, otherwise the plain map's. That one
// stops at zero, so a stock of 1 goes to 0 and stays there, and an unknown kind is not added.
void RunProfileSeam::UseUpgrade(PropTypeNew kind) {
    if (auto* p = profile(*this)) {
        p->UseUpgrade(kind);
        return;
    }
    auto it = upgradeAmounts.find(kind);
    if (it != upgradeAmounts.end() && it->second > 0) {
        --it->second;
    }
}

void RunProfileSeam::DoubleScore(bool on) {
    // Kept even when a profile takes the flag too, so the plain value still agrees if the profile
    // stops being followed.
    doubleScore = on;
    if (auto* p = profile(*this)) {
        p->doubleScore(on);
    }
}

bool RunProfileSeam::DoubleScore() const {
    auto* p = profile(*this);
    return p ? p->doubleScore() : doubleScore;
}

namespace {
// Uses find because indexing would insert missing kinds and cannot be used on a const map; a
// missing kind reads as 0.
float lookUp(const std::map<PropTypeNew, float>& values, PropTypeNew kind) {
    auto it = values.find(kind);
    return it == values.end() ? 0.0f : it->second;
}
} // namespace

float RunProfileSeam::GetPowerupSpeed(PropTypeNew kind) const {
    auto* p = profile(*this);
    return p ? p->GetPowerupSpeed(kind) : lookUp(powerupSpeeds, kind);
}

float RunProfileSeam::GetPowerupLandSpeed(PropTypeNew kind) const {
    auto* p = profile(*this);
    return p ? p->GetPowerupLandSpeed(kind) : lookUp(powerupLandSpeeds, kind);
}

int RunProfileSeam::CurrentHelmet() const {
    auto* p = profile(*this);
    return p ? static_cast<int>(p->currentHelmet()) : currentHelmet;
}

bool RunProfileSeam::HasDoubleCoins() const {
    auto* p = profile(*this);
    return p ? p->hasDoubleCoins() : hasDoubleCoins;
}
