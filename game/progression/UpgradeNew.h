#pragma once

#include <optional>
#include <vector>

// Minimal upgrade row: the fields the profile and the track read.
class UpgradeNew {
public:
    std::optional<std::vector<float>> durations;
    float speed = 0;
    float landSpeed = 0;
    int minimumMeters = 0;
    int spawnProbability = 0;
    std::vector<int> pricesRaw;
    int levelPriceMultiplyer = 0;

    // The price of a tier, raised with the mission set; -1 when the row has no such tier.
    int getPrice(int tier) const;
};
