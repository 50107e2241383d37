#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileStorage.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The last line the runner printed: its report.
nlohmann::json playBot(const TempDir& data, int frames) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(RUNNER_BINARY) + " --headless --bot --report --seed 11 --frames " +
                                std::to_string(frames) + " --data-dir " + data.path().string() +
                                " 2>/dev/null";
    std::string last;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 8192> line{};
        while (std::fgets(line.data(), line.size(), pipe)) {
            last = line.data();
        }
        pclose(pipe);
    }
    return nlohmann::json::parse(last, nullptr, false);
}

bool shows(const nlohmann::json& report, const std::string& screen) {
    const auto& screens = report["screens"];
    return std::find(screens.begin(), screens.end(), screen) != screens.end();
}

} // namespace

// The bot plays as a player would, through the shipped scenes and screens only: the menu's
// play button, the revive offer, the game over's collect, back in the menu, play again.
// What the game over paid must be in the profile on disk afterwards, once. The run is
// seeded: unseeded, the wall clock reaches the track's draws and the count of loops that
// fit in the frames varies from one process to the next.
TEST(WholeLoopTest, TheBotPlaysWholeLoopsAndTheProfileOnDiskHoldsWhatWasPaid) {
    TempDir data;
    const nlohmann::json report = playBot(data, 9000);
    ASSERT_TRUE(report.is_object()) << "no report line";
    SCOPED_TRACE(report.dump());
    EXPECT_GE(report["gameovers"].get<int>(), 2);
    EXPECT_GE(report["runs"].get<int>(), report["gameovers"].get<int>());
    for (const char* screen : {"FrontUI", "IngameUI", "SaveMePopup", "GameoverUI"}) {
        EXPECT_TRUE(shows(report, screen)) << screen;
    }
    EXPECT_GT(report["highScore"].get<int>(), 0);

    ProfileStorage::setPersistentDataPath(data.path());
    PlayerInfoNew::ResetInstance();
    const PlayerInfoNew& profile = PlayerInfoNew::Instance();
    ASSERT_TRUE(profile.LoadedFromFile());
    // A new player starts without coins: what the profile holds is what the loops banked.
    EXPECT_EQ(profile.amountOfCoins(), report["coinsBanked"].get<long long>());
    EXPECT_GT(profile.amountOfCoins(), 0);
    EXPECT_EQ(profile.highestScore(), report["highScore"].get<int>());
    EXPECT_GE(profile.numberOfRuns(), report["gameovers"].get<int>());
    PlayerInfoNew::ResetInstance();
}
