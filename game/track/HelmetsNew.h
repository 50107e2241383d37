#pragma once

#include <map>

// Minimal stand-in for the hoverboard table: only what the profile reads. The full
// table (loading, order, display fields) replaces this file.
class HelmetsBase {
public:
    enum class HelmType {
        notset = 0,
        normal = 1,
        bouncer = 2,
        snowhelm = 3,
        miami = 4,
        monster = 5,
        rome = 6,
        star = 7
    };
    enum class UnlockTypeNew { alwaysUnlocked = 0, free = 1, coins = 2, hiddenUntillUnlocked = 3, keys = 4 };

    struct Helm {
        int price = 0;
        UnlockTypeNew unlockType = UnlockTypeNew::alwaysUnlocked;
        int level = 0;
    };

    inline static std::map<HelmType, Helm> helmData;
};

class HelmetsNew : public HelmetsBase {};
