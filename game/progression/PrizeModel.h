#pragma once

#include "game/progression/ChestNew.h"
#include "game/progression/ChestTemplateNew.h"
#include "game/progression/PrizeEntryTemplateNew.h"

#include <map>

// The chest, preview and prize-kind tables, read once at start-up, and the payout of a
// rolled prize.
class PrizeModel {
public:
    inline static std::map<ChestTypeNew, ChestNew> DicChests;
    inline static std::map<ChestTypeNew, ChestTemplateNew> DicChestTemplates;
    inline static std::map<PrizeEntryTypeNew, PrizeEntryTemplateNew> prizeEntryTemplates;

    static void LoadFile();
    static const ChestNew* GetChest(ChestTypeNew type);
    static const ChestTemplateNew* GetChestTemplate(ChestTypeNew type);
    static const PrizeEntryTemplateNew* GetPrizeEntryTemplate(PrizeEntryTypeNew type);
    static void PayoutChestPrize(const PrizeEntryNew& prize);
    static void Reset();
};
