#pragma once

#include "game/core/PropTypeNew.h"
#include "game/progression/UpgradeNew.h"

#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

// The upgrade table: one row per power-up or item kind, read once at start-up from
// "Json/Upgrades" and only read afterwards.
class UpgradesNew {
public:
    // The tiered power-ups the upgrade screen sells, in its row order.
    static constexpr std::array<PropTypeNew, 4> kTieredKinds = {PropTypeNew::flypack, PropTypeNew::supershoes,
                                                                PropTypeNew::coinmagnet,
                                                                PropTypeNew::doubleMultiplier};
    // Tiers up to this one may be offered for a video.
    static constexpr int kFreeOfferMaxTier = 2;

    // Builds the table from "Json/Upgrades". A bad row stops the loading with an error
    // logged; the rows before it stay. False when the file or a row was bad.
    static bool LoadFile();
    // The same from a parsed document.
    static bool LoadJson(const nlohmann::ordered_json& doc);
    // The upgrade screen's video-offer kind: one of the tiered kinds still at a low tier,
    // drawn with randomBelow(count); _notset when none is that low.
    static PropTypeNew ChooseFreeType(const std::function<int(int)>& randomBelow);
    // The row of a kind, or null.
    static const UpgradeNew* Find(PropTypeNew kind);

    inline static std::map<PropTypeNew, UpgradeNew> upgrades;
};
