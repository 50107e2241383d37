#pragma once

#include "game/core/LanguageKey.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The hoverboard table: board records from "Text/Helm" and the menus' order from
// "Text/HelmOrder". Static, filled once at start-up.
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
        LanguageKey name = LanguageKey::NULL_;
        std::string helmModelName;
        std::int32_t price = 0;
        UnlockTypeNew unlockType = UnlockTypeNew::alwaysUnlocked;
        std::int32_t level = 0;
        LanguageKey description = LanguageKey::NULL_;
        bool useMagent = false;
        bool useMutiplier = false;

        // None when the text is not a JSON object or a value has the wrong JSON kind.
        static std::optional<Helm> Parse(std::string_view json);
        static std::string ToJson(const Helm& helm);
        friend bool operator==(const Helm&, const Helm&) = default;
    };

    static inline const std::string path = "Text/Helm";

    static std::optional<std::vector<HelmType>> helmOrder;
    static std::map<HelmType, Helm> helmData;

    static bool Load();
    // Writes both files under <dataFolder>/Resources/ for the resource tools.
    static bool Save(const std::filesystem::path& dataFolder);

    static std::string_view HelmTypeName(HelmType type);
    static std::optional<HelmType> ParseHelmType(std::string_view name);
    static std::string_view UnlockTypeName(UnlockTypeNew type);
    static std::optional<UnlockTypeNew> ParseUnlockType(std::string_view name);

    // Forgets the table (tests).
    static void Reset();

private:
    static bool LoadRecords();
    static bool LoadOrder();
};

class HelmetsNew : public HelmetsBase {};
