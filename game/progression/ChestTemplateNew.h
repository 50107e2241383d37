#pragma once

#include "game/core/LanguageKey.h"
#include "game/progression/ChestTypeNew.h"
#include "game/progression/XYNew.h"

#include <nlohmann/json.hpp>
#include <vector>

// The preview of a chest kind.
struct ChestTemplateNew {
    LanguageKey description = LanguageKey::NULL_;
    XYNew one;
    XYNew two;
    std::vector<PrizeEntryTypeNew> features;

    // Both ranges come from "one": the preview shows that range on both rows.
    static ChestTemplateNew Parse(const nlohmann::ordered_json& object);
    nlohmann::ordered_json ToJson() const;
};
