/*
 * Sums up the process so far as one line of JSON, for reading the outcome of a run. Json() gathers
 * values from the game, the statistics, the tallies, the screens and the player profile, and
 * Print() writes them with a line end. The ordered JSON type keeps keys in the order they are
 * assigned, so moving an assignment changes the printed line.
 */
#include "game/run/RunReport.h"

#include "engine/core/Time.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunTally.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/screens/PauseScreenNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/track/PowerupTallyNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

namespace {

// The current mission set's three slots and the profile's level and experience.
void addProgression(nlohmann::ordered_json& j) {
    auto& tasks = TasksManagerNew::Instance();
    auto missions = nlohmann::ordered_json::array();
    for (int slot = 0; slot < TasksManagerNew::kTasksPerSet; ++slot) {
        TaskInfoNew info = tasks.GetTaskInfo(slot);
        // Three pairs that each begin with a string become one JSON object, such as a target name
        // with progress 4 and aim 10. The target is written by its enum name, so the output does
        // not depend on the enum's numbering.
        missions.push_back({{"target", std::string(EnumText::name(info.template_.taskTarget))},
                            {"progress", info.progress},
                            {"aim", info.task.aim}});
    }
    auto& profile = PlayerInfoNew::Instance();
    j["missions"] = std::move(missions);
    j["level"] = profile.AmountOfLevel();
    j["exp"] = profile.AmountOfExp();
}

} // namespace

// The order of the tests decides the word. Death comes first, so a runner who died in any state
// reads as dead. Running mode is tested before the general state check, which would otherwise
// report it as powerup. With no current state, a game already under way is still in its intro;
// otherwise it is in the menu.
std::string RunReport::StateName() {
    GameNew* game = GameNew::Instance();
    if (!game) {
        return "none";
    }
    if (game->isDead) {
        return "dead";
    }
    if (game->IsInRunningMode()) {
        return game->IsIntroEnd ? "running" : "intro";
    }
    if (game->CurrentState()) {
        return "powerup";
    }
    return game->IsInGame.Value() ? "intro" : "menu";
}

namespace {
// How many of each power-up kind started in this process, so a bot run shows what it met.
nlohmann::ordered_json powerupCounts() {
    // Starts as an explicit empty object, so a process that met no power-up prints {} and not
    // null.
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (const auto& [kind, count] : PowerupTallyNew::Counts()) {
        counts[kind] = count;
    }
    return counts;
}

// Where the interface and the tutorial stand at exit.
void addInterfaceFields(nlohmann::ordered_json& j) {
    const UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    const std::string top = controller ? controller->GetTopScreenName() : std::string();
    // A default-constructed value prints as null, which covers both a missing controller and an
    // empty screen name.
    j["screen"] = top.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(top);
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    // Null here means no published profile, which keeps that case apart from a real step number.
    j["tutorialStep"] = profile ? nlohmann::ordered_json(profile->tutorialStep()) : nlohmann::ordered_json();
    j["checkpoints"] = GameNew::checkpointReturns;
    j["screens"] = UIBaseScreenNew::ShownThisProcess();
}
} // namespace

std::string RunReport::Json() {
    nlohmann::ordered_json j;
    GameNew* game = GameNew::Instance();
    auto& stats = GameStatsNew::Instance();
    const glm::vec3 p = game ? game->RunnerPosition() : glm::vec3(0);
    // Rounded so that the line reads the same on every machine that runs the same frames.
    auto round3 = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    j["frames"] = engine::Time::frameCount();
    // Three decimals: 12.34567 becomes 12345.67, rounds to 12346 and prints as 12.346.
    j["seconds"] = std::round(engine::Time::time() * 1000.0) / 1000.0;
    j["state"] = StateName();
    j["z"] = round3(p.z);
    j["meters"] = stats.meters;
    j["speed"] = round3(game ? game->currentSpeed : 0.0f);
    j["lane"] = game ? game->RunnerLane() : 1;
    j["coins"] = stats.coins();
    j["score"] = stats.score();
    j["stumbles"] = RunTally::Instance().Stumbles();
    j["deaths"] = RunTally::Instance().Deaths();
    j["runs"] = RunTally::Instance().Runs();
    j["gameovers"] = GameOverScreenNew::GameOvers();
    j["coinsBanked"] = RunTally::Instance().CoinsBanked();
    j["revives"] = SaveMeManagerNew::RevivesThisProcess();
    j["pauses"] = PauseScreenNew::PauseCount();
    j["missionsCompleted"] = RunTally::Instance().MissionsCompleted();
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    // Without a published profile this is 0, unlike tutorialStep, so a 0 does not tell whether a
    // profile was there.
    j["highScore"] = profile ? profile->highestScore() : 0;
    addProgression(j);
    j["powerups"] = powerupCounts();
    addInterfaceFields(j);
    // Without an indent argument dump() puts everything on one line. It throws if a string is not
    // valid UTF-8, so names added above must be.
    return j.dump();
}

// The line end does not flush the stream; a caller about to end the process abruptly must flush
// it.
void RunReport::Print(std::ostream& out) {
    out << Json() << '\n';
}
