#pragma once

#include "game/core/LanguageKey.h"

#include <optional>
#include <string>
#include <vector>

// One row of the upgrade table: a tiered power-up (tiers 0 to numberOfTiers - 1, each
// with its duration and price) or a consumable (no tiers, its price in pricesRaw[0]).
class UpgradeNew {
public:
    LanguageKey name = LanguageKey::NULL_;
    LanguageKey nameTwoLines = LanguageKey::NULL_;
    int numberOfTiers = 0;
    std::optional<std::vector<float>> durations;
    int weight = 0;
    float speed = 0;
    std::string iconName;
    float landSpeed = 0;
    int levelPriceMultiplyer = 0;
    int spawnProbability = 0;
    // Empty when the file gives no prices.
    std::vector<int> pricesRaw;
    int coinmagnetRange = 0;
    int minimumMeters = 0;
    LanguageKey mysteryBoxDescription = LanguageKey::NULL_;
    LanguageKey description = LanguageKey::NULL_;

    // The price of a tier, raised with the mission set; -1 when the row has no such tier.
    int getPrice(int tier) const;
    // The two-line name when the language has a text for it, else the plain name.
    LanguageKey GetName() const;
    // The buy button's price text at the given current tier: "Max" at the top tier, else
    // the next tier's price; a consumable's own price. A missing price shows as -1.
    std::string PriceText(int currentTier) const;
    // The duration at a tier (0 without one).
    float DurationAt(int tier) const;

    // A duration as the tier bar prints it: whole seconds, halves to even, then "s".
    static std::string DurationText(float seconds);
};
