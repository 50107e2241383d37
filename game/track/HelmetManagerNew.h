#pragma once

#include "engine/core/Event.h"
#include "game/core/HelmetsNew.h"

// The equipped and the displayed hoverboard, and which boards are unlocked or shown.
class HelmetManagerNew {
public:
    using HelmType = HelmetsBase::HelmType;

    static HelmetManagerNew& Instance();
    static void ResetInstance();

    HelmType currentlyDisplayedHelmet = HelmType::normal;
    engine::Event<HelmType> OnDisplayedHelmetChange;

    HelmType CurrentlyEquippedHelmet() const;
    HelmType CurrentlyDisplayedHelmet() const { return currentlyDisplayedHelmet; }
    void ChangedDisplayedHelmet(HelmType newHelm);
    bool isHelmetUnlocked(HelmType type) const;
    bool isHelmActive(HelmType type) const;
};
