/*
 * Runs the game's start-up: loads the language and the data tables, then brings the player's
 * install marks, opening counts and daily play figures up to date. The order in awake matters,
 * since the bookkeeping runs only once the required tables are in. start then clears the session's
 * play time and update adds each frame to it, so that a later awake can count it towards the day.
 * On the day after the last play, two checks raise the player's classes from the earlier figures.
 */
#include "game/core/GlobalInitNew.h"

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/CoreHooks.h"
#include "game/core/HelmetsNew.h"
#include "game/core/LayersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

ENGINE_REGISTER_COMPONENT(GlobalInitNew);

namespace {

engine::Ref<GlobalInitNew> gInstance;
constexpr std::int64_t kDayMicros = 86'400LL * 1'000'000LL;

// Rounds down instead of towards zero: -1 microsecond belongs to day -1, where plain division
// would put it in day 0 with the first day after 1970-01-01.
std::int64_t dayNumber(std::int64_t micros) {
    std::int64_t q = micros / kDayMicros;
    return (micros % kDayMicros != 0 && micros < 0) ? q - 1 : q;
}

// Sums in 64 bits and clamps, so a counter at 2147483647 stays there instead of overflowing.
int saturatingAdd(int a, long long b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A table whose file holds a value of an unexpected kind raises from deep inside its
// reader; the game goes on with what that table had read, the other tables still load.
template <class Load> bool guardedLoad(const char* table, Load&& load) {
    try {
        // A loader that returns nothing counts as successful if it does not throw.
        if constexpr (std::is_same_v<decltype(load()), bool>) {
            return load();
        } else {
            load();
            return true;
        }
    } catch (const std::exception& e) {
        engine::Log::error(std::string(table) + " could not be read: " + e.what());
        return false;
    }
}

// The core's own tables; the subsystems above add theirs in the same order.
void addCoreTables() {
    using Table = CoreHooks::Table;
    CoreHooks::AddTable({Table::characters, "characters", [] { return CharactersNew::LoadFile(); }, true});
    CoreHooks::AddTable({Table::outfits, "outfits", [] {
                             CharacterThemesNew::LoadFile();
                             return true;
                         }});
    CoreHooks::AddTable({Table::hoverboards, "hoverboards", [] { return HelmetsBase::Load(); }});
}

const CoreHooks::Filler coreTables(addCoreTables);

} // namespace

GlobalInitNew* GlobalInitNew::Instance() {
    return gInstance.get();
}
void GlobalInitNew::ResetForTests() {
    gInstance.reset();
    levelsArrived_ = false;
}

// Reading clears the mark, so one arrival is reported once.
bool GlobalInitNew::TakeLevelsArrival() {
    return std::exchange(levelsArrived_, false);
}

void GlobalInitNew::fields(engine::FieldVisitor& v) {
    v("citiesScenename", citiesScenename);
    v("cityScenename", cityScenename);
    v("documentFormat", documentFormat);
    v("languageKey", languageKey);
    v("debug", debug);
}

std::string GlobalInitNew::SelectLanguage() {
    Strings::setDocumentFormat(static_cast<Strings::DocumentFormat>(documentFormat));
    engine::Log::info("system language: English");
    return English;
}

// A failed optional table is passed over; a failed required one ends the loop, and then neither
// the later tables nor LayersNew::Init are reached.
bool GlobalInitNew::loadTables() {
    for (const auto& table : CoreHooks::Tables()) {
        if (!guardedLoad(table.name.c_str(), table.load) && table.required) {
            return false;
        }
    }
    LayersNew::Init();
    return true;
}

void GlobalInitNew::awake() {
    if (!gInstance) {
        gInstance = engine::Ref<GlobalInitNew>(this);
    }
    CoreHooks::RunSteps(CoreHooks::Step::globalInit);
    engine::Engine::current().dontDestroyOnLoad(gameObject());
    // A language file or character table that cannot be read stops the start-up here;
    // the game carries on with whatever was loaded.
    if (!Strings::SetLanguage(English) || !loadTables()) {
        engine::Log::error("start-up stopped: a required table could not be read");
        return;
    }
    auto& store = engine::SettingsStore::instance();
    // Both marks are read before installBookkeeping writes them, as it needs to know how things
    // stood at start-up.
    bool installed = store.hasKey("FistInstallDate");
    bool hasLevel = store.hasKey("PlayerHasLevel");
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    if (!installed && profile.LoadedFromFile()) {
        // The install marks live in the settings only; a player whose profile loaded is
        // no new install, whatever happened to the settings file.
        engine::Log::warning("settings lost their install marks; the saved profile is kept");
        store.setInt("FistInstallDate", 1);
        if (!hasLevel) {
            store.setInt("PlayerHasLevel", 2);
        }
        // With both marks true, installBookkeeping treats the player as returning and leaves
        // AmountOfLevel alone.
        installed = hasLevel = true;
    }
    installBookkeeping(profile, installed, hasLevel);
    if (profile.currentCharacter() == 10 && profile.currentThemeIndex() == 1) {
        profile.currentCharacter(0);
        profile.currentThemeIndex(0);
    }
    profile.OpenGameAppAmount(saturatingAdd(profile.OpenGameAppAmount(), 1));
    dayBookkeeping(profile);
}

// Sorts players by the two marks. One installed without a level mark gets a level derived from the
// task set, so task set 4 gives 5, and the mark 2; a new one with neither mark starts at level 1
// with the mark 1. The marks are written so that later starts skip these steps.
void GlobalInitNew::installBookkeeping(PlayerInfoNew& profile, bool installed, bool hasLevel) {
    auto& store = engine::SettingsStore::instance();
    if (installed) {
        if (!hasLevel) {
            profile.AmountOfLevel(saturatingAdd(profile.currentTaskSet(), 1));
            store.setInt("PlayerHasLevel", 2);
            levelsArrived_ = true;
        }
        profile.CheckOnlineNewDayOpen();
        if (profile.tutorialCompleted()) {
            profile.tutorialStep(3);
        }
        return;
    }
    if (!hasLevel) {
        profile.AmountOfLevel(1);
        store.setInt("PlayerHasLevel", 1);
    }
    store.setInt("FistInstallDate", 1);
    profile.firstInstallDate(engine::Clock::utcNowMicros());
    profile.isNewPlayer(true);
    CoreHooks::progression().count(TaskTargetNew::HaveCharacters, 1);
}

// Compares UTC day numbers, not elapsed time: 23:59 and 00:01 the next day are one day apart. A
// gap of two days or more, or a clock set back to an earlier day, restarts the counters without
// grading the player.
void GlobalInitNew::dayBookkeeping(PlayerInfoNew& profile) {
    const std::int64_t now = engine::Clock::utcNowMicros();
    const std::int64_t d = dayNumber(now) - dayNumber(profile.lastPlayDate());
    if (d == 0) {
        // playOnceTimes still holds the previous run's time here, as start clears it after awake.
        profile.playDailyTimes(saturatingAdd(profile.playDailyTimes(), profile.playOnceTimes()));
        profile.openAppCountDaily(saturatingAdd(profile.openAppCountDaily(), 1));
    } else if (d == 1) {
        // Reads the old playDailyTimes, so it must come before the reset below.
        CheckPlayerLevel(profile);
        CheckGameOverDoubleVideo(profile);
        profile.lastPlayDate(now);
        profile.playDailyTimes(0);
    } else {
        profile.lastPlayDate(now);
        profile.playDailyTimes(0);
        profile.openAppCountDaily(1);
    }
}

void GlobalInitNew::start() {
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->UpdateGameOverDoubleCoinsShowCount();
        profile->playOnceTimes(0);
    }
}

void GlobalInitNew::update() {
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        // Whole milliseconds: a frame of 0.0167 s adds 16.
        auto ms = static_cast<long long>(engine::Time::deltaTime() * 1000.0f);
        profile->playOnceTimes(saturatingAdd(profile->playOnceTimes(), ms));
    }
}

void GlobalInitNew::onDisable() {
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->CalcOnlineTotalSeconds();
    }
}

// The class only rises, and 3 is final. Openings are weighed first, then play time per opening in
// seconds: from class 0, one opening gives 1, and 400000 ms over it make 400 s, past the limit of
// 360, so the result is 3.
void GlobalInitNew::CheckPlayerLevel(PlayerInfoNew& profile) {
    int level = profile.playerLevel();
    if (level == 3) {
        return;
    }
    const int c = profile.openAppCountDaily();
    if (c == 1 && level == 0) {
        level = 1;
    } else if ((c == 2 || c == 3) && level <= 1) {
        level = 2;
    } else if (c >= 4 && level <= 2) {
        level = 3;
    }
    if (level != 3) {
        // Seconds of play per opening; with no opening the quotient is undefined and,
        // as in the original rule, falls through to the top class.
        float x = c != 0 ? static_cast<float>(profile.playDailyTimes()) * 0.001f / static_cast<float>(c)
                         : std::numeric_limits<float>::quiet_NaN();
        if (x < 180 && level == 0) {
            level = 1;
        } else if (x <= 360 && level <= 1) {
            level = 2;
        } else if (level <= 2) {
            level = 3;
        }
    }
    profile.playerLevel(level);
}

// Works like CheckPlayerLevel: the class only rises and 3 is final. The last day's count comes
// first; once s is 4 or more, the three-day total may raise it further. From value 0, a last-day
// count of 2 gives 2, and a total of 12 at s = 5 then gives 3.
void GlobalInitNew::CheckGameOverDoubleVideo(PlayerInfoNew& profile) {
    int value = profile.watchDoublePlayerLevel();
    if (value == 3) {
        return;
    }
    const int s = profile.UpdateSpanDays();
    if (s == 0) {
        return;
    }
    profile.CheckGameOverDoubleCoinsSpanDays();
    const int last = profile.gameOverDoubleCoinsShowCountLastDay();
    if (last == 1 && value == 0) {
        value = 1;
    } else if ((last == 2 || last == 3) && value <= 1) {
        value = 2;
    } else if (last >= 4 && value <= 2) {
        value = 3;
    }
    if (s >= 4 && value != 3) {
        const int t = profile.LastThreeDaysGameOverDoubleCoinsCount();
        if (t >= 1 && t <= 4 && value == 0) {
            value = 1;
        } else if (t <= 9 && value <= 1) {
            value = 2;
        } else if (value <= 2) {
            value = 3;
        }
    }
    profile.watchDoublePlayerLevel(value);
}
