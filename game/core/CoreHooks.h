#pragma once

#include "game/core/ModelType.h"
#include "game/core/PropTypeNew.h"
#include "game/core/TaskTargetNew.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DataModel {
class DataModelBase;
}

// How the start-up, the loading scene and the profile reach the subsystems above the
// core, which the core does not include. Each of those subsystems fills its part once
// when the program starts, through a `Filler` at namespace scope: the game is always
// linked whole, so every executable, with the static or the shared game library, has
// every part before main runs.
class CoreHooks {
public:
    // The data tables the start-up loads, in the order they load.
    enum class Table {
        missions,
        upgrades,
        characters,
        prizes,
        outfits,
        dailyLanding,
        achievements,
        hoverboards,
        levelExperience,
        inAppProducts,
    };
    struct TableLoader {
        Table table;
        // Named in the log line when the table cannot be read.
        std::string name;
        std::function<bool()> load;
        // Start-up stops when a required table fails to load.
        bool required = false;
    };

    // Moments of the start-up where the subsystems above have work to do.
    enum class Step {
        // The global start-up object wakes, before the language and the tables.
        globalInit,
        // The loading scene has loaded the menu and the cities.
        scenesLoaded,
    };

    // What the profile asks of the missions and the progression's tables. Unfilled,
    // each answers as if its table were empty.
    struct Progression {
        // A profile event the missions count (amount times the action).
        std::function<void(TaskTargetNew, int)> count = [](TaskTargetNew, int) {};
        // A streak the profile found broken: the missions forget its progress.
        std::function<void(TaskTargetNew)> forget = [](TaskTargetNew) {};
        std::function<int()> achievementCount = [] { return 0; };
        // For each achievement, whether its aim is reached.
        std::function<std::vector<bool>()> achievementsComplete = [] { return std::vector<bool>(); };
        // Experience a level needs for the next one; not positive for none.
        std::function<int(int)> expToNextLevel = [](int) { return 0; };
        // The upgrade table: price of a tier (-1 without one), duration at a tier (none
        // when the row has no duration list, 0 without a row or tier), speeds.
        std::function<int(PropTypeNew, int)> upgradePrice = [](PropTypeNew, int) { return -1; };
        std::function<std::optional<float>(PropTypeNew, int)> powerupDuration = [](PropTypeNew, int) {
            return std::optional<float>(0.0f);
        };
        std::function<float(PropTypeNew)> powerupSpeed = [](PropTypeNew) { return 0.0f; };
        std::function<float(PropTypeNew)> powerupLandSpeed = [](PropTypeNew) { return 0.0f; };
        // The sign-in calendar: its length, and paying the award of a day (0-based)
        // multiplied, shown flying from a screen point.
        std::function<int()> dailyAwardCount = [] { return 0; };
        std::function<void(int, int, float, float, float, std::function<void()>)> payDailyAward =
            [](int, int, float, float, float, std::function<void()>) {};
        // An achievement's paid flag changed.
        std::function<void()> achievementRewardChanged = [] {};
        // The daily sign-in was made collectable again.
        std::function<void()> dailyRewardReady = [] {};
    };

    using ModelFactory = std::function<std::unique_ptr<DataModel::DataModelBase>()>;

    // Runs a subsystem's filling function during static initialisation.
    struct Filler {
        explicit Filler(void (*fill)()) { fill(); }
    };

    static void AddTable(TableLoader loader);
    // The registered tables in load order.
    static std::vector<TableLoader> Tables();

    static void AddStep(Step step, std::function<void()> run);
    static void RunSteps(Step step);

    static void SetProgression(Progression progression);
    static const Progression& progression();

    static void AddModel(DataModel::ModelType type, ModelFactory make);
    // A new model of the kind, or null when no subsystem makes it.
    static std::unique_ptr<DataModel::DataModelBase> MakeModel(DataModel::ModelType type);

    // Clears a subsystem's single objects between tests.
    static void AddTestReset(std::function<void()> reset);
    static void RunTestResets();
};
