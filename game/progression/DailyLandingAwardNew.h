#pragma once

// One day of the daily sign-in calendar.
class DailyLandingAwardNew {
public:
    enum class AwardType { Coins = 0, Chest = 1, Keys = 2 };

    AwardType type = AwardType::Coins;
    int Amount = 0;
    int chestType = 0;
};
