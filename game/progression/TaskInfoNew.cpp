/*
 * Derives the wording and the progress shown for a mission from the copied slot state, the
 * localised texts and the current run's statistics.
 */
#include "game/progression/TaskInfoNew.h"

#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"

std::string TaskInfoNew::GetTaskContent() const {
    const LanguageKey key = complete ? template_.ultraShortDescription : template_.description;
    return TextFormatNew::Arg0(Strings::Get(key), std::to_string(task.aim));
}

int TaskInfoNew::ShownProgress() const {
    if (task.type != TaskTypeNew::OneOfEachPowerup) {
        return progress;
    }
    const GameNew* game = GameNew::Instance();
    if (!game || !game->IsInGame.Value()) {
        return 0;
    }
    const auto& stats = GameStatsNew::Instance();
    // Each kind counts once however often it was picked: three super shoes and one coin magnet
    // give 2, not 4.
    const int counters[] = {stats.superShoesPickups(), stats.coinMagnetsPickups(),
                            stats.doubleMultiplierPickups(), stats.flypackPickups()};
    int kinds = 0;
    for (int count : counters) {
        kinds += count > 0 ? 1 : 0;
    }
    return kinds;
}
